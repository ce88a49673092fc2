/*
 * Makes random tokens and checks that they survive the trip through Text and Parse, that a stored
 * hash matches only the secret it came from, and that Parse turns down near misses built from a
 * good token's own id and secret.
 */
#include "server/PlayerToken.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using server::PlayerToken;

TEST(PlayerToken, NewTokensAreRandomAndReadBack) {
  std::set<std::string> ids;
  std::set<std::string> secrets;
  for (int i = 0; i < 100; ++i) {
    const PlayerToken token = PlayerToken::Make().value();
    ids.insert(token.playerId);
    secrets.insert(token.secret);
    EXPECT_TRUE(PlayerToken::IsPlayerId(token.playerId));
    const auto parsed = PlayerToken::Parse(token.Text());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->playerId, token.playerId);
    EXPECT_EQ(parsed->secret, token.secret);
  }
  // A set drops duplicates, so 100 entries after 100 inserts mean that no id came twice.
  EXPECT_EQ(ids.size(), 100u);
  EXPECT_EQ(secrets.size(), 100u);
}

TEST(PlayerToken, TheStoredHashMatchesOnlyItsOwnSecret) {
  const PlayerToken token = PlayerToken::Make().value();
  const std::string stored = token.SecretHash();
  EXPECT_EQ(stored.size(), 64u);
  EXPECT_EQ(stored.find(token.secret), std::string::npos);
  EXPECT_TRUE(token.Matches(stored));
  PlayerToken changed = token;
  // A last character '0' becomes '1' and any other becomes '0', so the secret is sure to differ
  // while its length stays the same.
  changed.secret.back() = changed.secret.back() == '0' ? '1' : '0';
  EXPECT_FALSE(changed.Matches(stored));
  EXPECT_FALSE(token.Matches(""));
  // Without its first character the hash is 63 long, and a partial match must not pass.
  EXPECT_FALSE(token.Matches(stored.substr(1)));
}

TEST(PlayerToken, ParseTakesOnlyTheFormItHandsOut) {
  const PlayerToken token = PlayerToken::Make().value();
  std::string upper = token.Text();
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const std::string& bad :
       {std::string(), token.playerId, token.playerId + ".", "." + token.secret, token.Text() + "0",
        token.Text().substr(1), token.playerId + ".." + token.secret, token.playerId + "." + token.secret + ".x", upper,
        token.playerId + "." + std::string(63, 'a') + "g", std::string("' OR '1'='1")}) {
    EXPECT_FALSE(PlayerToken::Parse(bad)) << bad;
  }
}

}  // namespace
