#pragma once
#include <string>

#include "engine/ui/Clipboard.h"

namespace engine {

// The browser's clipboard. A page may write to it while the player's tap is being
// handled (the game copies in answer to a tap, within that frame), and may read it only
// with the player's leave, so what the game copied is also kept here to read back.
class WebClipboard : public Clipboard {
 public:
  // False where the page has no clipboard (an insecure origin or an old browser).
  bool SetText(const std::string& text) override;
  std::string GetText() const override { return m_Text; }

 private:
  std::string m_Text;
};

}  // namespace engine
