#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A line or a few lines of text. In the world, fontSize is the line height in world
// units and the text is centred on the object; inside a canvas, fontSize is in reference
// pixels and the text is aligned inside the object's rectangle. A run of the text can be
// coloured with <color=#RRGGBB>...</color> (also #RRGGBBAA); \n breaks the line.
//
// A label shows its text in the language the game speaks: the text it is given is the
// English one, looked up in the catalogue as it is set and again when the language
// changes, so a label made once follows a change of language. A text made of values (a
// score, "Goal 8" already translated) is not in the catalogue and shows as given.
class TextLabel : public Cloneable<TextLabel, Renderer> {
 public:
  enum class Align { Left, Center, Right };
  enum class VAlign { Top, Middle, Bottom };

  struct Run {
    std::string text;
    Color color;
    bool coloured = false;  // false: the label's own colour
  };
  struct Line {
    std::vector<Run> runs;
  };

  // Interface labels drawn this much larger while larger text is on (the settings card).
  static constexpr float kLargeTextStep = 1.2f;

  // The text as shown, in the language spoken now.
  const std::string& text() const {
    Follow();
    return m_Text;
  }
  // The text as given.
  const std::string& sourceText() const { return m_Source; }
  void SetText(const std::string& text);
  // A text made of translated words and values ("STEP 1 OF 3"): made now, and again when
  // the language changes. A later SetText puts it away.
  void SetTextMaker(std::function<std::string()> make);
  // The line height the label is drawn at: the size it was given, a step larger for an
  // interface label (one with a rectangle) while larger text is on, as far as its lines
  // stay within the box's height. A label that fits its width still shrinks to it from
  // there.
  float fontSize() const;
  // The size the label was given.
  float givenFontSize() const { return m_FontSize; }
  void SetFontSize(float size) { m_FontSize = size; }
  // Larger text for every interface label, from the next frame on.
  static void SetLargeText(bool large);
  static bool largeText();
  const Color& color() const { return m_Color; }
  void SetColor(const Color& color) { m_Color = color; }
  Align align() const { return m_Align; }
  void SetAlign(Align align) { m_Align = align; }
  VAlign valign() const { return m_VAlign; }
  void SetVAlign(VAlign valign) { m_VAlign = valign; }
  bool bold() const { return m_Bold; }
  void SetBold(bool bold) { m_Bold = bold; }
  // Shrinks the text to fit the rectangle's width (interface labels).
  bool fitWidth() const { return m_FitWidth; }
  void SetFitWidth(bool fit) { m_FitWidth = fit; }

  // The text split into lines and coloured runs (parsed when the text changes).
  const std::vector<Line>& lines() const {
    Follow();
    return m_Lines;
  }
  // The text without markup.
  std::string plainText() const;

  static std::vector<Line> ParseMarkup(const std::string& text);

  // What fitting the label to its width found last (LabelLayout::PixelSize): measuring
  // it again in every frame would look each run up at each size tried, so it is kept while
  // the text, the language, the size it starts from, the width and the device stay.
  struct Fitted {
    std::uint64_t shown = 0;
    std::uint32_t language = 0;
    const void* device = nullptr;
    int natural = 0;
    float available = 0.0f;
    int size = 0;
  };
  Fitted& fitted() const { return m_Fitted; }
  // A number of the text shown, new whenever it changes (never one another text had).
  std::uint64_t shownSerial() const {
    Follow();
    return m_Shown;
  }

 private:
  // Looks the text up again when the language has changed since it was shown.
  void Follow() const;
  void Show(std::string_view text) const;

  std::string m_Source;
  std::function<std::string()> m_Make;
  // What is shown follows the language, also through a const label.
  mutable std::string m_Text;
  mutable std::vector<Line> m_Lines;
  mutable std::uint32_t m_Generation = 0;
  mutable std::uint64_t m_Shown = 0;
  mutable Fitted m_Fitted;
  float m_FontSize = 0.5f;
  Color m_Color;
  Align m_Align = Align::Center;
  VAlign m_VAlign = VAlign::Middle;
  bool m_Bold = true;
  bool m_FitWidth = false;
};

}  // namespace engine
