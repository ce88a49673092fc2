/*
 * Looks the number up and stores its text on a miss; unordered_map references stay valid through
 * later inserts.
 */
#include "framework/StringHelper.h"

namespace framework {

const std::string& StringHelper::GetNumber(std::int32_t number) {
  const auto found = s_MapNumber.find(number);
  if (found != s_MapNumber.end()) return found->second;
  return s_MapNumber.emplace(number, std::to_string(number)).first->second;
}

}  // namespace framework
