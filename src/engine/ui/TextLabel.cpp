/*
 * Turns the text a label is given into translated lines of coloured runs, and works out the size
 * they are drawn at. Setting a text stores its source with the current translation generation,
 * then hands the result to Show, which rebuilds the lines only when the shown text differs. The
 * getters for text and lines go through Follow, which repeats the lookup once the generation has
 * moved on. The larger text switch is shared by all labels and read whenever a size is asked for.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/lang/Translation.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

bool g_LargeText = false;
// One counter for all labels, raised before use, so 0 stays the mark of a label that has shown
// nothing.
std::uint64_t g_LastShown = 0;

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
    // Eight digits carry alpha in the lowest byte: FF000080 gives the colour FF0000 and alpha 128
    // / 255, about 0.5.
    out = Color::FromRgb(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
  }
  return true;
}

// The catalogue's translation of a text; a text without a letter (a number) is not looked up.
std::string_view Translated(std::string_view text) {
  const bool words = std::any_of(text.begin(), text.end(), [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
  });
  if (!words) return text;
  return Translation::Catalogue().Find({}, text).value_or(text);
}

}  // namespace

float TextLabel::fontSize() const {
  const RectTransform* box = g_LargeText && gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!box) return m_FontSize;
  const float large = m_FontSize * kLargeTextStep;
  // A label whose lines fill its box's height already (a number in its slot, an arrow)
  // takes the step only as far as that height: its lines would stand over what is below.
  const float height = box->rect().height / Canvas::UnitsPerReferencePixel();
  if (height <= 0.0f) return large;
  const float perLine = height / static_cast<float>(std::max<std::size_t>(m_Lines.size(), 1));
  // With a size of 40 (large 48), two lines in a height of 90 get 45 each; one line in a height of
  // 30 stays at 40, never below the given size.
  return std::clamp(perLine, m_FontSize, large);
}

void TextLabel::SetLargeText(bool large) { g_LargeText = large; }

bool TextLabel::largeText() { return g_LargeText; }

void TextLabel::SetText(const std::string& text) {
  // Dropped before the early return, so that even an unchanged text stops the maker from running
  // at the next language change.
  m_Make = nullptr;
  if (text == m_Source && m_Generation == Translation::Generation() && !m_Lines.empty()) return;
  m_Source = text;
  m_Generation = Translation::Generation();
  Show(Translated(text));
}

void TextLabel::SetTextMaker(std::function<std::string()> make) {
  m_Make = std::move(make);
  m_Source = m_Make ? m_Make() : std::string();
  m_Generation = Translation::Generation();
  Show(m_Source);
}

void TextLabel::Follow() const {
  if (m_Generation == Translation::Generation()) return;
  // Stored before the maker runs, so a maker that reads this label's text does not start Follow
  // over again.
  m_Generation = Translation::Generation();
  if (m_Make) {
    Show(m_Make());
    return;
  }
  if (m_Source.empty()) return;
  Show(Translated(m_Source));
}

void TextLabel::Show(std::string_view text) const {
  if (text == m_Text && !m_Lines.empty()) return;
  m_Text.assign(text);
  m_Shown = ++g_LastShown;
  // Plain one-line text (a tile's number, a score) reuses the line and run it already has,
  // so changing it allocates nothing.
  if (text.find_first_of("<\n") == std::string_view::npos) {
    m_Lines.resize(1);
    auto& runs = m_Lines.front().runs;
    if (text.empty()) {
      runs.clear();
      return;
    }
    runs.resize(1);
    runs.front().text.assign(text);
    // The reused run may come from marked-up text and still be flagged as coloured.
    runs.front().coloured = false;
    return;
  }
  m_Lines = ParseMarkup(m_Text);
}

std::string TextLabel::plainText() const {
  std::string out;
  for (std::size_t i = 0; i < m_Lines.size(); ++i) {
    if (i) out += '\n';
    for (const Run& r : m_Lines[i].runs) out += r.text;
  }
  return out;
}

// Keeps the open colours on a stack, so closing a tag brings back the outer colour, and a colour
// left open carries on over line breaks. A malformed colour tag, or a closing tag with nothing
// open, stays in the text as plain characters.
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
          // Text gathered so far belongs to the outer colour, so it becomes a run before the stack
          // changes.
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
