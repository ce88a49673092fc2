/*
 * Builds the player's section from two services: the login service gives the identity, the
 * leaderboard service the count of pending items and the daily standing. Both are read as they
 * stand when the dump is built, and the helpers above Build turn the status and the board entries
 * into JSON.
 */
#include "app/automation/PlayerStateSection.h"

#include "app/automation/StateDump.h"
#include "services/ServicesManager.h"

namespace app {
namespace {

const char* StatusName(services::DailyStanding::Status status) {
  switch (status) {
    case services::DailyStanding::Status::NoServer:
      return "noServer";
    case services::DailyStanding::Status::Idle:
      return "idle";
    case services::DailyStanding::Status::Loading:
      return "loading";
    case services::DailyStanding::Status::Ready:
      return "ready";
    case services::DailyStanding::Status::Offline:
      return "offline";
  }
  // Reached only by a value outside the cases above; the text is then empty, which differs from
  // all the named states.
  return "";
}

engine::Json EntryJson(const board::LeaderboardEntry& entry) {
  return {{"rank", entry.rank}, {"name", entry.name}, {"score", entry.score}, {"topTile", entry.topTile}};
}

}  // namespace

void PlayerStateSection::Add() { StateDump::AddSection("player", Build); }

engine::Json PlayerStateSection::Build() {
  const services::ILoginService* login = services::ServicesManager::Login();
  const services::ILeaderBoardService* leaderBoard = services::ServicesManager::LeaderBoard();
  // Both services are needed, so one missing makes the whole section null rather than half filled.
  if (!login || !leaderBoard) return nullptr;
  engine::Json section = engine::Json::object();
  section["id"] = login->GetUserId();
  section["name"] = login->GetUserName();
  section["registered"] = login->IsLoggedIn();
  section["pending"] = leaderBoard->PendingCount();
  const services::DailyStanding& standing = leaderBoard->DailyBoard();
  engine::Json top = engine::Json::array();
  for (const auto& entry : standing.top) top.push_back(EntryJson(entry));
  // The status tells how to read the rest: an empty "top" alone doesn't show whether the board is
  // still loading or has no entries.
  section["today"] = {{"status", StatusName(standing.status)},
                      {"day", standing.day},
                      {"top", std::move(top)},
                      {"own", standing.own ? EntryJson(*standing.own) : engine::Json(nullptr)}};
  return section;
}

}  // namespace app
