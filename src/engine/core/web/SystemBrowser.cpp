#include "engine/core/SystemBrowser.h"

#include "engine/core/web/WebLink.h"

namespace engine {

// The page knows at once whether its new tab opened, so no answer is ever left waiting.
bool SystemBrowser::Open(const std::string& url, Answer answered) {
  if (!WebLink::Open(url)) return false;
  if (answered) answered(true);
  return true;
}

void SystemBrowser::Poll() {}

std::size_t SystemBrowser::WaitingCount() { return 0; }

void SystemBrowser::DropAnswers() {}

}  // namespace engine
