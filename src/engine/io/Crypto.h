#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The few cryptographic building blocks the game needs. The digests, the cipher, PBKDF2
// and the random bytes come from the platform's library (CryptoLibrary: OpenSSL on the
// desktop, the noble modules in the browser); hexadecimal, Base64 and the comparison are
// the same code in every build. Every call builds and wipes its own state: values are
// small and calls are rare, so nothing is cached between calls.
class Crypto {
 public:
  using Bytes = std::vector<std::uint8_t>;
  using Md5Digest = std::array<std::uint8_t, 16>;
  using AesKey = std::array<std::uint8_t, 32>;
  using AesIv = std::array<std::uint8_t, 16>;
  using Sha256Digest = std::array<std::uint8_t, 32>;

  static Md5Digest Md5(std::span<const std::uint8_t> data);
  // MD5 of the text's bytes as 32 lowercase hexadecimal characters.
  static std::string Md5Hex(std::string_view text);
  static Sha256Digest Sha256(std::span<const std::uint8_t> data);
  // Each byte as two lowercase hexadecimal digits.
  static std::string ToHex(std::span<const std::uint8_t> data);
  // ToHex's digits put at the end of text.
  static void AppendHex(std::string& text, std::span<const std::uint8_t> data);
  // Reads ToHex's form back (either case); nothing for an odd length or a non-digit.
  static std::optional<Bytes> FromHex(std::string_view text);

  // AES-256 in CBC mode with PKCS#7 padding. Encryption fails only when the library itself
  // does; decryption also fails on a length that is not a whole number of blocks or on
  // padding that does not check out.
  static std::optional<Bytes> AesCbcEncrypt(std::span<const std::uint8_t> plain, const AesKey& key, const AesIv& iv);
  static std::optional<Bytes> AesCbcDecrypt(std::span<const std::uint8_t> cipher, const AesKey& key, const AesIv& iv);

  // PBKDF2 (RFC 2898) with HMAC-SHA1. Asking for more bytes continues the same output
  // stream, so the first n bytes never depend on the length asked for.
  static Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> passPhrase, std::span<const std::uint8_t> salt,
                              int iterations, std::size_t length);

  // Standard alphabet, '=' padding, no line breaks.
  static std::string Base64Encode(std::span<const std::uint8_t> data);
  // Strict: only the canonical form that Base64Encode writes is accepted (length a
  // multiple of four, no white space, padding only at the end, unused bits zero).
  static std::optional<Bytes> Base64Decode(std::string_view text);

  // Bytes from the system's cryptographically secure generator (for secrets such as
  // tokens, never for the board); nothing when it cannot deliver.
  static std::optional<Bytes> RandomBytes(std::size_t count);
  // Whether two byte strings are equal, in a time that depends on their lengths only, so
  // that comparing a secret tells nothing of where it differs.
  static bool EqualInConstantTime(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

  // The bytes of a text, for the functions above.
  static std::span<const std::uint8_t> BytesOf(std::string_view text);
};

}  // namespace engine
