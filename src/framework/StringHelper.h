#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

namespace framework {

// Number texts made once per distinct number, so labels that show scores and tile
// numbers do not build a new string every time they change.
class StringHelper {
 public:
  // The decimal text of number; the same string object every time for one number.
  static const std::string& GetNumber(std::int32_t number);
  static std::size_t CachedCount() { return s_MapNumber.size(); }

 private:
  static inline std::unordered_map<std::int32_t, std::string> s_MapNumber;
};

}  // namespace framework
