/*
 * Checks how scripts are loaded and run, and how the command line is parsed. Loading refuses a bad
 * line or an unsuitable file with a message and runs nothing; running takes one command per frame
 * through BeforeFrame, and ends by finishing, quitting or failing. The runner tests define only
 * the basic commands, so no game scene is needed. The command-line test is a table of accepted and
 * refused arguments.
 */
#include "app/automation/ScriptRunner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "app/automation/BasicScriptCommands.h"
#include "engine/core/Application.h"
#include "engine/io/TextFile.h"
#include "engine/loop/FrameLoop.h"
#include "framework/RunState.h"
#include "support/TempFolder.h"

namespace {

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::RunState::Reset();
    // The basic commands get a locator that finds no button, so every press in these tests has
    // nothing to press; the test of a failing press relies on it.
    app::BasicScriptCommands::Define([](const std::string&) { return std::nullopt; });
  }
  void TearDown() override { framework::RunState::Reset(); }
};

TEST_F(ScriptRunnerTest, BadLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* script;
    const char* expected;
  } cases[] = {
      {"tap 1 2\nfly 3\n", "script line 2: unknown command \"fly\""},
      {"# comment\n\ntap 1\n", "script line 3: \"tap\" takes 2 argument(s), not 1"},
      {"wait -4\n", "script line 1: wait needs a number of frames, 0 or more"},
      {"tap a b\n", "script line 1: tap needs two numbers"},
      {"quit now\n", "script line 1: \"quit\" takes 0 argument(s), not 1"},
      // A point no window has: refused before the first frame, not fed to the input path.
      {"wait 1\ntap nan 5\n", "script line 2: tap needs two numbers: X Y in window pixels, within a 32-bit integer"},
      {"tap 5 -inf\n", "script line 1: tap needs two numbers"},
      {"tap 2147483648 0\n", "script line 1: tap needs two numbers"},
      {"tap 0 -2147483649\n", "script line 1: tap needs two numbers"},
      {"tap 1e30 0\n", "script line 1: tap needs two numbers"},
      // A key the game does not know would press nothing, silently.
      {"key Tab\n", "script line 1: key knows Escape, M, U, B, Return, Left, Right, Up, Down, Space, not \"Tab\""},
      {"wait 2\nkey escape\n", "script line 2: key knows"},
  };
  for (const auto& c : cases) {
    app::ScriptRunner runner;
    const auto error = runner.LoadText(c.script);
    ASSERT_TRUE(error.has_value()) << c.script;
    EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
  }
  app::ScriptRunner edges;
  // Both ends of the 32-bit range are accepted, while the table above refuses the values one past
  // them. Fractions and exponents are fine within the range: 1e3 is 1000.
  EXPECT_EQ(edges.LoadText("tap 2147483647 -2147483648\ntap 0.5 1e3\nkey Escape\nkey M\nkey U\nkey B\nkey Return\n"),
            std::nullopt);
}

