// The parts of Crypto that are plain text handling, the same in every build: hexadecimal,
// the canonical Base64 form, and the bytes of a text.
#include <string>

#include "engine/io/Base64Form.h"
#include "engine/io/Crypto.h"

namespace engine {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The -1 for a non-digit is what lets FromHex refuse a text; upper and lower case give the same
// value.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Returns the six-bit value of a digit, or -1 for anything outside the alphabet, '=' included.
int Base64Value(char c) {
  const auto at = kBase64Alphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string Crypto::Md5Hex(std::string_view text) { return ToHex(Md5(BytesOf(text))); }

std::string Crypto::ToHex(std::span<const std::uint8_t> data) {
  std::string text;
  text.reserve(data.size() * 2);
  AppendHex(text, data);
  return text;
}

// Appends without clearing, so what text already holds stays in front. The high half of each byte
// comes first: 0x0a becomes "0a", with its leading zero kept.
void Crypto::AppendHex(std::string& text, std::span<const std::uint8_t> data) {
  for (const std::uint8_t byte : data) {
    text.push_back(kHexDigits[byte >> 4]);
    text.push_back(kHexDigits[byte & 0x0f]);
  }
}

std::optional<Crypto::Bytes> Crypto::FromHex(std::string_view text) {
  // Two characters make one byte, so an odd length is refused before the loop, which can then read
  // i + 1 freely. An empty text gives an empty vector, not nothing.
  if (text.size() % 2 != 0) return std::nullopt;
  Bytes bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexValue(text[i]);
    const int low = HexValue(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
  }
  return bytes;
}

std::optional<std::size_t> CanonicalBase64Padding(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  // At most two '=' count as padding; a third falls before dataEnd and is refused by the loop.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t dataEnd = text.size() - padding;
  for (std::size_t i = 0; i < dataEnd; ++i) {
    if (Base64Value(text[i]) < 0) return std::nullopt;
  }
  // These two checks refuse a last digit with stray bits below the data, which a decoder would
  // drop: without them "TQ==" and "TR==" would both decode to 4d.
  if (padding == 1 && (Base64Value(text[dataEnd - 1]) & 0x03) != 0) return std::nullopt;
  if (padding == 2 && (Base64Value(text[dataEnd - 1]) & 0x0f) != 0) return std::nullopt;
  return padding;
}

bool Crypto::EqualInConstantTime(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  // Lengths are not hidden: a mismatch returns at once.
  if (a.size() != b.size()) return false;
  // Every byte is looked at whatever came before; the volatile keeps the compiler from
  // stopping at the first difference.
  volatile std::uint8_t difference = 0;
  // XOR is zero only for equal bytes, and OR keeps each bit once set, so a later match cannot undo
  // an earlier difference.
  for (std::size_t i = 0; i < a.size(); ++i) difference = difference | (a[i] ^ b[i]);
  return difference == 0;
}

std::span<const std::uint8_t> Crypto::BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace engine
