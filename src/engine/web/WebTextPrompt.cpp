#include "engine/web/WebTextPrompt.h"

#include <emscripten.h>

namespace engine {
namespace {

// Asks, and keeps the answer on the page for CopyAnswer: its length in UTF-8 bytes, or
// -1 when the player cancelled.
EM_JS(int, AskPrompt, (const char* question, const char* current), {
  const answer = window.prompt(UTF8ToString(question), UTF8ToString(current));
  if (answer === null) return -1;
  Module.numriseAnswer = answer;
  return lengthBytesUTF8(answer);
});

EM_JS(void, CopyAnswer, (char* buffer, int size), {
  stringToUTF8(Module.numriseAnswer, buffer, size);
  Module.numriseAnswer = undefined;
});

}  // namespace

std::optional<std::string> WebTextPrompt::Ask(const std::string& question, const std::string& current) {
  const int length = AskPrompt(question.c_str(), current.c_str());
  if (length < 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  CopyAnswer(text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace engine
