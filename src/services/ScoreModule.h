#pragma once
#include "persistence/IDataService.h"
#include "services/ILeaderBoardService.h"
#include "services/IScoreService.h"

namespace services {

// Best scores kept in a data service under the board's id, and compared with the
// leaderboard's score for the same board. Stores are not flushed here: saving belongs to
// the caller.
class ScoreModule : public IScoreService {
 public:
  ScoreModule(persistence::IDataService& dataService, ILeaderBoardService& leaderBoardService);

  std::int32_t GetBestHighScore(const std::string& leaderBoardID) override;
  std::int32_t GetBestHighScore(const std::string& leaderBoardID, bool& isServerScore) override;
  std::int32_t GetBestLowScore(const std::string& leaderBoardID) override;
  std::int32_t GetBestLowScore(const std::string& leaderBoardID, bool& isServerScore) override;
  bool SetNewBestHighScore(std::int32_t score, const std::string& leaderBoardID) override;
  bool SetNewBestLowScore(std::int32_t score, const std::string& leaderBoardID) override;
  bool SubmitBestHighScore(const std::string& leaderBoardID, std::function<void(bool)> callback) override;
  bool SubmitBestLowScore(const std::string& leaderBoardID, std::function<void(bool)> callback) override;
  bool SubmitBestHighScore2(const std::string& boardId, const std::string& boardId2,
                            std::function<void(bool)> callback) override;

 private:
  std::int32_t LocalScore(const std::string& leaderBoardID) const;
  std::int32_t ServerScore(const std::string& leaderBoardID) const;

  persistence::IDataService& dataService;
  ILeaderBoardService& leaderBoardService;
};

}  // namespace services
