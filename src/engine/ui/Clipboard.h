#pragma once
#include <string>

namespace engine {

// The system clipboard, for text. The running platform installs its own (the desktop
// window hands the text to the system; the headless runner keeps it in memory), and the
// game copies through Copy without knowing which one it is.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False when the system would not take the text.
  virtual bool SetText(const std::string& text) = 0;
  // What the clipboard holds now; empty when it holds no text or cannot be read.
  virtual std::string GetText() const = 0;

  // The clipboard in use, or nullptr where there is none.
  static Clipboard* Current();
  // Installs a clipboard (nullptr: none). The caller keeps it alive while it is in use.
  static void Use(Clipboard* clipboard);
  // Copies through the clipboard in use; false where there is none or it refused.
  static bool Copy(const std::string& text);
};

}  // namespace engine
