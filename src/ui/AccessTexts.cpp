#include "ui/AccessTexts.h"

namespace ui {

std::string AccessTexts::Fill(std::string_view text,
                              std::initializer_list<std::pair<std::string_view, std::int32_t>> numbers) {
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('{', at);
    const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos) break;
    out.append(text.substr(at, open - at));
    const std::string_view name = text.substr(open + 1, close - open - 1);
    bool filled = false;
    for (const auto& [place, number] : numbers) {
      if (place != name) continue;
      out += std::to_string(number);
      filled = true;
      break;
    }
    if (!filled) out.append(text.substr(open, close - open + 1));
    at = close + 1;
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace ui
