#include "services/LoginMock.h"

namespace services {

void LoginMock::Login(const std::string&, std::function<void(bool)> callback, bool) {
  if (callback) callback(true);
}

// No server ever knew this player, so there is no name to take over.
void LoginMock::IsHaveServerName(std::function<void(bool)> callback) {
  if (callback) callback(false);
}

std::string LoginMock::GetUserId() const { return kUserName; }
bool LoginMock::IsLoggedIn() const { return true; }
std::string LoginMock::GetUserName() const { return kUserName; }

void LoginMock::SubmitName(const std::string&, std::function<void(bool)> callback) {
  if (callback) callback(true);
}

}  // namespace services
