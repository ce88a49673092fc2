#pragma once
#include <map>

#include "services/ILeaderBoardService.h"
#include "services/LeaderboardClient.h"

namespace services {

// The leaderboard of the game's own server (LeaderboardClient). Its boards rank daily
// games by their records; the numbered boards of the interface, which have no place on
// it, are kept on the device for the run, as the placeholder keeps them.
class LeaderBoardServer : public ILeaderBoardService {
 public:
  explicit LeaderBoardServer(LeaderboardClient& client);

  void ConnectService(std::function<void(bool)> callback) override;
  std::int32_t GetPlayerScore(const std::string& leaderBoardID, std::int32_t defaultValue) override;
  void SubmitPlayerScore(const std::string& leaderBoardID, std::int32_t value,
                         std::function<void(bool)> callback) override;
  void SubmitPlayerScore(const std::string& boardId1, std::int32_t value1, const std::string& boardId2,
                         std::int32_t value2, std::function<void(bool)> callback) override;
  void ShowLeaderBoard() override;
  void ShowLeaderBoard(const std::string& boardId, ILeaderBoardView& view) override;
  void ShowLeaderBoard(const std::string& boardId1, const std::string& boardId2, ILeaderBoardView2& view) override;
  void SubmitDailyRecord(const std::string& record) override;
  void RequestDailyBoard(const std::string& day) override;
  const DailyStanding& DailyBoard() const override;
  std::size_t PendingCount() const override;

 private:
  LeaderboardClient& client;
  std::map<std::string, std::int32_t> data;
};

}  // namespace services
