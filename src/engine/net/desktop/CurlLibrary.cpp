#include "engine/net/desktop/CurlLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {

// The name the system's loader knows the library by (its soname).
constexpr const char* kLibraryName = "libcurl.so.4";

template <class Function>
bool Find(void* handle, const char* name, Function& out, std::string& error) {
  out = reinterpret_cast<Function>(dlsym(handle, name));
  if (out == nullptr && error.empty()) error = std::string(kLibraryName) + " has no " + name;
  return out != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load(std::string& error) {
  static CurlLibrary library;
  static bool loaded = false;
  static std::string failure;
  if (loaded) return &library;
  // A library that is not there now is not there later in the run either.
  if (!failure.empty()) {
    error = failure;
    return nullptr;
  }
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    failure = why ? why : std::string("could not load ") + kLibraryName;
    error = failure;
    return nullptr;
  }
  CurlLibrary found;
  failure.clear();
  const bool complete =
      Find(handle, "curl_global_init", found.GlobalInit, failure) &
      Find(handle, "curl_global_cleanup", found.GlobalCleanup, failure) &
      Find(handle, "curl_easy_init", found.EasyInit, failure) &
      Find(handle, "curl_easy_setopt", found.EasySetopt, failure) &
      Find(handle, "curl_easy_getinfo", found.EasyGetinfo, failure) &
      Find(handle, "curl_easy_cleanup", found.EasyCleanup, failure) &
      Find(handle, "curl_easy_strerror", found.EasyStrerror, failure) &
      Find(handle, "curl_multi_init", found.MultiInit, failure) &
      Find(handle, "curl_multi_add_handle", found.MultiAddHandle, failure) &
      Find(handle, "curl_multi_remove_handle", found.MultiRemoveHandle, failure) &
      Find(handle, "curl_multi_perform", found.MultiPerform, failure) &
      Find(handle, "curl_multi_info_read", found.MultiInfoRead, failure) &
      Find(handle, "curl_multi_cleanup", found.MultiCleanup, failure) & Find(handle, "curl_url", found.Url, failure) &
      Find(handle, "curl_url_set", found.UrlSet, failure) & Find(handle, "curl_url_get", found.UrlGet, failure) &
      Find(handle, "curl_url_cleanup", found.UrlCleanup, failure) & Find(handle, "curl_free", found.Free, failure) &
      Find(handle, "curl_slist_append", found.SlistAppend, failure) &
      Find(handle, "curl_slist_free_all", found.SlistFreeAll, failure);
  if (!complete) {
    dlclose(handle);
    error = failure;
    return nullptr;
  }
  // Kept loaded for the rest of the run: its handles live as long as the requests.
  library = found;
  loaded = true;
  return &library;
}

}  // namespace engine
