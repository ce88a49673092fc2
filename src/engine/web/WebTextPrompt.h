#pragma once
#include "engine/ui/TextPrompt.h"

namespace engine {

// The browser's own prompt: a dialog with a line to type in, which a phone answers with
// its on-screen keyboard.
class WebTextPrompt : public TextPrompt {
 public:
  std::optional<std::string> Ask(const std::string& question, const std::string& current) override;
};

}  // namespace engine
