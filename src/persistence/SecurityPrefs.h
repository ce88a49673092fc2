#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/io/Crypto.h"
#include "persistence/SecureStoreSettings.h"

namespace engine {
class PreferenceStore;
}

namespace persistence {

// The encrypted half of the preference store. A caller's key K is kept under the MD5 hex
// of K + _saltForKey; a value V as Base64(AES-256-CBC(V + MD5hex(V))). A value that does
// not decode, decrypt or match its hash reads as missing, and is left in place.
//
// The key material comes from SecureStoreSettings, derived once per process before the
// first use: from the settings given to Configure, else from the packaged
// assets/secure_store.json (the built-in defaults, with one error line, when that file
// cannot be read).
class SecurityPrefs {
 public:
  static constexpr int keySize = 256;
  static constexpr int blockSize = 128;
  static constexpr std::size_t _hashLen = 32;

  // The app calls this once, before the first use.
  static void Configure(const SecureStoreSettings& settings);
  // The store the entries go to; nullptr (the start) means the default store.
  static void UseStore(engine::PreferenceStore* store);

  static std::string MakeHash(std::string_view text);
  static std::optional<engine::Crypto::Bytes> Encrypt(std::span<const std::uint8_t> plain);
  static std::optional<engine::Crypto::Bytes> Decrypt(std::span<const std::uint8_t> cipher);
  // Base64 of the encrypted text; empty only when OpenSSL fails.
  static std::string Encrypt(std::string_view text);
  // Nothing when the text is not Base64 or does not decrypt.
  static std::optional<std::string> Decrypt(std::string_view base64);

  // Not flushed: Save writes it to disk.
  static void SetSecurityValue(std::string_view key, std::string_view value);
  // Empty when absent or rejected.
  static std::string GetSecurityValue(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();
  // Why the last Save failed; empty when it worked.
  static std::string SaveProblem();

  // Numbers are kept as text in one fixed form whatever the locale: decimal integers,
  // and floats in the shortest form that reads back to the same float (engine::FloatText).
  // A text that does not parse whole reads as the default.
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetLong(std::string_view key, std::int64_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
  static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
  static float GetFloat(std::string_view key, float defaultValue);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static bool HasKey(std::string_view key);

  // The name under which a key is stored, as the key-name rule above gives it.
  static std::string StoredName(std::string_view key);
  static const std::string& SaltForKey();

 private:
  static void EnsureKeyMaterial();
  static engine::PreferenceStore& Store();
  // StoredName, worked out once per key: each move saves the same few keys.
  static const std::string& NameOf(std::string_view key);

  static std::string _saltForKey;
  static engine::Crypto::AesKey _keys;
  static engine::Crypto::AesIv _iv;
  static bool s_HasKeyMaterial;
  static engine::PreferenceStore* s_Store;
  static std::map<std::string, std::string, std::less<>> s_Names;
};

}  // namespace persistence
