/*
 * Loads a text script into a list of checked lines and plays it from the front. LoadText looks up
 * each command in a table shared by all runners, so Define has to come first. BeforeFrame then
 * runs the current line once per call and uses its outcome to stay, move on or stop the program.
 */
#include "app/automation/ScriptRunner.h"

#include <cstdio>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/io/TextFile.h"

namespace app {

std::map<std::string, ScriptCommand>& ScriptRunner::Commands() {
  // Built on first use, so Define works however early it is called.
  static std::map<std::string, ScriptCommand> commands;
  return commands;
}

ScriptRunner::ScriptRunner() = default;

void ScriptRunner::Define(const std::string& name, ScriptCommand command) { Commands()[name] = std::move(command); }

std::optional<std::string> ScriptRunner::LoadFile(const std::string& path) {
  std::string error;
  const auto text = engine::TextFile::Read(path, error);
  if (!text) return "the script " + error;
  return LoadText(*text);
}

std::optional<std::string> ScriptRunner::LoadText(const std::string& text) {
  m_Lines.clear();
  m_Next = 0;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // getline removes only the newline, so text with Windows line ends would leave a carriage
    // return behind.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::istringstream words(raw);
    Line line;
    line.number = number;
    // A # marks a comment only at the start of the first word; later in the line it is part of an
    // argument.
    if (!(words >> line.name) || line.name[0] == '#') continue;
    for (std::string w; words >> w;) line.args.push_back(w);
    const auto where = "script line " + std::to_string(number) + ": ";
    const auto found = Commands().find(line.name);
    if (found == Commands().end()) return where + "unknown command \"" + line.name + "\"";
    const ScriptCommand& cmd = found->second;
    const int n = static_cast<int>(line.args.size());
    if (n < cmd.minArgs || n > cmd.maxArgs)
      return where + "\"" + line.name + "\" takes " +
             (cmd.minArgs == cmd.maxArgs ? std::to_string(cmd.minArgs)
                                         : std::to_string(cmd.minArgs) + " to " + std::to_string(cmd.maxArgs)) +
             " argument(s), not " + std::to_string(n);
    if (cmd.check)
      if (auto bad = cmd.check(line.args)) return where + *bad;
    m_Lines.push_back(std::move(line));
  }
  return std::nullopt;
}

void ScriptRunner::BeforeFrame() {
  if (finished() || m_Failure) return;
  const Line& line = m_Lines[m_Next];
  // The name was found at load and the table never loses entries, so at() finds it.
  const ScriptCommand& cmd = Commands().at(line.name);
  const ScriptCommand::Outcome out = cmd.run(line.args, m_FramesOnLine);
  switch (out.kind) {
    case ScriptCommand::Outcome::Kind::Again:
      ++m_FramesOnLine;
      return;
    case ScriptCommand::Outcome::Kind::Fail:
      std::fprintf(stderr, "numrise: script line %d: %s\n", line.number, out.message.c_str());
      // Besides giving the exit code, this stops further lines from running in frames that still
      // come before the program ends.
      m_Failure = out.exitCode;
      engine::Application::Quit();
      return;
    case ScriptCommand::Outcome::Kind::Done:
      // The next line must start its own count at 0, or a wait would begin with the frames of the
      // one before.
      m_FramesOnLine = 0;
      ++m_Next;
      return;
  }
}

}  // namespace app
