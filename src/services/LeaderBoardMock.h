#pragma once
#include <map>

#include "services/ILeaderBoardService.h"

namespace services {

// A leaderboard kept in memory for this run only; every call succeeds at once.
class LeaderBoardMock : public ILeaderBoardService {
 public:
  void ConnectService(std::function<void(bool)> callback) override;
  std::int32_t GetPlayerScore(const std::string& leaderBoardID, std::int32_t defaultValue) override;
  void SubmitPlayerScore(const std::string& leaderBoardID, std::int32_t value,
                         std::function<void(bool)> callback) override;
  void SubmitPlayerScore(const std::string& boardId1, std::int32_t value1, const std::string& boardId2,
                         std::int32_t value2, std::function<void(bool)> callback) override;
  void ShowLeaderBoard() override;
  void ShowLeaderBoard(const std::string& boardId, ILeaderBoardView& view) override;
  void ShowLeaderBoard(const std::string& boardId1, const std::string& boardId2, ILeaderBoardView2& view) override;
  // No server to send to or ask: a daily record is dropped, and everyone's board says
  // there is no server.
  void SubmitDailyRecord(const std::string& record) override;
  void RequestDailyBoard(const std::string& day) override;
  const DailyStanding& DailyBoard() const override;
  std::size_t PendingCount() const override;

 private:
  // The score submitted last on each board.
  std::map<std::string, std::int32_t> data;
  DailyStanding standing{DailyStanding::Status::NoServer, {}, {}, {}};
};

}  // namespace services
