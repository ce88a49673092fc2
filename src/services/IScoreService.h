#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace services {

// The player's best scores per board, kept on the device and compared with the
// leaderboard. On a high-score board more is better, on a low-score board less; 0 means
// no score yet.
class IScoreService {
 public:
  virtual ~IScoreService() = default;

  virtual std::int32_t GetBestHighScore(const std::string& leaderBoardID) = 0;
  // isServerScore tells whether the leaderboard's score was better and has been kept.
  virtual std::int32_t GetBestHighScore(const std::string& leaderBoardID, bool& isServerScore) = 0;
  virtual std::int32_t GetBestLowScore(const std::string& leaderBoardID) = 0;
  virtual std::int32_t GetBestLowScore(const std::string& leaderBoardID, bool& isServerScore) = 0;
  // True when score is a new best and has been kept.
  virtual bool SetNewBestHighScore(std::int32_t score, const std::string& leaderBoardID) = 0;
  virtual bool SetNewBestLowScore(std::int32_t score, const std::string& leaderBoardID) = 0;
  // True when the local best was better than the leaderboard's and has been sent; the
  // callback then learns the outcome of the submission, else it is called with false.
  virtual bool SubmitBestHighScore(const std::string& leaderBoardID, std::function<void(bool)> callback) = 0;
  virtual bool SubmitBestLowScore(const std::string& leaderBoardID, std::function<void(bool)> callback) = 0;
  virtual bool SubmitBestHighScore2(const std::string& boardId, const std::string& boardId2,
                                    std::function<void(bool)> callback) = 0;
};

}  // namespace services
