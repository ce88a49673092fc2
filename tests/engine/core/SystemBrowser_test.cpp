#include "engine/core/SystemBrowser.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/loop/FrameLoop.h"
#include "support/FakeOpener.h"

namespace {

using Wall = std::chrono::steady_clock;

class SystemBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FrameLoop::ResetAll();
    engine::Application::SetOpenLinks(true);
  }
  void TearDown() override {
    engine::Application::SetOpenLinks(false);
    engine::FrameLoop::ResetAll();
  }

  // Opens the link and keeps a note of the answer.
  void Open(const std::string& url) {
    m_Answer.reset();
    ASSERT_TRUE(engine::Application::OpenURL(url, [this](bool opened) { m_Answer = opened; }));
  }

  // Frames as a resting window runs them, until done or seconds of wall time have passed.
  static bool FramesUntil(const std::function<bool()>& done, double seconds) {
    const Wall::time_point end =
        Wall::now() + std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double>(seconds));
    while (!done()) {
      if (Wall::now() > end) return false;
      engine::FrameLoop::Step(1.0f / 60.0f);
      usleep(2000);
    }
    return true;
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::optional<bool> m_Answer;
};

// The answer is the opener's exit status, read from the frames that follow the tap; the
// link reaches the opener as its one argument, untouched by any shell.
TEST_F(SystemBrowserTest, TheAnswerIsTheOpenersExitStatus) {
  struct Case {
    const char* what;
    const char* body;
    bool opened;
  };
  const Case cases[] = {
      {"a browser took the link", "exit 0", true},
      {"no browser: a non-zero status", "exit 3", false},
      {"the opener was killed", "kill -9 $$", false},
      {"a late failure", "sleep 0.3; exit 1", false},
  };
  const std::string url = "https://numrise.invalid/a b;$(touch x)'\"`id`";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testsupport::FakeOpener opener(std::string("printf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/args\"; ") +
                                         c.body);
    Open(url);
    EXPECT_FALSE(m_Answer.has_value()) << "the frame waited for the opener";
    EXPECT_FALSE(engine::FrameLoop::IsIdle()) << "the loop would rest with an answer due";
    ASSERT_TRUE(FramesUntil([this] { return m_Answer.has_value(); }, 10.0));
    EXPECT_EQ(*m_Answer, c.opened);
    EXPECT_EQ(engine::SystemBrowser::WaitingCount(), 0u);
    EXPECT_EQ(Read(opener.File("args")), "1\n" + url + "\n");
  }
}

// xdg-open may stay as long as the browser it started: past the time limit it has handed
// the link on, and it is still collected when it ends.
TEST_F(SystemBrowserTest, AnOpenerStillRunningAtTheLimitCountsAsABrowserAndIsReapedLater) {
  const testsupport::FakeOpener opener("echo $$ > \"$(dirname \"$0\")/pid\"; exec sleep 30");
  const Wall::time_point start = Wall::now();
  Open("https://numrise.invalid/store");
  ASSERT_TRUE(FramesUntil([this] { return m_Answer.has_value(); }, 10.0));
  EXPECT_TRUE(*m_Answer);
  EXPECT_GE(std::chrono::duration<double>(Wall::now() - start).count(), engine::SystemBrowser::kAnswerSeconds);
  EXPECT_TRUE(engine::FrameLoop::IsIdle()) << "nothing is due any more";

  const pid_t pid = std::atoi(Read(opener.File("pid")).c_str());
  ASSERT_GT(pid, 0);
  const bool wasRunning = kill(pid, 0) == 0;
  kill(pid, SIGTERM);
  EXPECT_TRUE(wasRunning) << "the opener had ended before the limit";
  // A finished child that nobody collects still answers kill(pid, 0).
  EXPECT_TRUE(FramesUntil([pid] { return kill(pid, 0) != 0 && errno == ESRCH; }, 5.0)) << "left as a zombie";
}

}  // namespace
