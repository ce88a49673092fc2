#pragma once
#include <string>

namespace engine {

// Opens a link from the page: in a new tab, with no way back to the game's page
// (noopener, noreferrer).
class WebLink {
 public:
  // False when the browser blocked the new tab.
  static bool Open(const std::string& url);
};

}  // namespace engine
