#include "engine/net/desktop/CurlLibrary.h"

#include "engine/core/desktop/SharedLibrary.h"

namespace engine {
namespace {

// The name the system's loader knows the library by (its soname).
constexpr const char* kLibraryName = "libcurl.so.4";

}  // namespace

const CurlLibrary* CurlLibrary::Load(std::string& error) {
  static CurlLibrary kept;
  static bool loaded = false;
  static std::string failure;
  if (loaded) return &kept;
  // A library that is not there now is not there later in the run either.
  if (!failure.empty()) {
    error = failure;
    return nullptr;
  }
  SharedLibrary library(kLibraryName);
  if (!library.Open(failure)) {
    error = failure;
    return nullptr;
  }
  CurlLibrary found;
  failure.clear();
  const bool complete =
      library.Find("curl_global_init", found.GlobalInit, failure) &
      library.Find("curl_global_cleanup", found.GlobalCleanup, failure) &
      library.Find("curl_easy_init", found.EasyInit, failure) &
      library.Find("curl_easy_setopt", found.EasySetopt, failure) &
      library.Find("curl_easy_getinfo", found.EasyGetinfo, failure) &
      library.Find("curl_easy_cleanup", found.EasyCleanup, failure) &
      library.Find("curl_easy_strerror", found.EasyStrerror, failure) &
      library.Find("curl_multi_init", found.MultiInit, failure) &
      library.Find("curl_multi_add_handle", found.MultiAddHandle, failure) &
      library.Find("curl_multi_remove_handle", found.MultiRemoveHandle, failure) &
      library.Find("curl_multi_perform", found.MultiPerform, failure) &
      library.Find("curl_multi_info_read", found.MultiInfoRead, failure) &
      library.Find("curl_multi_cleanup", found.MultiCleanup, failure) & library.Find("curl_url", found.Url, failure) &
      library.Find("curl_url_set", found.UrlSet, failure) & library.Find("curl_url_get", found.UrlGet, failure) &
      library.Find("curl_url_cleanup", found.UrlCleanup, failure) & library.Find("curl_free", found.Free, failure) &
      library.Find("curl_slist_append", found.SlistAppend, failure) &
      library.Find("curl_slist_free_all", found.SlistFreeAll, failure);
  if (!complete) {
    library.Close();
    error = failure;
    return nullptr;
  }
  // Kept loaded for the rest of the run: its handles live as long as the requests.
  kept = found;
  loaded = true;
  return &kept;
}

}  // namespace engine
