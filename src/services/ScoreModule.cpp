/*
 * Weighs the device's score for a board against the leaderboard's, both where the highest wins and
 * where the lowest does. The getters of a best also write: a better server score is copied into
 * the data service. The SetNewBest methods go through them, so a new score has to beat both sides.
 * The Submit methods work the other way, sending the device's stored scores when there is an
 * improvement and otherwise calling back with false.
 */
#include "services/ScoreModule.h"

namespace services {
namespace {

void Refuse(const std::function<void(bool)>& callback) {
  if (callback) callback(false);
}

}  // namespace

ScoreModule::ScoreModule(persistence::IDataService& dataService, ILeaderBoardService& leaderBoardService)
    : dataService(dataService), leaderBoardService(leaderBoardService) {}

std::int32_t ScoreModule::LocalScore(const std::string& leaderBoardID) const {
  return dataService.GetInt(leaderBoardID, 0);
}

std::int32_t ScoreModule::ServerScore(const std::string& leaderBoardID) const {
  return leaderBoardService.GetPlayerScore(leaderBoardID, 0);
}

std::int32_t ScoreModule::GetBestHighScore(const std::string& leaderBoardID) {
  bool isServerScore = false;
  return GetBestHighScore(leaderBoardID, isServerScore);
}

std::int32_t ScoreModule::GetBestHighScore(const std::string& leaderBoardID, bool& isServerScore) {
  isServerScore = false;
  const std::int32_t local = LocalScore(leaderBoardID);
  const std::int32_t server = ServerScore(leaderBoardID);
  // A tie counts as local: 500 on both sides returns 500, leaves isServerScore false and writes
  // nothing.
  if (local < server) {
    dataService.SetInt(leaderBoardID, server);
    isServerScore = true;
    return server;
  }
  return local;
}

std::int32_t ScoreModule::GetBestLowScore(const std::string& leaderBoardID) {
  bool isServerScore = false;
  return GetBestLowScore(leaderBoardID, isServerScore);
}

// 0 is no score on either side, so a server score also wins over a device that has none
// yet (a fresh install of a player who already has a best time on the leaderboard).
std::int32_t ScoreModule::GetBestLowScore(const std::string& leaderBoardID, bool& isServerScore) {
  isServerScore = false;
  const std::int32_t local = LocalScore(leaderBoardID);
  const std::int32_t server = ServerScore(leaderBoardID);
  if (server > 0 && (local < 1 || server < local)) {
    dataService.SetInt(leaderBoardID, server);
    isServerScore = true;
    return server;
  }
  return local;
}

bool ScoreModule::SetNewBestHighScore(std::int32_t score, const std::string& leaderBoardID) {
  // This call may itself store the server's score: with 300 on the device and 800 on the server, a
  // new 500 is refused, but the device now holds 800.
  if (GetBestHighScore(leaderBoardID) >= score) return false;
  dataService.SetInt(leaderBoardID, score);
  return true;
}

bool ScoreModule::SetNewBestLowScore(std::int32_t score, const std::string& leaderBoardID) {
  // Anything below 1 would read back as no score, so it is never stored as a best.
  if (score < 1) return false;
  const std::int32_t best = GetBestLowScore(leaderBoardID);
  // With no best yet, any score from 1 up is taken; with a best of 90, another 90 is refused and
  // 89 is stored.
  if (best >= 1 && score >= best) return false;
  dataService.SetInt(leaderBoardID, score);
  return true;
}

bool ScoreModule::SubmitBestHighScore(const std::string& leaderBoardID, std::function<void(bool)> callback) {
  const std::int32_t local = LocalScore(leaderBoardID);
  // Compares the stored score directly, without copying the server's in; a tie sends nothing, and
  // neither does 0 against 0.
  if (ServerScore(leaderBoardID) >= local) {
    Refuse(callback);
    return false;
  }
  leaderBoardService.SubmitPlayerScore(leaderBoardID, local, std::move(callback));
  return true;
}

bool ScoreModule::SubmitBestHighScore2(const std::string& boardId, const std::string& boardId2,
                                       std::function<void(bool)> callback) {
  const std::int32_t local1 = LocalScore(boardId);
  const std::int32_t local2 = LocalScore(boardId2);
  // One improved board is enough to send both: 50 and 10 here against 40 and 10 there go out
  // together in a single call.
  if (ServerScore(boardId) >= local1 && ServerScore(boardId2) >= local2) {
    Refuse(callback);
    return false;
  }
  leaderBoardService.SubmitPlayerScore(boardId, local1, boardId2, local2, std::move(callback));
  return true;
}

bool ScoreModule::SubmitBestLowScore(const std::string& leaderBoardID, std::function<void(bool)> callback) {
  const std::int32_t local = LocalScore(leaderBoardID);
  const std::int32_t server = ServerScore(leaderBoardID);
  // The server's score counts only from 1 up: 75 against 0 is sent, 75 against 75 is not.
  if (local < 1 || (server >= 1 && local >= server)) {
    Refuse(callback);
    return false;
  }
  leaderBoardService.SubmitPlayerScore(leaderBoardID, local, std::move(callback));
  return true;
}

}  // namespace services
