#pragma once
#include "services/ILoginService.h"
#include "services/LeaderboardClient.h"

namespace services {

// The player's account on the game's leaderboard server: an anonymous id, and a name
// the player may change ("Player 1234" until then).
class LoginServer : public ILoginService {
 public:
  explicit LoginServer(LeaderboardClient& client);

  // Registers the player, under inputName when it is one the server takes.
  void Login(const std::string& inputName, std::function<void(bool)> callback, bool isOldNick) override;
  void IsHaveServerName(std::function<void(bool)> callback) override;
  std::string GetUserId() const override;
  bool IsLoggedIn() const override;
  std::string GetUserName() const override;
  // Renames the player; the callback learns whether the server took the name (false at
  // once for a name it would refuse).
  void SubmitName(const std::string& name, std::function<void(bool)> callback) override;

 private:
  LeaderboardClient& client;
};

}  // namespace services
