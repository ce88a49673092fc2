#pragma once
#include <string>

#include "engine/ui/Clipboard.h"

namespace engine {

// The desktop's clipboard through SDL; it needs SDL's video subsystem, which the window
// starts.
class SdlClipboard : public Clipboard {
 public:
  bool SetText(const std::string& text) override;
  std::string GetText() const override;
};

}  // namespace engine
