/*
 * Answers the leaderboard interface from one map in memory. Submitted numbers go into the map and
 * GetPlayerScore reads them back. Callbacks run before the call returns, so a caller must be ready
 * for its callback while still inside the call.
 */
#include "services/LeaderBoardMock.h"

namespace services {

void LeaderBoardMock::ConnectService(std::function<void(bool)> callback) {
  if (callback) callback(true);
}

std::int32_t LeaderBoardMock::GetPlayerScore(const std::string& leaderBoardID, std::int32_t defaultValue) {
  const auto found = data.find(leaderBoardID);
  return found == data.end() ? defaultValue : found->second;
}

void LeaderBoardMock::SubmitPlayerScore(const std::string& leaderBoardID, std::int32_t value,
                                        std::function<void(bool)> callback) {
  // The latest value replaces the former, even a better one: 500 and then 300 leaves 300.
  data[leaderBoardID] = value;
  if (callback) callback(true);
}

void LeaderBoardMock::SubmitPlayerScore(const std::string& boardId1, std::int32_t value1, const std::string& boardId2,
                                        std::int32_t value2, std::function<void(bool)> callback) {
  data[boardId1] = value1;
  data[boardId2] = value2;
  if (callback) callback(true);
}

void LeaderBoardMock::ShowLeaderBoard() {}
void LeaderBoardMock::ShowLeaderBoard(const std::string&, ILeaderBoardView&) {}
void LeaderBoardMock::ShowLeaderBoard(const std::string&, const std::string&, ILeaderBoardView2&) {}

void LeaderBoardMock::SubmitDailyRecord(const std::string&) {}
// Only the day changes; the status stays NoServer and does not pass through Loading.
void LeaderBoardMock::RequestDailyBoard(const std::string& day) { standing.day = day; }
const DailyStanding& LeaderBoardMock::DailyBoard() const { return standing; }
std::size_t LeaderBoardMock::PendingCount() const { return 0; }

}  // namespace services
