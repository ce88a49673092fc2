#pragma once
#include <string>

#include "engine/ui/Clipboard.h"

namespace engine {

// A clipboard in memory: what the game copies stays here, where scripts and tests read
// it back.
class HeadlessClipboard : public Clipboard {
 public:
  bool SetText(const std::string& text) override {
    m_Text = text;
    return true;
  }
  std::string GetText() const override { return m_Text; }

 private:
  std::string m_Text;
};

}  // namespace engine
