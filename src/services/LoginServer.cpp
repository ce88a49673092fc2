/*
 * Forwards the login interface to the LeaderboardClient, which holds the player; this object keeps
 * only a reference, so the client must outlive it.
 */
#include "services/LoginServer.h"

namespace services {

LoginServer::LoginServer(LeaderboardClient& client) : client(client) {}

void LoginServer::Login(const std::string& inputName, std::function<void(bool)> callback, bool) {
  // Comes before Register so that a new player is registered under this name; one already
  // registered keeps theirs.
  if (!inputName.empty() && !client.player().registered()) client.Rename(inputName, nullptr);
  client.Register(std::move(callback));
}

void LoginServer::IsHaveServerName(std::function<void(bool)> callback) {
  if (callback) callback(client.player().registered());
}

std::string LoginServer::GetUserId() const { return client.player().id; }
bool LoginServer::IsLoggedIn() const { return client.player().registered(); }
std::string LoginServer::GetUserName() const { return client.player().name; }

void LoginServer::SubmitName(const std::string& name, std::function<void(bool)> callback) {
  // The callback is copied into Rename, not moved, because it is still needed here when Rename
  // returns false.
  if (!client.Rename(name, callback) && callback) callback(false);
}

}  // namespace services
