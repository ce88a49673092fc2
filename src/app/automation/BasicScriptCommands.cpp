#include "app/automation/BasicScriptCommands.h"

#include <charconv>

#include "app/automation/ButtonPresser.h"
#include "app/automation/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Lifecycle.h"
#include "engine/ui/Input.h"

namespace app {
namespace {

using Outcome = ScriptCommand::Outcome;
using Args = ScriptCommand::Args;

bool ToFloat(const std::string& s, float& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

bool ToInt(const std::string& s, int& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

void BasicScriptCommands::Define(Screenshot screenshot) {
  ScriptRunner::Define("tap", {2, 2,
                               [](const Args& a) -> std::optional<std::string> {
                                 float x, y;
                                 if (!ToFloat(a[0], x) || !ToFloat(a[1], y))
                                   return "tap needs two numbers: X Y in window pixels";
                                 return std::nullopt;
                               },
                               [](const Args& a, int) {
                                 float x = 0, y = 0;
                                 ToFloat(a[0], x);
                                 ToFloat(a[1], y);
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
  ScriptRunner::Define("key", {1, 1, nullptr, [](const Args& a, int) {
                                 engine::Input::OnKey(a[0] == "space" ? "Space" : a[0]);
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
