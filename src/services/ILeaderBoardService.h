#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "services/DailyStanding.h"
#include "services/ILeaderBoardView.h"
#include "services/ILeaderBoardView2.h"

namespace services {

// The players' scores on named boards, as a leaderboard server keeps them.
class ILeaderBoardService {
 public:
  virtual ~ILeaderBoardService() = default;

  virtual void ConnectService(std::function<void(bool)> callback) = 0;
  virtual std::int32_t GetPlayerScore(const std::string& leaderBoardID, std::int32_t defaultValue) = 0;
  virtual void SubmitPlayerScore(const std::string& leaderBoardID, std::int32_t value,
                                 std::function<void(bool)> callback) = 0;
  // Both boards in one submission; the callback runs once.
  virtual void SubmitPlayerScore(const std::string& boardId1, std::int32_t value1, const std::string& boardId2,
                                 std::int32_t value2, std::function<void(bool)> callback) = 0;
  virtual void ShowLeaderBoard() = 0;
  virtual void ShowLeaderBoard(const std::string& boardId, ILeaderBoardView& view) = 0;
  virtual void ShowLeaderBoard(const std::string& boardId1, const std::string& boardId2, ILeaderBoardView2& view) = 0;

  // The daily boards rank records, not numbers: a counted daily game's record is sent
  // to be played again, kept until the server has it.
  virtual void SubmitDailyRecord(const std::string& record) = 0;
  // Asks for everyone's board of a day ("YYYY-MM-DD"); what is known of it is in
  // DailyBoard, which goes from Loading to Ready or Offline.
  virtual void RequestDailyBoard(const std::string& day) = 0;
  virtual const DailyStanding& DailyBoard() const = 0;
  // Daily games waiting to be sent.
  virtual std::size_t PendingCount() const = 0;
};

}  // namespace services
