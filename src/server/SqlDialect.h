#pragma once

namespace server {

// The two databases the store runs on. The statements are the same for both; the
// schema differs only where their SQL does (an identity column).
enum class SqlDialect { Sqlite, Postgres };

}  // namespace server
