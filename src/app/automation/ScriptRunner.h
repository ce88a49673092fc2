#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/automation/ScriptCommand.h"

namespace app {

// Plays an input script, one command a line, one line per frame unless it waits. Every
// line is checked when the script is loaded, so a bad script stops the program before its
// first frame. Game layers add their own commands with Define.
class ScriptRunner {
 public:
  struct Line {
    int number = 0;
    std::string name;
    ScriptCommand::Args args;
  };

  ScriptRunner();
  // Adds (or replaces) a command for every runner made afterwards.
  static void Define(const std::string& name, ScriptCommand command);

  // Nothing on success, else a message naming the line.
  std::optional<std::string> LoadFile(const std::string& path);
  std::optional<std::string> LoadText(const std::string& text);

  // Runs the line whose turn it is (called before each frame's steps).
  void BeforeFrame();
  bool finished() const { return m_Next >= m_Lines.size(); }
  // Set when a line failed while running: the program quits with this code.
  std::optional<int> failure() const { return m_Failure; }

 private:
  static std::map<std::string, ScriptCommand>& Commands();

  std::vector<Line> m_Lines;
  std::size_t m_Next = 0;
  int m_FramesOnLine = 0;
  std::optional<int> m_Failure;
};

}  // namespace app
