/*
 * Passes the daily calls straight on to the client and answers the numbered scores itself. A
 * numbered submission is finished, callback included, before the call returns. A daily one shows
 * its result later, as the client's Update handles the server's answers.
 */
#include "services/LeaderBoardServer.h"

namespace services {

// Only a reference is kept, so the client must outlive this object; nothing here calls its Update.
LeaderBoardServer::LeaderBoardServer(LeaderboardClient& client) : client(client) {}

// Connected is being registered; a player the server has not met yet is registered now.
void LeaderBoardServer::ConnectService(std::function<void(bool)> callback) { client.Register(std::move(callback)); }

std::int32_t LeaderBoardServer::GetPlayerScore(const std::string& leaderBoardID, std::int32_t defaultValue) {
  const auto found = data.find(leaderBoardID);
  return found == data.end() ? defaultValue : found->second;
}

void LeaderBoardServer::SubmitPlayerScore(const std::string& leaderBoardID, std::int32_t value,
                                          std::function<void(bool)> callback) {
  // True tells only that the map holds the value. A lower score replaces a higher one, since
  // nothing is compared.
  data[leaderBoardID] = value;
  if (callback) callback(true);
}

void LeaderBoardServer::SubmitPlayerScore(const std::string& boardId1, std::int32_t value1, const std::string& boardId2,
                                          std::int32_t value2, std::function<void(bool)> callback) {
  data[boardId1] = value1;
  data[boardId2] = value2;
  if (callback) callback(true);
}

void LeaderBoardServer::ShowLeaderBoard() {}
void LeaderBoardServer::ShowLeaderBoard(const std::string&, ILeaderBoardView&) {}
void LeaderBoardServer::ShowLeaderBoard(const std::string&, const std::string&, ILeaderBoardView2&) {}

void LeaderBoardServer::SubmitDailyRecord(const std::string& record) { client.SubmitRecord(record); }
void LeaderBoardServer::RequestDailyBoard(const std::string& day) { client.RequestDailyBoard(day); }
const DailyStanding& LeaderBoardServer::DailyBoard() const { return client.standing(); }
std::size_t LeaderBoardServer::PendingCount() const { return client.pendingCount(); }

}  // namespace services