TEST_F(ScriptRunnerTest, OnlyARegularFileOfAtMost16MiBIsReadAsAScript) {
  testsupport::TempFolder folder;
  // Exactly the limit, and one byte over it.
  const std::string limit = "# " + std::string(engine::TextFile::kMaxBytes - 10, 'x') + "\nwait 1\n";
  // The sizes add up to the limit: 2 bytes for "# ", kMaxBytes - 10 for the filler and 8 for the
  // line break, "wait 1" and its line break.
  std::ofstream(folder / "limit.txt", std::ios::binary) << limit;
  std::ofstream(folder / "over.txt", std::ios::binary) << limit << "\n";
  std::ofstream(folder / "plain.txt", std::ios::binary) << "wait 1\n";
  // A link is judged by the file it leads to, so this one is read like plain.txt.
  std::filesystem::create_symlink(folder / "plain.txt", folder / "link.txt");
  // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
  // loader that opened it the plain way would hang this test.
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    // Empty when the file is read.
    const char* refusal;
  } cases[] = {
      {(folder / "plain.txt").string(), ""},
      {(folder / "link.txt").string(), ""},
      {(folder / "limit.txt").string(), ""},
      {(folder / "over.txt").string(), "larger than 16 MiB"},
      {folder.Path().string(), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {(folder / "pipe").string(), "not a regular file"},
      {(folder / "missing.txt").string(), "cannot open the file"},
  };
  for (const Case& c : cases) {
    app::ScriptRunner runner;
    const auto error = runner.LoadFile(c.path);
    if (*c.refusal == '\0') {
      // The message reads *error only when the check fails, which is when there is an error to
      // read.
      EXPECT_FALSE(error.has_value()) << c.path << ": " << *error;
      // A loaded script still has its wait line to run; finished would mean that nothing was read
      // from the file.
      EXPECT_FALSE(runner.finished()) << c.path;
    } else {
      ASSERT_TRUE(error.has_value()) << c.path;
      // Refusals are compared whole, so the message must name the path exactly as it was given.
      EXPECT_EQ(*error, "the script " + c.path + ": " + c.refusal);
    }
  }
}

TEST_F(ScriptRunnerTest, OneLinePerFrameAndWaitsHoldTheirFrames) {
  app::ScriptRunner runner;
  // The first line ends in CR LF, which must not become part of the argument 3. The comment line
  // costs no frame, so quit runs straight after the wait.
  ASSERT_FALSE(runner.LoadText("wait 3\r\n# skipped\nquit\n").has_value());
  int frames = 0;
  while (!engine::Application::isQuitting() && frames < 20) {
    runner.BeforeFrame();
    engine::FrameLoop::Step();
    ++frames;
  }
  EXPECT_EQ(frames, 4) << "three frames of waiting, then quit on the fourth";
  EXPECT_TRUE(runner.finished());
}

TEST_F(ScriptRunnerTest, APressWithNoButtonFailsWhileRunning) {
  app::ScriptRunner runner;
  ASSERT_FALSE(runner.LoadText("press UI_PAUSE\n").has_value());
  // No frame is stepped: the press fails inside BeforeFrame, which also sets the quit flag.
  runner.BeforeFrame();
  ASSERT_TRUE(runner.failure().has_value());
  EXPECT_EQ(*runner.failure(), 3);
  EXPECT_TRUE(engine::Application::isQuitting());
}

TEST(CommandLineTest, OptionsAndTheirErrors) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  } cases[] = {
      {{"--headless", "--frames", "10", "--window", "1280x720", "--seed", "7"}, true},
      {{"--frames", "0"}, false},
      {{"--frames"}, false},
      {{"--window", "12x900"}, false},
      {{"--window", "8192x8192"}, true},
      {{"--window", "8193x600"}, false},
      {{"--window", "600x16384"}, false},
      {{"--window", "540by960"}, false},
      {{"--art", "old"}, true},
      {{"--art", "blue"}, false},
      {{"--platform", "android", "--editor"}, true},
      {{"--assets", "/tmp/designer"}, true},
      {{"--assets"}, false},
      {{"--assets", ""}, false},
      {{"--unknown"}, false},
  };
  // The window cases mark the upper bound: 8192 is accepted on both sides, while 8193 is refused
  // as a width and 16384 as a height.
  for (const auto& c : cases) {
    // Fresh options for each case keep values parsed from one case out of the next.
    app::CommandLine options;
    EXPECT_EQ(!app::CommandLine::Parse(c.args, options).has_value(), c.ok) << c.args[0];
  }
  app::CommandLine options;
  // An empty result means success, as in the table, where ok is the negation of has_value.
  ASSERT_FALSE(app::CommandLine::Parse({"--window", "1280x720", "--seed", "7"}, options));
  EXPECT_EQ(options.width, 1280);
  EXPECT_EQ(options.height, 720);
  EXPECT_EQ(options.seed, 7u);
}

}  // namespace
