#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestDatabase.h"
#include "server/ScoreStore.h"

namespace server_test {

// A test that runs once on SQLite and once on PostgreSQL (where one was started for the
// run), each time on a database of its own with the store's tables made.
class StoreFixture : public ::testing::TestWithParam<TestDatabase::Kind> {
 protected:
  void SetUp() override {
    m_TestDatabase = std::make_unique<TestDatabase>(GetParam());
    if (!m_TestDatabase->available())
      GTEST_SKIP() << "no PostgreSQL for this run (tests/server/with_postgresql.sh starts one)";
    m_Database = m_TestDatabase->Open();
    m_Store = std::make_unique<server::ScoreStore>(*m_Database);
  }
  void TearDown() override {
    m_Store.reset();
    m_Database.reset();
    m_TestDatabase.reset();
  }

  std::unique_ptr<TestDatabase> m_TestDatabase;
  std::unique_ptr<server::SqlDatabase> m_Database;
  std::unique_ptr<server::ScoreStore> m_Store;
};

inline std::string KindName(const ::testing::TestParamInfo<TestDatabase::Kind>& info) {
  return TestDatabase::KindName(info.param);
}

}  // namespace server_test
