#pragma once
#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

// The fonts that draw what DejaVu Sans Bold has no glyph for: the Chinese, Japanese and
// Korean characters of the catalogues, one font per language (numrise-cjk-LANG.otf, cut
// at build time to those characters), since a character Chinese and Japanese share is
// written differently in each. The language spoken comes first, so its own shape wins.
class FallbackFonts {
 public:
  static constexpr std::string_view kPrefix = "numrise-cjk-";

  // The fallback fonts in folder, in the order to ask them for a glyph while language is
  // spoken: its own first, then Japanese, Simplified Chinese and Korean.
  static std::vector<std::filesystem::path> Find(const std::filesystem::path& folder, std::string_view language);
  // Where the game's fonts are: the data folder's fonts/.
  static std::filesystem::path PackagedFolder();
};

}  // namespace engine
