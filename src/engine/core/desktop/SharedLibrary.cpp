/*
 * Wraps dlopen, dlsym and dlclose around one handle, which is null whenever no library is open.
 */
#include "engine/core/desktop/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

bool SharedLibrary::Open(std::string& error) {
  m_Handle = dlopen(m_Name, RTLD_NOW | RTLD_LOCAL);
  if (m_Handle != nullptr) return true;
  const char* why = dlerror();
  error = why ? why : std::string("could not load ") + m_Name;
  return false;
}

void SharedLibrary::Close() {
  if (m_Handle != nullptr) dlclose(m_Handle);
  // Makes a repeated Close harmless and later Symbol calls return null.
  m_Handle = nullptr;
}

void* SharedLibrary::Symbol(const char* name) const { return m_Handle ? dlsym(m_Handle, name) : nullptr; }

}  // namespace engine
