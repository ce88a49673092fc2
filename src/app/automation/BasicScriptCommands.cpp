#include "app/automation/BasicScriptCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "app/automation/ButtonPresser.h"
#include "app/automation/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/FloatText.h"
#include "engine/core/Lifecycle.h"
#include "engine/net/WebRequests.h"
#include "engine/ui/Input.h"
#include "ui/BoardFocus.h"
#include "ui/KeyboardShortcuts.h"

namespace app {
namespace {

using Outcome = ScriptCommand::Outcome;
using Args = ScriptCommand::Args;

// A window pixel: a finite number within a 32-bit integer. "nan", "inf" or 1e30 would
// reach the input path as a point on no screen. A whole number is held to the int32
// range exactly; any other to the float just past it (2^31).
bool ToPixel(const std::string& s, float& out) {
  const char* end = s.data() + s.size();
  long long whole = 0;
  if (auto [p, ec] = std::from_chars(s.data(), end, whole); ec == std::errc() && p == end) {
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
      return false;
    out = static_cast<float>(whole);
    return true;
  }
  constexpr float kPastInt32 = 2147483648.0f;
  const std::optional<float> value = engine::ParseFloat(s);
  if (!value || !std::isfinite(*value) || *value >= kPastInt32 || *value < -kPastInt32) return false;
  out = *value;
  return true;
}

// "Escape, M, U, B, Return": the names a script line can carry (a word each).
// The key a script names: a backend's name, or "space" for the space bar.
std::string KeyName(const std::string& written) { return written == "space" ? "Space" : written; }

bool IsKnownKey(std::string_view name) {
  for (const auto* names : {&ui::KeyboardShortcuts::KeyNames(), &ui::BoardFocus::KeyNames()})
    if (std::find(names->begin(), names->end(), name) != names->end()) return true;
  return false;
}

std::string KeyList() {
  std::string list;
  for (const auto* names : {&ui::KeyboardShortcuts::KeyNames(), &ui::BoardFocus::KeyNames()}) {
    for (const std::string_view name : *names) {
      if (name.find(' ') != std::string_view::npos) continue;
      if (!list.empty()) list += ", ";
      list += name;
    }
  }
  return list;
}

bool ToInt(const std::string& s, int& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// Frames without a request that end wait-web, and the frames it waits at most (at least
// 20 s of requests at the window's pace, however fast the headless frames run).
constexpr int kQuietFrames = 5;
constexpr int kWaitWebFrames = 60000;

}  // namespace

void BasicScriptCommands::Define(Screenshot screenshot) {
  ScriptRunner::Define("tap", {2, 2,
                               [](const Args& a) -> std::optional<std::string> {
                                 float x, y;
                                 if (!ToPixel(a[0], x) || !ToPixel(a[1], y))
                                   return "tap needs two numbers: X Y in window pixels, within a 32-bit integer";
                                 return std::nullopt;
                               },
                               [](const Args& a, int) {
                                 float x = 0, y = 0;
                                 ToPixel(a[0], x);
                                 ToPixel(a[1], y);
                                 engine::Input::OnPointer(x, y, true, false);
                                 engine::Input::OnPointer(x, y, false, false);
                                 return Outcome::Done();
                               }});
  ScriptRunner::Define("wait", {1, 1,
                                [](const Args& a) -> std::optional<std::string> {
                                  int n;
                                  if (!ToInt(a[0], n) || n < 0) return "wait needs a number of frames, 0 or more";
                                  return std::nullopt;
                                },
                                [](const Args& a, int soFar) {
                                  int n = 0;
                                  ToInt(a[0], n);
                                  return soFar + 1 < n ? Outcome::Again() : Outcome::Done();
                                }});
  ScriptRunner::Define("press", {1, 1, nullptr, [](const Args& a, int) {
                                   std::string why;
                                   if (!ButtonPresser::Press(a[0], why)) return Outcome::Fail(3, why);
                                   return Outcome::Done();
                                 }});
  // The keys by the names the backends give them; "space" is the space bar, as "Space".
  ScriptRunner::Define("key", {1, 1,
                               [](const Args& a) -> std::optional<std::string> {
                                 if (!IsKnownKey(KeyName(a[0])))
                                   return "key knows " + KeyList() + ", not \"" + a[0] + "\"";
                                 return std::nullopt;
                               },
                               [](const Args& a, int) {
                                 engine::Input::OnKey(KeyName(a[0]));
                                 return Outcome::Done();
                               }});
  // The answers of the web services: until no request has run for a few frames in a row
  // (one answer may start the next request a frame later).
  ScriptRunner::Define("wait-web", {0, 0, nullptr, [](const Args&, int soFar) {
                                      static int quiet = 0;
                                      if (soFar == 0) quiet = 0;
                                      quiet = engine::WebRequests::RunningCount() == 0 ? quiet + 1 : 0;
                                      if (quiet >= kQuietFrames) return Outcome::Done();
                                      if (soFar + 1 >= kWaitWebFrames)
                                        return Outcome::Fail(3, "web requests still ran after " +
                                                                    std::to_string(kWaitWebFrames) + " frames");
                                      return Outcome::Again();
                                    }});
  // Text as a keyboard types it, the words joined by single spaces.
  ScriptRunner::Define("type", {1, 16, nullptr, [](const Args& a, int) {
                                  std::string text;
                                  for (const std::string& word : a) text += (text.empty() ? "" : " ") + word;
                                  engine::Input::OnText(text);
                                  return Outcome::Done();
                                }});
  ScriptRunner::Define("pause", {0, 0, nullptr, [](const Args&, int) {
                                   engine::Lifecycle::SendApplicationPause(true);
                                   return Outcome::Done();
                                 }});
  ScriptRunner::Define("resume", {0, 0, nullptr, [](const Args&, int) {
                                    engine::Lifecycle::SendApplicationPause(false);
                                    return Outcome::Done();
                                  }});
  ScriptRunner::Define("screenshot", {1, 1, nullptr, [screenshot](const Args& a, int) {
                                        if (auto bad = screenshot(a[0])) return Outcome::Fail(3, *bad);
                                        return Outcome::Done();
                                      }});
  ScriptRunner::Define("quit", {0, 0, nullptr, [](const Args&, int) {
                                  engine::Application::Quit();
                                  return Outcome::Done();
                                }});
}

}  // namespace app
