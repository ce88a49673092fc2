#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Which redirects a web request follows. An answer may send the game elsewhere only on
// the same host (same name and port; http to https on the default ports counts as the
// same host) and never from https to plain http, so that a hostile or broken server
// cannot point the game at another machine or strip its encryption.
class WebRedirect {
 public:
  static constexpr int kMaxHops = 5;

  // Why the redirect from one absolute address to another is refused; nothing when it is
  // followed.
  static std::optional<std::string> Refusal(std::string_view from, std::string_view to);
};

}  // namespace engine
