// Crypto in every build: the checks of the arguments, hexadecimal, Base64 and the
// comparison of secrets here, the digests, ciphers and random bytes from the platform's
// library (CryptoLibrary).
#include "engine/io/Crypto.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/io/Base64Form.h"
#include "engine/io/CryptoLibrary.h"

namespace engine {
namespace {

// AES works on blocks of 16 bytes whatever the key size, so a ciphertext's length must be a
// multiple of this.
constexpr std::size_t kAesBlock = 16;
// The largest input the libraries take: its size and a block of padding fit an int.
constexpr std::size_t kLargestInput = INT_MAX - 2 * kAesBlock;
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Takes either case and gives -1 for any other character, so a caller has to test the sign before
// using the value.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A digit's position in the alphabet is its six-bit value: 'A' is 0, 'a' is 26, '/' is 63. '=' is
// not in the alphabet and gives -1.
int Base64Value(char c) {
  const auto at = kBase64Alphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

Crypto::Md5Digest Crypto::Md5(std::span<const std::uint8_t> data) { return CryptoLibrary::Md5(data); }

Crypto::Sha256Digest Crypto::Sha256(std::span<const std::uint8_t> data) { return CryptoLibrary::Sha256(data); }

std::optional<Crypto::Bytes> Crypto::RandomBytes(std::size_t count) {
  if (count > INT_MAX) return std::nullopt;
  Bytes bytes(count);
  // A count of zero skips the generator and gives an empty vector, which is still a success and
  // not the same as nothing.
  if (count > 0 && !CryptoLibrary::FillRandom(bytes)) return std::nullopt;
  return bytes;
}

std::optional<Crypto::Bytes> Crypto::AesCbcEncrypt(std::span<const std::uint8_t> plain, const AesKey& key,
                                                   const AesIv& iv) {
  // Empty input is let through: the padding turns it into one whole block.
  if (plain.size() > kLargestInput) return std::nullopt;
  return CryptoLibrary::AesCbc(plain, key, iv, true);
}

std::optional<Crypto::Bytes> Crypto::AesCbcDecrypt(std::span<const std::uint8_t> cipher, const AesKey& key,
                                                   const AesIv& iv) {
  // PKCS#7 adds at least one byte, so even an empty plaintext encrypts to 16 bytes and an empty
  // ciphertext cannot be genuine.
  if (cipher.empty() || cipher.size() % kAesBlock != 0 || cipher.size() > kLargestInput) return std::nullopt;
  return CryptoLibrary::AesCbc(cipher, key, iv, false);
}

Crypto::Bytes Crypto::Pbkdf2HmacSha1(std::span<const std::uint8_t> passPhrase, std::span<const std::uint8_t> salt,
                                     int iterations, std::size_t length) {
  // There is no optional here, so an empty result stands for failure. That is unambiguous because
  // a length of zero is refused too.
  if (iterations < 1 || length == 0 || length > INT_MAX || passPhrase.size() > INT_MAX || salt.size() > INT_MAX) {
    return {};
  }
  return CryptoLibrary::Pbkdf2HmacSha1(passPhrase, salt, iterations, length);
}

std::string Crypto::Base64Encode(std::span<const std::uint8_t> data) {
  std::string text;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((data.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < data.size(); at += 3) {
    const std::size_t count = std::min<std::size_t>(3, data.size() - at);
    // Up to three bytes are packed from the top of a 24-bit group, and missing ones stay zero. The
    // bytes 4d 61 make 0x4d6100, whose six-bit parts 19, 22 and 4 are written as "TWE", then '='.
    std::uint32_t group = static_cast<std::uint32_t>(data[at]) << 16;
    if (count > 1) group |= static_cast<std::uint32_t>(data[at + 1]) << 8;
    if (count > 2) group |= data[at + 2];
    text.push_back(kBase64Alphabet[group >> 18 & 0x3f]);
    text.push_back(kBase64Alphabet[group >> 12 & 0x3f]);
    text.push_back(count > 1 ? kBase64Alphabet[group >> 6 & 0x3f] : '=');
    text.push_back(count > 2 ? kBase64Alphabet[group & 0x3f] : '=');
  }
  return text;
}

std::optional<Crypto::Bytes> Crypto::Base64Decode(std::string_view text) {
  // The check leaves only the alphabet, with '=' at the end of the last group alone.
  if (!CanonicalBase64Padding(text)) return std::nullopt;
  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t at = 0; at < text.size(); at += 4) {
    std::uint32_t group = 0;
    int digits = 0;
    // Stops at the first '=', so digits ends as 2, 3 or 4 and the group yields digits - 1 bytes.
    // For "TWE=" it is 3, and 0x4d6100 gives 4d and 61. Base64Value cannot be -1 here, since the
    // check above has passed the text.
    for (; digits < 4 && text[at + digits] != '='; ++digits) {
      group |= static_cast<std::uint32_t>(Base64Value(text[at + digits])) << (18 - 6 * digits);
    }
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    if (digits > 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    if (digits > 3) bytes.push_back(static_cast<std::uint8_t>(group));
  }
  return bytes;
}

std::string Crypto::Md5Hex(std::string_view text) { return ToHex(Md5(BytesOf(text))); }

std::string Crypto::ToHex(std::span<const std::uint8_t> data) {
  std::string text;
  text.reserve(data.size() * 2);
  AppendHex(text, data);
  return text;
}

void Crypto::AppendHex(std::string& text, std::span<const std::uint8_t> data) {
  for (const std::uint8_t byte : data) {
    text.push_back(kHexDigits[byte >> 4]);
    text.push_back(kHexDigits[byte & 0x0f]);
  }
}

std::optional<Crypto::Bytes> Crypto::FromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  Bytes bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexValue(text[i]);
    const int low = HexValue(text[i + 1]);
    // Both digits are tested before they are joined, as a -1 would otherwise spoil the byte. "4f"
    // gives 4 << 4 | 15 = 79.
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
  }
  return bytes;
}

std::optional<std::size_t> CanonicalBase64Padding(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  // A text that is not empty has at least four characters by now, so looking two back from the end
  // stays inside it.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t dataEnd = text.size() - padding;
  // A misplaced '=' fails here as well: "A===" counts two as padding, and the one left at index 1
  // is not in the alphabet.
  for (std::size_t i = 0; i < dataEnd; ++i) {
    if (Base64Value(text[i]) < 0) return std::nullopt;
  }
  // Three digits carry 18 bits for 16 bits of data, so the last digit's low two must be zero:
  // "TWE=" passes (E is 4), "TWF=" does not (F is 5).
  if (padding == 1 && (Base64Value(text[dataEnd - 1]) & 0x03) != 0) return std::nullopt;
  // Two digits carry 12 bits for 8, which leaves four over: "TQ==" passes (Q is 16), "TR==" does
  // not (R is 17).
  if (padding == 2 && (Base64Value(text[dataEnd - 1]) & 0x0f) != 0) return std::nullopt;
  return padding;
}

bool Crypto::EqualInConstantTime(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  if (a.size() != b.size()) return false;
  // Every byte is looked at whatever came before; the volatile keeps the compiler from
  // stopping at the first difference.
  volatile std::uint8_t difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference = difference | (a[i] ^ b[i]);
  return difference == 0;
}

// A view of the text's own memory, not a copy: the text must outlive the span and stay unchanged
// while it is used.
std::span<const std::uint8_t> Crypto::BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace engine
