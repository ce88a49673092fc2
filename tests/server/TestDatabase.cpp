/*
 * Gives each test a store of its own, either a SQLite file in a fresh temporary folder or a new
 * schema on a PostgreSQL server. The constructor makes the place and builds m_Url, which Open
 * hands to SqlDatabase; the destructor removes whichever of the two was made.
 */
#include "TestDatabase.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "server/PostgresConnection.h"

namespace server_test {
namespace {

std::string PostgresServer() {
  const char* url = std::getenv("NUMRISE_TEST_POSTGRESQL");
  return url ? url : "";
}

// The URL with a query parameter more (the server's URL may have a query already).
std::string WithParameter(const std::string& url, const std::string& parameter) {
  return url + (url.find('?') == std::string::npos ? "?" : "&") + parameter;
}

}  // namespace

TestDatabase::TestDatabase(Kind kind) : m_Kind(kind) {
  if (kind == Kind::Sqlite) {
    m_Folder = (std::filesystem::temp_directory_path() / "numrise-server-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in m_Folder itself, so the URL below names the real folder.
    if (!mkdtemp(m_Folder.data())) std::abort();
    m_Url = "sqlite:" + m_Folder + "/scores.sqlite";
    return;
  }
  const std::string server = PostgresServer();
  // With m_Url and m_Schema both left empty, available() is false and the destructor drops
  // nothing.
  if (server.empty()) return;
  static std::atomic<int> s_Count{0};
  // The process id separates test processes and the counter separates databases within one, as in
  // test_812_0 and test_812_1.
  m_Schema = "test_" + std::to_string(getpid()) + "_" + std::to_string(s_Count++);
  server::PostgresConnection(server).Execute("DROP SCHEMA IF EXISTS " + m_Schema + " CASCADE; CREATE SCHEMA " +
                                             m_Schema);
  // Every connection of the store finds its tables in the test's own schema.
  m_Url = WithParameter(server, "options=-csearch_path%3D" + m_Schema);
}

TestDatabase::~TestDatabase() {
  std::error_code ignored;
  if (!m_Folder.empty()) std::filesystem::remove_all(m_Folder, ignored);
  if (!m_Schema.empty()) server::PostgresConnection(PostgresServer()).Execute("DROP SCHEMA " + m_Schema + " CASCADE");
}

std::unique_ptr<server::SqlDatabase> TestDatabase::Open(int connections) const {
  return server::SqlDatabase::Open(m_Url, connections);
}

}  // namespace server_test
