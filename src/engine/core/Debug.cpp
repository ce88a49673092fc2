/*
 * Log and LogError both end in Write, which keeps the line in one shared list and, while echo is
 * on, prints it to standard error. Switching the log off stops Log before Write, so its lines miss
 * the history too.
 */
#include "engine/core/Debug.h"

#include <cstdio>

namespace engine {
namespace {
bool g_enabled = true;
bool g_echo = true;
std::vector<std::string>& HistoryStore() {
  static std::vector<std::string> lines;
  return lines;
}
constexpr std::size_t kHistoryMax = 512;

void Write(std::string_view prefix, std::string_view text) {
  auto& lines = HistoryStore();
  // At 512 lines the oldest makes room for the new one.
  if (lines.size() >= kHistoryMax) lines.erase(lines.begin());
  // The prefix is only printed: History holds an error's bare text.
  lines.emplace_back(text);
  if (g_echo)
    std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(prefix.size()), prefix.data(), static_cast<int>(text.size()),
                 text.data());
}
}  // namespace

void Debug::Log(std::string_view text) {
  if (g_enabled) Write("", text);
}
void Debug::LogError(std::string_view text) { Write("error: ", text); }
void Debug::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Debug::IsEnabled() { return g_enabled; }
const std::vector<std::string>& Debug::History() { return HistoryStore(); }
void Debug::ClearHistory() { HistoryStore().clear(); }
void Debug::SetEcho(bool echo) { g_echo = echo; }

}  // namespace engine
