#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A float as text that reads back to the same float: the fewest significant digits that
// do, fixed or scientific, whichever is shorter (fixed on a tie), as std::to_chars writes
// it. Both builds write it with this same code (the browser's libc++ has no float
// to_chars), so that a value stored by one build is the same text as the other's.
std::string FloatText(float value);

// The float a whole text writes in the general form std::from_chars reads: an optional
// minus, digits with an optional point, an optional exponent; or inf, infinity, nan,
// nan(chars). No leading plus or white space, unlike strtof. Nothing for any other text,
// or for a value beyond a float's range.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace engine
