#pragma once
#include <string_view>

namespace server {

// One statement of the store, written once for both databases: placeholders are ?1, ?2,
// ... (the PostgreSQL connection reads them as $1, $2, ...). A connection prepares it
// the first time it runs it, under its name, and reuses the prepared form after that:
// one name, one text.
struct SqlStatement {
  std::string_view name;
  std::string_view text;
};

}  // namespace server
