/*
 * Checks the encrypted key-value layer from both sides: values go in and out through
 * SecurityPrefs, while Store() looks at or plants the raw entries beneath it. An entry sits under
 * a hashed name and holds the encrypted value followed by the value's hash, and whatever fails to
 * decode must read like a missing key. The settings in force are process-wide state, which the
 * fixture puts back to the defaults around each test. The last test needs no store and covers only
 * the parsing of the settings file.
 */
#include "persistence/SecurityPrefs.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/io/Crypto.h"
#include "persistence/StoreFixture.h"

namespace {

using engine::Crypto;
using persistence::SecureStoreSettings;
using persistence::SecurityPrefs;

// Adds nothing to the fixture; it gives these tests a suite name of their own and a base for the
// parameterised suite below.
class SecurityPrefsTest : public testsupport::StoreFixture {};

// Worked out apart from this code, with python3's hashlib.pbkdf2_hmac and hashlib.md5
// and `openssl enc -aes-256-cbc -K <key> -iv <iv> -base64 -A`, from the shipped pass
// phrases and salt.
TEST_F(SecurityPrefsTest, StoredFormMatchesAnIndependentlyComputedVector) {
  // Load gives either the settings or an error text. The error is read out only if the assertion
  // fails, when the variant does hold the string.
  const auto packaged = SecureStoreSettings::Load(SecureStoreSettings::PackagedPath());
  ASSERT_TRUE(std::holds_alternative<SecureStoreSettings>(packaged)) << std::get<std::string>(packaged);
  SecurityPrefs::Configure(std::get<SecureStoreSettings>(packaged));

  EXPECT_EQ(SecurityPrefs::SaltForKey(), "ArfbOGklWab8U0UEnlRfbg==");
  struct Case {
    std::string key, value, storedName, storedText;
  };
  // The lengths follow from value plus hash plus padding. The first value has 25 characters; with
  // the 32 of the hash that is 57, padded to 64 bytes, or 88 Base64 characters. The empty value
  // leaves the hash alone: 32 bytes, padded by a whole block to 48, or 64 characters.
  const std::vector<Case> cases = {
      {"SaveGame", "[[1,2,3],[4,5,6],[7,8,9]]", "0e48d4840ffee38a071669a99d39ea6d",
       "T1k54QfyonEzvfDhEXrBwxVcovz2eDHnM8HtJkmL7xTjJhVAPP0BAlQwmoVgJxDlEs3s7GgmDNPMbh4/WahMdQ=="},
      {"SaveData", "", "53979082874ce8f618750bf0279f0ab8",
       "DEgV8qMduJwi4AujOX65A5WtbDovmNoTV2rMKs3o8KNZ4MxvafiWuNCUdzvHXPf4"},
  };
  for (const Case& c : cases) {
    SecurityPrefs::SetSecurityValue(c.key, c.value);
    EXPECT_EQ(SecurityPrefs::StoredName(c.key), c.storedName);
    EXPECT_EQ(Store().GetString(c.storedName), c.storedText) << c.key;
    // Neither the key nor the value is kept in plain.
    EXPECT_FALSE(Store().HasKey(c.key));
  }
  EXPECT_EQ(SecurityPrefs::GetSecurityValue("SaveGame"), "[[1,2,3],[4,5,6],[7,8,9]]");
}

TEST_F(SecurityPrefsTest, TheShippedSettingsAreTheBuiltInDefaults) {
  const auto packaged = SecureStoreSettings::Load(SecureStoreSettings::PackagedPath());
  ASSERT_TRUE(std::holds_alternative<SecureStoreSettings>(packaged));
  // Compared field by field, so a failure shows which of the three has drifted between the
  // packaged file and the code.
  const auto& settings = std::get<SecureStoreSettings>(packaged);
  const auto defaults = SecureStoreSettings::Defaults();
  EXPECT_EQ(settings.firstPassPhrase, defaults.firstPassPhrase);
  EXPECT_EQ(settings.secondPassPhrase, defaults.secondPassPhrase);
  EXPECT_EQ(settings.salt, defaults.salt);
}

// Stored texts that must read exactly like a missing key.
struct RejectedCase {
  const char* name;
  // A function rather than a ready text, because encrypting depends on the configured settings:
  // the test calls it in its body, after SetUp has configured them, while the parameters
  // themselves are made earlier.
  std::string (*stored)();
};

std::string EncryptedPlain(const std::string& plain) { return SecurityPrefs::Encrypt(plain); }

class SecurityPrefsRejectTest : public SecurityPrefsTest, public ::testing::WithParamInterface<RejectedCase> {};

// Each typed getter has to fall back to its own default, and HasKey has to say no although the raw
// entry exists.
TEST_P(SecurityPrefsRejectTest, ReadsAsMissingSilentlyAndStaysInPlace) {
  const std::string name = SecurityPrefs::StoredName("k");
  const std::string stored = GetParam().stored();
  // Written straight to the store, since SetString of SecurityPrefs would add a correct hash and
  // encrypt the text.
  Store().SetString(name, stored);
  // Cleared after the setup, so that the check for an empty log below covers the reads alone.
  engine::Debug::ClearHistory();

  EXPECT_EQ(SecurityPrefs::GetSecurityValue("k"), "");
  EXPECT_EQ(SecurityPrefs::GetString("k", "default"), "default");
  EXPECT_EQ(SecurityPrefs::GetInt("k", 7), 7);
  EXPECT_FALSE(SecurityPrefs::HasKey("k"));
  EXPECT_TRUE(engine::Debug::History().empty());
  // A failed read must not delete or rewrite the entry.
  EXPECT_EQ(Store().GetString(name), stored);
}

INSTANTIATE_TEST_SUITE_P(
    StoredTexts, SecurityPrefsRejectTest,
    ::testing::Values(RejectedCase{"notBase64", [] { return std::string("this is not base64!"); }},
                      RejectedCase{"base64WithLineBreak",
                                   [] {
                                     std::string text = EncryptedPlain("1" + SecurityPrefs::MakeHash("1"));
                                     // The text is valid apart from the line break, which some
                                     // Base64 decoders skip; here it has to make the read fail.
                                     return text.insert(8, "\n");
                                   }},
                      RejectedCase{"notWholeBlocks", [] { return Crypto::Base64Encode(Crypto::Bytes(20, 7)); }},
                      RejectedCase{"badPadding",
                                   [] {
                                     // A single block whose plain text ends in a zero byte.
                                     auto cipher =
                                         SecurityPrefs::Encrypt(Crypto::BytesOf(std::string(15, 'a') + '\0')).value();
                                     // The plain text is exactly 16 bytes, so padding adds a
                                     // second block. Cutting the cipher to 16 bytes drops that
                                     // block and leaves the zero byte where the padding length is
                                     // read; a valid length is 1 to 16.
                                     cipher.resize(16);
                                     return Crypto::Base64Encode(cipher);
                                   }},
                      RejectedCase{"shorterThanTheHash", [] { return EncryptedPlain(std::string(31, 'a')); }},
                      RejectedCase{"hashOfAnotherValue",
                                   [] { return EncryptedPlain("12" + SecurityPrefs::MakeHash("13")); }},
                      RejectedCase{"hashInCapitals",
                                   [] {
                                     // The right hash for the right value, in the other letter
                                     // case: the comparison is exact, so this must fail too.
                                     std::string hash = SecurityPrefs::MakeHash("12");
                                     for (char& c : hash)
                                       c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                                     return EncryptedPlain("12" + hash);
                                   }},
                      RejectedCase{"plainValue", [] { return std::string("12"); }}),
    [](const ::testing::TestParamInfo<RejectedCase>& info) { return std::string(info.param.name); });

TEST_F(SecurityPrefsTest, AValueCopiedToAnotherKeyNameReadsThere) {
  SecurityPrefs::SetString("from", "portable");
  // The raw text moves unchanged because neither the encryption nor the hash takes in the key
  // name. Mixing the name in would make this copy unreadable.
  Store().SetString(SecurityPrefs::StoredName("to"), Store().GetString(SecurityPrefs::StoredName("from")));
  EXPECT_EQ(SecurityPrefs::GetString("to", ""), "portable");
}

// The getters cannot tell a stored empty string from no entry, so callers get their default for
// both.
TEST_F(SecurityPrefsTest, AnEmptyStringIsWrittenButReadsAsMissing) {
  SecurityPrefs::SetString("empty", "");
  EXPECT_TRUE(Store().HasKey(SecurityPrefs::StoredName("empty")));
  EXPECT_EQ(SecurityPrefs::GetString("empty", "default"), "default");
  EXPECT_FALSE(SecurityPrefs::HasKey("empty"));
}

TEST_F(SecurityPrefsTest, NumbersRoundTripAndUnparsableTextGivesTheDefault) {
  // The extremes of both types show that neither the sign nor the last digit is lost on the way
  // through text.
  SecurityPrefs::SetLong("long", std::numeric_limits<std::int64_t>::min());
  SecurityPrefs::SetInt("int", std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(SecurityPrefs::GetLong("long", 0), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(SecurityPrefs::GetInt("int", 0), std::numeric_limits<std::int32_t>::max());
  // A long too large for an int, and texts that are not whole numbers.
  SecurityPrefs::SetLong("wide", std::int64_t{1} << 40);
  // 2 to the power 40 is 1099511627776. Cutting it to 32 bits would give 0, so -5 proves that the
  // range is checked.
  EXPECT_EQ(SecurityPrefs::GetInt("wide", -5), -5);
  for (const std::string text : {"12abc", " 12", "1.5", "", "+3"}) {
    SecurityPrefs::SetString("text", text);
    // The whole text has to be a number: leading spaces, a plus sign and trailing letters all give
    // the default. Only 1.5 reads as a float, and even that is no int.
    EXPECT_EQ(SecurityPrefs::GetInt("text", -5), -5) << text;
    EXPECT_EQ(SecurityPrefs::GetFloat("text", -5.0f), text == "1.5" ? 1.5f : -5.0f) << text;
  }
}

TEST_F(SecurityPrefsTest, DeleteKeyRemovesTheHashedEntryOnly) {
  SecurityPrefs::SetInt("a", 1);
  SecurityPrefs::SetInt("b", 2);
  SecurityPrefs::DeleteKey("a");
  EXPECT_FALSE(SecurityPrefs::HasKey("a"));
  EXPECT_EQ(SecurityPrefs::GetInt("b", 0), 2);
}

TEST_F(SecurityPrefsTest, EntriesWrittenWithOtherSettingsReadAsMissing) {
  SecurityPrefs::SetString("k", "value");
  SecureStoreSettings other = SecureStoreSettings::Defaults();
  // One changed bit of the salt is enough to put the entry out of reach. It is not destroyed, as
  // the read under the restored settings shows.
  other.salt[0] ^= 1;
  SecurityPrefs::Configure(other);
  EXPECT_FALSE(SecurityPrefs::HasKey("k"));
  SecurityPrefs::Configure(SecureStoreSettings::Defaults());
  EXPECT_EQ(SecurityPrefs::GetString("k", ""), "value");
}

TEST_F(SecurityPrefsTest, WritesReachTheDiskWithSave) {
  SecurityPrefs::SetString("k", "kept");
  ASSERT_TRUE(SecurityPrefs::Save());
  // Never saved, so reopening the file has to bring back the earlier value.
  SecurityPrefs::SetString("k", "lost");
  Reopen();
  EXPECT_EQ(SecurityPrefs::GetString("k", ""), "kept");
}

TEST(SecureStoreSettings, ParseNamesTheFieldThatIsWrong) {
  const std::string good1 = "\"firstPassPhrase\":\"211a5724d620cc7c4988f2b533069f06\"";
  const std::string good2 = "\"secondPassPhrase\":\"b6e6382435e31cf9cab5b3062f3461da\"";
  const std::string goodSalt = "\"salt\":\"648a4b244ca84c4f\"";
  struct Case {
    std::string text, expectedInError;
  };
  // Beyond the first two, each case spoils one field and keeps the others good: missing, in
  // capitals, too short, not a string, two digits too long, or not hexadecimal. The error must
  // therefore name exactly that field.
  const std::vector<Case> cases = {
      {"not json", "not valid JSON"},
      {"[1]", "one JSON object"},
      {"{" + good2 + "," + goodSalt + "}", "firstPassPhrase"},
      {"{\"firstPassPhrase\":\"218B66A61FCDA2A666AA7EA6052408CE\"," + good2 + "," + goodSalt + "}", "firstPassPhrase"},
      {"{" + good1 + ",\"secondPassPhrase\":\"b6d5\"," + goodSalt + "}", "secondPassPhrase"},
      {"{" + good1 + ",\"secondPassPhrase\":12," + goodSalt + "}", "secondPassPhrase"},
      {"{" + good1 + "," + good2 + ",\"salt\":\"648a4b244ca84c4f00\"}", "salt"},
      {"{" + good1 + "," + good2 + ",\"salt\":\"648a4b244ca84cXX\"}", "salt"},
  };
  for (const Case& c : cases) {
    // The second argument is the name that the error has to mention, so a reader of the log can
    // find the file.
    const auto parsed = SecureStoreSettings::Parse(c.text, "secure_store.json");
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    const auto& error = std::get<std::string>(parsed);
    EXPECT_NE(error.find("secure_store.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expectedInError), std::string::npos) << error;
  }
  const auto parsed = SecureStoreSettings::Parse("{" + good1 + "," + good2 + "," + goodSalt + "}", "f");
  ASSERT_TRUE(std::holds_alternative<SecureStoreSettings>(parsed));
  EXPECT_EQ(std::get<SecureStoreSettings>(parsed).salt, SecureStoreSettings::Defaults().salt);
  // A file that cannot be opened is an error, not a silent fall back to the defaults.
  EXPECT_TRUE(std::holds_alternative<std::string>(SecureStoreSettings::Load("/nonexistent/secure_store.json")));
}

}  // namespace
