#pragma once
#include <string>

namespace services {

// The player as the leaderboard server knows them: the public id and the secret token
// it gave, and the name shown on the boards. Kept encrypted in the store.
struct LeaderboardPlayer {
  std::string id;
  std::string token;
  std::string name;
  // Whether the server has this name; false after a rename it has not heard of yet.
  bool nameSent = false;

  bool registered() const { return !token.empty(); }
};

}  // namespace services
