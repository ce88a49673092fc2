/*
 * Lists the font files that exist in a folder, the spoken language's own first and the others
 * after it in a fixed order.
 */
#include "engine/lang/FallbackFonts.h"

#include <string>
#include <system_error>

#include "engine/io/AssetFolder.h"

namespace engine {

std::vector<std::filesystem::path> FallbackFonts::Find(const std::filesystem::path& folder, std::string_view language) {
  std::vector<std::string_view> order = {"ja", "zh_CN", "ko"};
  for (std::size_t i = 0; i < order.size(); ++i) {
    // For "ko" the order becomes ko, ja, zh_CN; a language outside the list leaves it unchanged.
    if (order[i] == language) {
      order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
      order.insert(order.begin(), language);
      break;
    }
  }
  std::vector<std::filesystem::path> fonts;
  for (const std::string_view code : order) {
    const std::filesystem::path font = folder / (std::string(kPrefix) + std::string(code) + ".otf");
    // With an error code to fill, a failed check skips the font instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(font, error)) fonts.push_back(font);
  }
  return fonts;
}

std::filesystem::path FallbackFonts::PackagedFolder() { return AssetFolder::Data() / "fonts"; }

}  // namespace engine
