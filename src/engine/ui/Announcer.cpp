/*
 * Routes spoken text to the one installed announcer, and stores each announced line before handing
 * it on, so the last line is set even when no announcer is installed.
 */
#include "engine/ui/Announcer.h"

namespace engine {
namespace {

Announcer* g_current = nullptr;

std::string& LastLine() {
  static std::string line;
  return line;
}

}  // namespace

Announcer* Announcer::Current() { return g_current; }

void Announcer::Use(Announcer* announcer) { g_current = announcer; }

void Announcer::Announce(const std::string& text) {
  LastLine() = text;
  if (g_current) g_current->Say(text);
}

void Announcer::DescribeScreen(const std::string& whatItIs) {
  if (g_current) g_current->Describe(whatItIs);
}

const std::string& Announcer::last() { return LastLine(); }

void Announcer::ForgetLast() { LastLine().clear(); }

}  // namespace engine
