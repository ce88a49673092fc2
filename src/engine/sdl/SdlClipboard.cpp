/*
 * Passes text to and from the system clipboard through SDL; a refused write is logged, while a
 * failed read looks like an empty clipboard.
 */
#include "engine/sdl/SdlClipboard.h"

#include <SDL.h>

#include "engine/core/Debug.h"

namespace engine {

bool SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  Debug::LogError(std::string("The clipboard would not take the text: ") + SDL_GetError());
  return false;
}

std::string SdlClipboard::GetText() const {
  if (!SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  // Copied first, because the caller must free SDL's buffer.
  std::string result(text);
  SDL_free(text);
  return result;
}

}  // namespace engine
