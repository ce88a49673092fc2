#pragma once
#include <functional>
#include <string>

namespace services {

// The player's account on the game's server: a nickname and a user id.
class ILoginService {
 public:
  virtual ~ILoginService() = default;

  virtual void Login(const std::string& inputName, std::function<void(bool)> callback, bool isOldNick) = 0;
  virtual void IsHaveServerName(std::function<void(bool)> callback) = 0;
  virtual std::string GetUserId() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual std::string GetUserName() const = 0;
  virtual void SubmitName(const std::string& name, std::function<void(bool)> callback) = 0;
};

}  // namespace services
