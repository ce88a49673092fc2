#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace server {

// What a player signs its requests with: "ID.SECRET", the player's public id (32
// hexadecimal digits, the one leaderboards are asked around) and a secret of 256 random
// bits (64 digits). The server keeps only the secret's SHA-256, finds the player by the
// id and compares the hashes in constant time, so that neither a stolen database nor the
// time an answer takes gives a token away.
struct PlayerToken {
  std::string playerId;
  std::string secret;

  // A new player's id and secret from the system's secure generator; nothing when it
  // cannot deliver.
  static std::optional<PlayerToken> Make();
  // The token of an "Authorization: Bearer ..." value; nothing for anything else.
  static std::optional<PlayerToken> Parse(std::string_view text);
  // Whether text is a player id as Make draws them.
  static bool IsPlayerId(std::string_view text);

  std::string Text() const { return playerId + "." + secret; }
  // The SHA-256 of the secret, in hexadecimal: what the store keeps.
  std::string SecretHash() const;
  // Whether the secret is the one whose hash the store keeps.
  bool Matches(std::string_view storedHash) const;
};

}  // namespace server
