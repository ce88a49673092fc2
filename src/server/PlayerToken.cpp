/*
 * Draws, reads and checks the tokens players sign with. Parse takes only lower-case hexadecimal in
 * the lengths that follow from the byte counts Make draws, and Matches hashes the secret again
 * through SecretHash to compare it with the stored text.
 */
#include "server/PlayerToken.h"

#include "engine/io/Crypto.h"

namespace server {
namespace {

constexpr std::size_t kIdBytes = 16;
constexpr std::size_t kSecretBytes = 32;

bool IsLowerHex(std::string_view text, std::size_t length) {
  if (text.size() != length) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

std::optional<PlayerToken> PlayerToken::Make() {
  const auto id = engine::Crypto::RandomBytes(kIdBytes);
  const auto secret = engine::Crypto::RandomBytes(kSecretBytes);
  if (!id || !secret) return std::nullopt;
  return PlayerToken{engine::Crypto::ToHex(*id), engine::Crypto::ToHex(*secret)};
}

std::optional<PlayerToken> PlayerToken::Parse(std::string_view text) {
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view id = text.substr(0, dot);
  const std::string_view secret = text.substr(dot + 1);
  // Two digits a byte: 16 bytes make an id of 32 digits, 32 a secret of 64. A second dot lands in
  // the secret and fails there.
  if (!IsPlayerId(id) || !IsLowerHex(secret, kSecretBytes * 2)) return std::nullopt;
  return PlayerToken{std::string(id), std::string(secret)};
}

bool PlayerToken::IsPlayerId(std::string_view text) { return IsLowerHex(text, kIdBytes * 2); }

std::string PlayerToken::SecretHash() const {
  // Hashes the secret's hexadecimal text, not the bytes it spells; changing this would leave every
  // stored hash without a match.
  return engine::Crypto::ToHex(engine::Crypto::Sha256(engine::Crypto::BytesOf(secret)));
}

bool PlayerToken::Matches(std::string_view storedHash) const {
  return engine::Crypto::EqualInConstantTime(engine::Crypto::BytesOf(SecretHash()),
                                             engine::Crypto::BytesOf(storedHash));
}

}  // namespace server
