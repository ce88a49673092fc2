#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "persistence/GeneralJsonModule.h"
#include "persistence/IDataService.h"
#include "persistence/PrefsModule.h"
#include "persistence/SecurePrefsModule.h"
#include "persistence/StoreFixture.h"

namespace {

using persistence::IDataService;
using persistence::SecurityPrefs;
using Grid = std::vector<std::vector<int>>;

struct Record {
  std::string name;
  int level = 0;
  bool on = false;
};

void to_json(engine::Json& json, const Record& record) {
  json = engine::Json{{"name", record.name}, {"level", record.level}, {"on", record.on}};
}

void from_json(const engine::Json& json, Record& record) {
  json.at("name").get_to(record.name);
  json.at("level").get_to(record.level);
  json.at("on").get_to(record.on);
}

struct ServiceKind {
  const char* name;
  bool encrypted;
};

class DataServiceTest : public testsupport::StoreFixture, public ::testing::WithParamInterface<ServiceKind> {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    if (GetParam().encrypted) {
      m_Service = std::make_unique<persistence::SecurePrefsModule>(m_Json);
    } else {
      m_Service = std::make_unique<persistence::PrefsModule>(m_Json);
    }
  }

  // The text a value is kept as: the decrypted value text, or the plain store's string.
  std::string KeptText(const std::string& key) {
    return GetParam().encrypted ? SecurityPrefs::GetSecurityValue(key) : Store().GetString(key, "<not a string>");
  }

  persistence::GeneralJsonModule m_Json;
  std::unique_ptr<IDataService> m_Service;
};

TEST_P(DataServiceTest, AMissingKeyGivesEveryDefault) {
  EXPECT_EQ(m_Service->GetInt("missing", 7), 7);
  EXPECT_TRUE(m_Service->GetBool("missing", true));
  EXPECT_FALSE(m_Service->GetBool("missing", false));
  EXPECT_EQ(m_Service->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(m_Service->GetString("missing", "d"), "d");
  EXPECT_FALSE(m_Service->GetObject<Grid>("missing"));
  EXPECT_EQ(m_Service->GetObject<Grid>("missing", Grid{{1}}), Grid{{1}});
  EXPECT_FALSE(m_Service->HasKey("missing"));
}

TEST_P(DataServiceTest, BooleansAreKeptAsOneAndZero) {
  m_Service->SetBool("t", true);
  m_Service->SetBool("f", false);
  EXPECT_TRUE(m_Service->GetBool("t", false));
  EXPECT_FALSE(m_Service->GetBool("f", true));
  if (GetParam().encrypted) {
    EXPECT_EQ(KeptText("t"), "1");
    EXPECT_EQ(KeptText("f"), "0");
  } else {
    EXPECT_EQ(Store().GetInt("t", -7), 1);
    EXPECT_EQ(Store().GetInt("f", -7), 0);
  }
  // -1 is what a missing boolean looks like to the read; other numbers are true.
  m_Service->SetInt("minusOne", -1);
  EXPECT_TRUE(m_Service->GetBool("minusOne", true));
  EXPECT_FALSE(m_Service->GetBool("minusOne", false));
  m_Service->SetInt("two", 2);
  EXPECT_TRUE(m_Service->GetBool("two", false));
}

TEST_P(DataServiceTest, NumbersAndStringsRoundTrip) {
  m_Service->SetInt("int", std::numeric_limits<std::int32_t>::min());
  m_Service->SetString("text", "caf\xc3\xa9, \"quoted\"");
  EXPECT_EQ(m_Service->GetInt("int", 0), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(m_Service->GetString("text", ""), "caf\xc3\xa9, \"quoted\"");
  EXPECT_TRUE(m_Service->HasKey("text"));
  // A value of another kind does not read as a number.
  EXPECT_EQ(m_Service->GetInt("text", 9), 9);
}

// Comma as the decimal mark, as a German device would have it.
class CommaDecimal : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST_P(DataServiceTest, FloatsRoundTripExactlyWhateverTheLocale) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
  const std::vector<float> values = {0.1f,
                                     -1234.5678f,
                                     1.0f / 3.0f,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::lowest(),
                                     1.0e10f,
                                     -0.0f};
  for (std::size_t i = 0; i < values.size(); ++i) m_Service->SetFloat("f" + std::to_string(i), values[i]);
  ASSERT_TRUE(m_Service->Save());
  Reopen();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const float read = m_Service->GetFloat("f" + std::to_string(i), 99.0f);
    EXPECT_EQ(read, values[i]) << i;
    EXPECT_EQ(std::signbit(read), std::signbit(values[i])) << i;
  }
  // The encrypted store keeps the shortest text that reads back exactly, with a point.
  if (GetParam().encrypted) {
    EXPECT_EQ(KeptText("f0"), "0.1");
    EXPECT_EQ(KeptText("f1"), "-1234.5677");
    EXPECT_EQ(KeptText("f6"), "1e+10");
  }
  std::setlocale(LC_ALL, previousC.c_str());
  std::locale::global(previous);
  if (german == nullptr) std::printf("note: de_DE.UTF-8 is not installed; only the C++ locale was switched\n");
}

