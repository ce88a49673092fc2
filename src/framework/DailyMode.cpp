/*
 * Holds the day in play in a single optional whose presence is itself the daily switch: Play fills
 * it, Stop and the reset handed to RunState empty it, and KeyOf reads it at each call.
 */
#include "framework/DailyMode.h"

#include "engine/time/Clock.h"
#include "framework/RunState.h"

namespace framework {
namespace {

std::optional<board::CalendarDay>& State() {
  static std::optional<board::CalendarDay> day;
  return day;
}

void Reset() { State().reset(); }

}  // namespace

void DailyMode::Play(const board::CalendarDay& day) {
  RunState::AddSingleton(&Reset);
  State() = day;
}

void DailyMode::Stop() { State().reset(); }

const std::optional<board::CalendarDay>& DailyMode::Day() { return State(); }

std::string DailyMode::KeyOf(std::string_view classicKey) {
  return IsOn() ? "Daily" + std::string(classicKey) : std::string(classicKey);
}

board::CalendarDay DailyMode::Today() {
  const std::tm local = engine::Clock::ToLocal(engine::Clock::Now());
  // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes year
  // 2024, month 1.
  return board::CalendarDay{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace framework
