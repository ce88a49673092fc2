#pragma once
#include <string>

#include "board/CalendarDay.h"
#include "board/IsoWeek.h"

namespace server {

// The name a board is stored under: "d:2025-05-20" for a day, "w:2025-W21" for an ISO
// week, "all" for all time.
class LeaderboardKey {
 public:
  static LeaderboardKey Daily(const board::CalendarDay& day) { return LeaderboardKey("d:" + day.Text()); }
  static LeaderboardKey Weekly(const board::IsoWeek& week) { return LeaderboardKey("w:" + week.Text()); }
  static LeaderboardKey AllTime() { return LeaderboardKey("all"); }

  const std::string& text() const { return m_Text; }
  bool operator==(const LeaderboardKey&) const = default;

 private:
  explicit LeaderboardKey(std::string text) : m_Text(std::move(text)) {}

  std::string m_Text;
};

}  // namespace server
