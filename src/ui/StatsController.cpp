/*
 * Keeps the player's statistics and shows them on a panel. The stats are loaded at start, changed
 * by RecordGame on GAME_OVER or by CountDaily, and saved by Store, which also refills the panel
 * while it is open. Fill writes the figures and then lays out the bars, the score line and the
 * name. Renaming runs through a TextPrompt where there is one, otherwise through letters gathered
 * in Update, and both ways end in SubmitName.
 */
#include "ui/StatsController.h"

#include <algorithm>
#include <cstdio>

#include "board/Board.h"
#include "board/Game.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Input.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextPrompt.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/DailyMode.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/StringHelper.h"
#include "framework/Systems.h"
#include "services/LeaderboardClient.h"
#include "services/ServicesManager.h"
#include "ui/DailyResultController.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/ObjectSwitch.h"
#include "ui/ToastController.h"

namespace ui {
namespace {

void SetText(engine::TextLabel* label, std::int32_t value) {
  if (label) label->SetText(framework::StringHelper::GetNumber(value));
}

// Puts a dot of the given side with its centre at a point of the line's area.
void Place(engine::RectTransform* dot, engine::Vector2 centre, float side) {
  const engine::Vector2 half{side / 2.0f, side / 2.0f};
  dot->SetOffsets(centre - half, centre + half);
}

}  // namespace

void StatsController::LocateController() { framework::Controllers::Add<StatsController>(this); }

bool StatsController::IsActive() const { return gameObject()->activeSelf(); }

void StatsController::SetListenEvents(framework::EventController& controller, const framework::EventsList& events) {
  controller.ListenEvent(events.GAME_OVER, [this](framework::EventParam) { RecordGame(); });
}

void StatsController::BehaviourStart() {
  if (const persistence::IDataService* data = services::ServicesManager::DataSecure())
    m_Stats = persistence::PlayerStats::Load(*data);
}

void StatsController::Show() {
  Fill();
  ObjectSwitch::On(m_Panel);
}

void StatsController::Hide() {
  // Typing ends with the panel, so that KeyboardShortcuts is not left in its typing state.
  StopTyping();
  ObjectSwitch::Off(m_Panel);
}

// While a name is being typed, a second call submits it. Otherwise the name is asked for in a
// prompt, where no answer changes nothing, or typing starts on the panel. Without a login service
// there is nothing to rename.
void StatsController::Rename() {
  if (m_Typing) {
    SubmitName(m_Typed);
    return;
  }
  const services::ILoginService* login = services::ServicesManager::Login();
  if (!login) return;
  if (engine::TextPrompt* prompt = engine::TextPrompt::Current()) {
    if (const auto answer = prompt->Ask(engine::Tr(kRenameQuestion), login->GetUserName())) SubmitName(*answer);
    return;
  }
  // A new name from the first letter: the drawn one is rarely worth keeping a part of.
  m_Typing = true;
  m_Typed.clear();
  KeyboardShortcuts::SetTyping(true);
  FillName();
}

bool StatsController::SubmitName(const std::string& name) {
  services::ILoginService* login = services::ServicesManager::Login();
  if (!login) return false;
  const std::optional<std::string> cleaned = services::LeaderboardClient::CleanName(name);
  auto* toast = framework::Controllers::Get<ToastController>();
  if (!cleaned) {
    // Typing goes on, so that a name one letter too long is mended, not typed again.
    if (toast) toast->Show(engine::Tr(kNameRefused));
    return false;
  }
  StopTyping();
  login->SubmitName(*cleaned, nullptr);
  if (toast) toast->Show(engine::Tr(kNameKept));
  // StopTyping redraws the name only if typing was on, and did so before the name was submitted;
  // this call covers the prompt's path and shows the name the login service gives now.
  FillName();
  return true;
}

void StatsController::StopTyping() {
  if (!m_Typing) return;
  m_Typing = false;
  KeyboardShortcuts::SetTyping(false);
  FillName();
}

// Takes in one frame of typing. Letters are added before the keys are looked at, so a Backspace in
// the same frame removes the newest one. Enter and Escape end the frame's handling at once, and a
// panel closed by other means than Hide ends the typing here.
void StatsController::Update() {
  if (!m_Typing) return;
  if (!isShown()) {
    StopTyping();
    return;
  }
  bool changed = !engine::Input::textTyped().empty();
  m_Typed += engine::Input::textTyped();
  for (const std::string& key : engine::Input::keysDown()) {
    if (key == "Backspace" && !m_Typed.empty()) {
      // One character back, however many bytes it took.
      std::size_t end = m_Typed.size() - 1;
      while (end > 0 && (static_cast<unsigned char>(m_Typed[end]) & 0xC0) == 0x80) --end;
      m_Typed.resize(end);
      changed = true;
    }
    if (key == "Return" || key == "Keypad Enter") {
      SubmitName(m_Typed);
      return;
    }
    if (key == "Escape") {
      StopTyping();
      return;
    }
  }
  if (changed) FillName();
}

void StatsController::FillName() {
  const services::ILeaderBoardService* leaderBoard = services::ServicesManager::LeaderBoard();
  const services::ILoginService* login = services::ServicesManager::Login();
  // A name is only worth showing where everyone's board shows it.
  const bool shown =
      leaderBoard && login && leaderBoard->DailyBoard().status != services::DailyStanding::Status::NoServer;
  ObjectSwitch::Set(m_NameLine, shown);
  if (m_Card) {
    // With the name line hidden, the card gives up its room evenly at top and bottom: a height of
    // 600 with 80 for the name becomes 520, from -260 to 260 around the centre.
    const engine::Vector2 half{m_CardSize.x / 2.0f, (m_CardSize.y - (shown ? 0.0f : m_NameRoom)) / 2.0f};
    m_Card->SetOffsets(half * -1.0f, half);
  }
  if (!shown || !m_Name) return;
  // The caret says the name is being typed.
  m_Name->SetText(m_Typing ? m_Typed + "_" : login->GetUserName());
}

bool StatsController::isShown() const { return ObjectSwitch::IsOn(m_Panel); }

void StatsController::RecordGame() {
  m_Stats.AddGame(framework::Components::GameData.score, framework::Components::GameBoard.maxNumber);
  // The first finished daily game of its day keeps the streak; a later one is practice.
  const auto& day = framework::DailyMode::Day();
  // CountDaily is reached only in a daily game, and it changes the streak, so it must run before
  // Store for the save to include it.
  const bool counted = day && m_Stats.CountDaily(day->Text());
  Store();
  if (!day) return;
  // Everyone's board takes the day's first game, as the streak does; the server plays
  // its record again to rank it.
  if (counted) {
    // A game without a record text, or a run without a leaderboard service, skips the submission;
    // the streak and the result card do not depend on it.
    const std::optional<std::string> record = framework::Systems::Record().Text();
    services::ILeaderBoardService* leaderBoard = services::ServicesManager::LeaderBoard();
    if (record && leaderBoard) leaderBoard->SubmitDailyRecord(*record);
  }
  if (auto* result = framework::Controllers::Get<DailyResultController>())
    result->Show(counted, m_Stats.StreakOn(day->Text()));
}

bool StatsController::CountDaily(const std::string& day) {
  if (!m_Stats.CountDaily(day)) return false;
  Store();
  return true;
}

std::string StatsController::Today() {
  const std::tm local = engine::Clock::ToLocal(engine::Clock::Now());
  char text[40];
  // tm_year counts from 1900 and tm_mon from 0, so a tm_mon of 2 prints as 03. The remainder keeps
  // the year to four digits.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", (local.tm_year + 1900) % 10000, local.tm_mon + 1, local.tm_mday);
  return text;
}

void StatsController::Store() {
  // A save that fails is the store's to log; the stats stay in memory and go with the
  // next save.
  if (persistence::IDataService* data = services::ServicesManager::DataSecure()) m_Stats.Save(*data);
  if (isShown()) Fill();
}

// Charts and the empty notice take turns: with no games only the notice is on. FillName comes last
// and may also resize the card.
void StatsController::Fill() {
  SetText(m_Games, m_Stats.games);
  SetText(m_BestScore, m_Stats.bestScore);
  SetText(m_Average, m_Stats.Average());
  SetText(m_Streak, m_Stats.StreakOn(Today()));
  SetText(m_BestStreak, m_Stats.bestStreak);
  ObjectSwitch::Set(m_Charts, m_Stats.games > 0);
  ObjectSwitch::Set(m_Empty, m_Stats.games == 0);
  FillBars();
  FillLine();
  FillName();
}

void StatsController::FillBars() {
  // The highest tiles reached, lowest of them on the left.
  std::vector<std::pair<std::int32_t, std::int32_t>> tiles(m_Stats.topTiles.rbegin(), m_Stats.topTiles.rend());
  // The list is highest first at this point, so the cut drops the lowest tiles: 5 to 9 on three
  // bars leaves 9, 8, 7, which the reverse turns into 7, 8, 9.
  if (tiles.size() > m_Bars.size()) tiles.resize(m_Bars.size());
  std::reverse(tiles.begin(), tiles.end());
  // Starting at 1 keeps the division below from meeting zero.
  std::int32_t most = 1;
  for (const auto& tile : tiles) most = std::max(most, tile.second);
  // A bar keeps the height of its round ends, so that one game still shows.
  const float lowest = std::min(m_BarColumn.x * 0.4f, m_TrackHeight);
  // Centres the row of bars on x = 0: three tiles start at -1, giving centres at -1, 0 and 1
  // column widths.
  const float first = -static_cast<float>(tiles.size() - 1) / 2.0f;
  for (std::size_t i = 0; i < m_Bars.size(); ++i) {
    const Bar& bar = m_Bars[i];
    const bool used = i < tiles.size();
    ObjectSwitch::Set(bar.column->gameObject(), used);
    if (!used) continue;
    const engine::Vector2 centre{(first + static_cast<float>(i)) * m_BarColumn.x, m_BarsY};
    bar.column->SetOffsets(centre - m_BarColumn * 0.5f, centre + m_BarColumn * 0.5f);
    const float share = static_cast<float>(tiles[i].second) / static_cast<float>(most);
    // The fill grows from the bottom in proportion to the largest count: counts of 2 and 8 give a
    // quarter and the whole of the track, unless the quarter is below the lowest height.
    bar.fill->SetOffsets({0, 0}, {0, std::max(lowest, m_TrackHeight * share)});
    SetText(bar.tile, tiles[i].first);
    SetText(bar.count, tiles[i].second);
  }
}

// Draws the recent scores as a dotted line: a mark for each score and smaller dots between
// neighbours. Heights are relative to the best of these scores, so 100 and 400 stand at a quarter
// and at full height. Marks and dots beyond the data are switched off.
void StatsController::FillLine() {
  const std::vector<std::int32_t>& scores = m_Stats.recentScores;
  std::int32_t top = 1;
  for (const std::int32_t score : scores) top = std::max(top, score);
  const std::size_t count = scores.size();
  const auto pointOf = [&](std::size_t i) {
    // The first score sits at the left edge and the last at the right; a single score goes in the
    // middle, which also avoids dividing by zero.
    const float x = count > 1 ? m_LineArea.x * static_cast<float>(i) / static_cast<float>(count - 1) : m_LineArea.x / 2;
    return engine::Vector2{x, m_LineArea.y * static_cast<float>(scores[i]) / static_cast<float>(top)};
  };
  for (std::size_t i = 0; i < m_Marks.size(); ++i) {
    ObjectSwitch::Set(m_Marks[i]->gameObject(), i < count);
    if (i < count) Place(m_Marks[i], pointOf(i), m_MarkSide);
  }
  constexpr std::size_t kBetween = kLineSteps - 1;
  for (std::size_t i = 0; i < m_Steps.size(); ++i) {
    // Each stretch between two marks owns kBetween dots. If kLineSteps were 5, dot 6 would be in
    // stretch 1 at t = 3/5; t never reaches 0 or 1, so no dot is placed on a mark.
    const std::size_t segment = i / kBetween;
    const bool used = segment + 1 < count;
    ObjectSwitch::Set(m_Steps[i]->gameObject(), used);
    if (!used) continue;
    const float t = static_cast<float>(i % kBetween + 1) / static_cast<float>(kLineSteps);
    const engine::Vector2 from = pointOf(segment);
    const engine::Vector2 to = pointOf(segment + 1);
    Place(m_Steps[i], from + (to - from) * t, m_StepSide);
  }
}

}  // namespace ui
