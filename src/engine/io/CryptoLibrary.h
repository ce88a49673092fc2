#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "engine/io/Crypto.h"

namespace engine {

// What Crypto takes from the platform's own cryptography: OpenSSL on the desktop
// (engine/io/desktop), the noble modules the page loads and the browser's generator in
// the browser (engine/io/web). Crypto checks the arguments first: every size here fits
// an int with a block to spare, a ciphertext to decrypt is a whole, non-zero number of
// blocks, and PBKDF2 asks for at least one iteration and one byte.
class CryptoLibrary {
 public:
  static Crypto::Md5Digest Md5(std::span<const std::uint8_t> data);
  static Crypto::Sha256Digest Sha256(std::span<const std::uint8_t> data);
  // False when the system's secure generator cannot fill the bytes.
  static bool FillRandom(std::span<std::uint8_t> bytes);
  // AES-256-CBC with PKCS#7 padding; nothing when the library fails or, decrypting, the
  // padding does not check out.
  static std::optional<Crypto::Bytes> AesCbc(std::span<const std::uint8_t> input, const Crypto::AesKey& key,
                                             const Crypto::AesIv& iv, bool encrypt);
  // PBKDF2 with HMAC-SHA1; empty when the library fails.
  static Crypto::Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> passPhrase, std::span<const std::uint8_t> salt,
                                      int iterations, std::size_t length);
};

}  // namespace engine
