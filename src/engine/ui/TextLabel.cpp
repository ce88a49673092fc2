#include "engine/ui/TextLabel.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {
namespace {

bool g_LargeText = false;

bool ParseHexColor(const std::string& hex, Color& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  unsigned value = 0;
  for (char c : hex) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    value = value * 16 +
            static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
  }
  if (hex.size() == 6) {
    out = Color::FromRgb(value);
  } else {
    out = Color::FromRgb(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
  }
  return true;
}

}  // namespace

float TextLabel::fontSize() const {
  if (!g_LargeText || !gameObject() || !gameObject()->GetComponent<RectTransform>()) return m_FontSize;
  return m_FontSize * kLargeTextStep;
}

void TextLabel::SetLargeText(bool large) { g_LargeText = large; }

bool TextLabel::largeText() { return g_LargeText; }

void TextLabel::SetText(const std::string& text) {
  if (text == m_Text && !m_Lines.empty()) return;
  m_Text = text;
  // Plain one-line text (a tile's number, a score) reuses the line and run it already has,
  // so changing it allocates nothing.
  if (text.find_first_of("<\n") == std::string::npos) {
    m_Lines.resize(1);
    auto& runs = m_Lines.front().runs;
    if (text.empty()) {
      runs.clear();
      return;
    }
    runs.resize(1);
    runs.front().text.assign(text);
    runs.front().coloured = false;
    return;
  }
  m_Lines = ParseMarkup(text);
}

std::string TextLabel::plainText() const {
  std::string out;
  for (std::size_t i = 0; i < m_Lines.size(); ++i) {
    if (i) out += '\n';
    for (const Run& r : m_Lines[i].runs) out += r.text;
  }
  return out;
}

std::vector<TextLabel::Line> TextLabel::ParseMarkup(const std::string& text) {
  std::vector<Line> lines(1);
  std::vector<Color> stack;
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    Run run;
    run.text = current;
    if (!stack.empty()) {
      run.color = stack.back();
      run.coloured = true;
    }
    lines.back().runs.push_back(std::move(run));
    current.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      flush();
      lines.emplace_back();
      ++i;
      continue;
    }
    if (c == '<') {
      if (text.compare(i, 8, "<color=#") == 0) {
        const std::size_t close = text.find('>', i);
        Color parsed;
        if (close != std::string::npos && ParseHexColor(text.substr(i + 8, close - i - 8), parsed)) {
          flush();
          stack.push_back(parsed);
          i = close + 1;
          continue;
        }
      } else if (text.compare(i, 8, "</color>") == 0 && !stack.empty()) {
        flush();
        stack.pop_back();
        i += 8;
        continue;
      }
    }
    current.push_back(c);
    ++i;
  }
  flush();
  return lines;
}

}  // namespace engine
