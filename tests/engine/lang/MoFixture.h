#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lang_test {

// A compiled catalogue made in memory, laid out as msgfmt lays one out (header, the two
// tables sorted by original, then the strings), so a test can plant a fault where it wants.
// An original "singular\0plural" and a translation "form0\0form1" make a plural entry; a
// context goes before the original with "\x04".
inline std::string BuildMo(std::vector<std::pair<std::string, std::string>> entries, bool bigEndian = false) {
  std::sort(entries.begin(), entries.end());
  std::string out;
  const auto word = [&out, bigEndian](std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      const int shift = bigEndian ? 24 - 8 * i : 8 * i;
      out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
  };
  const auto count = static_cast<std::uint32_t>(entries.size());
  const std::uint32_t originals = 28;
  const std::uint32_t translations = originals + 8 * count;
  word(0x950412de);
  word(0);
  word(count);
  word(originals);
  word(translations);
  word(0);
  word(translations + 8 * count);
  std::uint32_t at = translations + 8 * count;
  std::string strings;
  const auto place = [&](const std::string& text) {
    word(static_cast<std::uint32_t>(text.size()));
    word(at);
    strings += text;
    strings.push_back('\0');
    at += static_cast<std::uint32_t>(text.size()) + 1;
  };
  for (const auto& entry : entries) place(entry.first);
  for (const auto& entry : entries) place(entry.second);
  return out + strings;
}

inline std::string Header(const std::string& pluralForms, const std::string& language) {
  return "Content-Type: text/plain; charset=UTF-8\nLanguage: " + language + "\nPlural-Forms: " + pluralForms + "\n";
}

}  // namespace lang_test
