/*
 * Holds the one installed prompt as a plain pointer, without owning it.
 */
#include "engine/ui/TextPrompt.h"

namespace engine {
namespace {

TextPrompt* g_current = nullptr;

}  // namespace

TextPrompt* TextPrompt::Current() { return g_current; }

void TextPrompt::Use(TextPrompt* prompt) { g_current = prompt; }

}  // namespace engine
