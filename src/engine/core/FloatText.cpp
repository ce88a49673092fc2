#include "engine/core/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

std::string ScientificText(std::uint64_t digits, int count, int exponent) {
  const std::string text = std::to_string(digits);
  std::string scientific = text.substr(0, 1);
  if (count > 1) scientific += "." + text.substr(1);
  return scientific + "e" + std::to_string(exponent);
}

// The digits and the exponent of the shortest scientific text that reads back to value,
// which is finite and above zero. %.Ne rounds correctly to the nearest N digits; beside a
// power of two the gap below is half the gap above, so those nearest digits may not read
// back while the next ones up or down do. Of the ones that read back, the nearest wins.
void ShortestDigits(float value, std::string& digits, int& exponent) {
  std::uint64_t lowest = 1;
  for (int count = 1; count <= 9; ++count, lowest *= 10) {
    char nearestText[32];
    std::snprintf(nearestText, sizeof nearestText, "%.*e", count - 1, static_cast<double>(value));
    const char* const e = std::strchr(nearestText, 'e');
    std::uint64_t nearest = 0;
    for (const char* p = nearestText; p < e; ++p)
      if (*p != '.') nearest = nearest * 10 + static_cast<std::uint64_t>(*p - '0');
    const int nearestExponent = std::atoi(e + 1);
    bool found = false;
    long double bestDistance = 0;
    for (const int step : {0, -1, 1}) {
      std::uint64_t candidate = nearest + static_cast<std::uint64_t>(step);
      int candidateExponent = nearestExponent;
      if (candidate == lowest * 10) {
        candidate = lowest;
        ++candidateExponent;
      } else if (candidate < lowest) {
        // Fewer digits: tried at the shorter length already.
        continue;
      }
      const std::string text = ScientificText(candidate, count, candidateExponent);
      if (std::strtof(text.c_str(), nullptr) != value) continue;
      const long double distance = std::fabs(std::strtold(text.c_str(), nullptr) - static_cast<long double>(value));
      if (found && distance >= bestDistance) continue;
      found = true;
      bestDistance = distance;
      digits = std::to_string(candidate);
      exponent = candidateExponent;
    }
    if (found) return;
  }
}

}  // namespace

std::string FloatText(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
  std::string digits;
  int exponent = 0;
  ShortestDigits(std::fabs(value), digits, exponent);
  const int count = static_cast<int>(digits.size());
  const std::string sign = std::signbit(value) ? "-" : "";
  std::string scientific = sign + digits[0];
  if (count > 1) scientific += "." + digits.substr(1);
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  scientific += exponentText;
  std::string fixed = sign;
  if (exponent >= count - 1) {
    // A whole number is written with all its digits, exact (as long as the shortest
    // digits padded with zeros): 268435488, not 268435500.
    char whole[48];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
    fixed += whole;
  } else if (exponent >= 0) {
    fixed += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
             digits.substr(static_cast<std::size_t>(exponent + 1));
  } else {
    fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::optional<float> ParseFloat(std::string_view text) {
  std::size_t at = 0;
  const auto more = [&] { return at < text.size(); };
  const auto digit = [&] { return more() && text[at] >= '0' && text[at] <= '9'; };
  const auto word = [&](std::string_view w) {
    if (text.size() - at < w.size()) return false;
    for (std::size_t i = 0; i < w.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(text[at + i])) != w[i]) return false;
    at += w.size();
    return true;
  };
  if (more() && text[at] == '-') ++at;
  if (word("infinity") || word("inf")) {
  } else if (word("nan")) {
    if (more() && text[at] == '(') {
      std::size_t close = at + 1;
      while (close < text.size() && (std::isalnum(static_cast<unsigned char>(text[close])) || text[close] == '_'))
        ++close;
      if (close < text.size() && text[close] == ')') at = close + 1;
    }
  } else {
    int digits = 0;
    for (; digit(); ++at) ++digits;
    if (more() && text[at] == '.') {
      for (++at; digit(); ++at) ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (more() && (text[at] == 'e' || text[at] == 'E')) {
      std::size_t exponentAt = at + 1;
      if (exponentAt < text.size() && (text[exponentAt] == '+' || text[exponentAt] == '-')) ++exponentAt;
      const std::size_t exponentStart = exponentAt;
      while (exponentAt < text.size() && text[exponentAt] >= '0' && text[exponentAt] <= '9') ++exponentAt;
      if (exponentAt > exponentStart) at = exponentAt;
    }
  }
  if (at != text.size()) return std::nullopt;
  const std::string whole(text);
  errno = 0;
  const float parsed = std::strtof(whole.c_str(), nullptr);
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0.0f)) return std::nullopt;
  return parsed;
}

}  // namespace engine
