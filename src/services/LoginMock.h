/*
 * Answers the login interface without a server: each callback given runs before its method
 * returns, the names passed in are dropped, and the user id and user name are one constant.
 */
#pragma once
#include "services/ILoginService.h"

namespace services {

// A login that always succeeds, as the player "Tester".
class LoginMock : public ILoginService {
 public:
  static constexpr const char* kUserName = "Tester";

  void Login(const std::string& inputName, std::function<void(bool)> callback, bool isOldNick) override;
  void IsHaveServerName(std::function<void(bool)> callback) override;
  std::string GetUserId() const override;
  bool IsLoggedIn() const override;
  std::string GetUserName() const override;
  void SubmitName(const std::string& name, std::function<void(bool)> callback) override;
};

}  // namespace services
