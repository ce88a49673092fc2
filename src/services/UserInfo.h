#pragma once
#include <string>

namespace services {

// A player as a social network knows them.
struct UserInfo {
  std::string fb_id;
  std::string name;

  bool operator==(const UserInfo&) const = default;
};

}  // namespace services
