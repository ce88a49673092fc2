#pragma once
#include <optional>
#include <string>

namespace engine {

// A question the system asks for a line of text, where it has a way of its own (the
// browser's prompt, with a phone's on-screen keyboard). The running platform installs
// one where there is such a way; where there is none, the game takes the text as it is
// typed (Input::textTyped).
class TextPrompt {
 public:
  virtual ~TextPrompt() = default;
  // What the player answered; nothing when they cancelled.
  virtual std::optional<std::string> Ask(const std::string& question, const std::string& current) = 0;

  // The prompt in use, or nullptr where there is none.
  static TextPrompt* Current();
  // Installs a prompt (nullptr: none). The caller keeps it alive while it is in use.
  static void Use(TextPrompt* prompt);
};

}  // namespace engine
