#include "engine/core/Application.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "engine/core/Debug.h"
#include "support/TempFolder.h"

namespace {

int LinesWith(const std::string& text) {
  int n = 0;
  for (const auto& line : engine::Debug::History())
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

// Links are opened by running xdg-open directly, never through a shell; a link of another
// scheme is refused, and a desktop without a browser says so in one line.
TEST(ApplicationTest, OpenURLRefusesOtherSchemesAndSaysWhenThereIsNoBrowser) {
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  testsupport::TempFolder empty;
  engine::Debug::ClearHistory();
  engine::Application::SetOpenLinks(true);
  setenv("PATH", empty.Path().c_str(), 1);

  EXPECT_FALSE(engine::Application::OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(engine::Application::OpenURL("https://numrise.invalid/a b;$(touch x)"));
  EXPECT_EQ(engine::Application::lastOpenedURL(), "https://numrise.invalid/a b;$(touch x)");

  setenv("PATH", oldPath.c_str(), 1);
  engine::Application::SetOpenLinks(false);
  EXPECT_EQ(LinesWith("not http(s)"), 1);
  EXPECT_EQ(LinesWith("No browser to open"), 1);
}

}  // namespace
