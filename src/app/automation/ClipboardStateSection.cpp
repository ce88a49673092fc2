/*
 * Registers a dump section that reads the current clipboard anew at each dump, so a missing
 * clipboard differs from an empty text.
 */
#include "app/automation/ClipboardStateSection.h"

#include "app/automation/StateDump.h"
#include "engine/ui/Clipboard.h"

namespace app {

void ClipboardStateSection::Add() { StateDump::AddSection("clipboard", Build); }

engine::Json ClipboardStateSection::Build() {
  const engine::Clipboard* clipboard = engine::Clipboard::Current();
  return clipboard ? engine::Json(clipboard->GetText()) : engine::Json(nullptr);
}

}  // namespace app
