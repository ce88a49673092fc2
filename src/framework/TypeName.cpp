/*
 * Demangles the runtime type name, keeping the raw one on failure, and drops the enclosing scopes.
 */
#include "framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace framework {

std::string TypeNameOf(const std::type_info& type) {
  int status = 0;
  // The demangler returns a malloc'd buffer, so free releases it.
  const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         std::free);
  const std::string full = status == 0 && demangled ? demangled.get() : type.name();
  // Cut at the last "::" outside template arguments.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    if (full[i] == '>') --depth;
    // For a::Box<b::C> start becomes 3; the inner "::" is at depth 1, leaving Box<b::C>.
    if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

}  // namespace framework
