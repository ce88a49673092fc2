/*
 * Forwards copies to the one installed clipboard; with none, the && stops first and Copy returns
 * false.
 */
#include "engine/ui/Clipboard.h"

namespace engine {
namespace {

Clipboard* g_current = nullptr;

}  // namespace

Clipboard* Clipboard::Current() { return g_current; }

void Clipboard::Use(Clipboard* clipboard) { g_current = clipboard; }

bool Clipboard::Copy(const std::string& text) { return g_current && g_current->SetText(text); }

}  // namespace engine