TEST_P(DataServiceTest, NothingIsKeptAsNullAndReadsAsTheDefault) {
  m_Service->SetObject("grid", Grid{{1, 2}});
  m_Service->SetObject("grid", std::optional<Grid>());
  EXPECT_EQ(KeptText("grid"), "null");
  EXPECT_FALSE(m_Service->GetObject<Grid>("grid"));
  EXPECT_EQ(m_Service->GetObject<Grid>("grid", Grid{{3}}), Grid{{3}});
}

TEST_P(DataServiceTest, AGridAndARecordRoundTripThroughTheDisk) {
  Grid grid(5, std::vector<int>(5));
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) grid[i][j] = i * 5 + j + 1;
  }
  m_Service->SetObject("grid", grid);
  m_Service->SetObject("record", Record{"ann", 3, true});
  ASSERT_TRUE(m_Service->Save());
  Reopen();
  EXPECT_EQ(m_Service->GetObject<Grid>("grid"), grid);
  EXPECT_EQ(KeptText("record"), "{\"name\":\"ann\",\"level\":3,\"on\":true}");
  const auto record = m_Service->GetObject<Record>("record");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->name, "ann");
  EXPECT_EQ(record->level, 3);
  EXPECT_TRUE(record->on);
}

TEST_P(DataServiceTest, TextOfTheWrongShapeReadsAsTheDefault) {
  for (const std::string text : {"[[1,2],[3,\"x\"]]", "[[1.5]]", "[[1e300]]", "{\"a\":1}", "[[1,2]", "7"}) {
    m_Service->SetString("grid", text);
    EXPECT_FALSE(m_Service->GetObject<Grid>("grid")) << text;
  }
  m_Service->SetString("record", "{\"name\":\"ann\",\"level\":\"high\",\"on\":true}");
  EXPECT_FALSE(m_Service->GetObject<Record>("record"));
}

INSTANTIATE_TEST_SUITE_P(Services, DataServiceTest,
                         ::testing::Values(ServiceKind{"Plain", false}, ServiceKind{"Encrypted", true}),
                         [](const ::testing::TestParamInfo<ServiceKind>& info) {
                           return std::string(info.param.name);
                         });

TEST(SecurePrefsModule, KeepsNoKeyOrValueInPlain) {
  testsupport::TempFolder folder;
  engine::PreferenceStore::OpenDefault(folder / "prefs.sqlite");
  persistence::GeneralJsonModule json;
  persistence::SecurePrefsModule service(json);
  service.SetString("SaveData", "secret-progress");
  ASSERT_TRUE(service.Save());
  // Saved changes sit in the write-ahead log until it is checkpointed: both are on disk.
  std::string bytes;
  for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"}) {
    std::ifstream file(folder / name, std::ios::binary);
    bytes.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  EXPECT_EQ(bytes.find("SaveData"), std::string::npos);
  EXPECT_EQ(bytes.find("secret-progress"), std::string::npos);
  EXPECT_NE(bytes.find(SecurityPrefs::StoredName("SaveData")), std::string::npos);
  engine::PreferenceStore::CloseDefault();
}

}  // namespace
