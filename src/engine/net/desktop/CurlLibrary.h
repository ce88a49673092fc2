#pragma once
#include <curl/curl.h>

#include <string>

namespace engine {

// libcurl, loaded at the first request over the network (or the first address it is
// asked to read) rather than linked: a run that makes none never maps it, nor the two
// dozen libraries under it (TLS, HTTP/2, Kerberos, LDAP, SSH...), 4 MB of a run's memory.
struct CurlLibrary {
  decltype(&curl_global_init) GlobalInit = nullptr;
  decltype(&curl_global_cleanup) GlobalCleanup = nullptr;
  decltype(&curl_easy_init) EasyInit = nullptr;
  decltype(&curl_easy_setopt) EasySetopt = nullptr;
  decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
  decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
  decltype(&curl_easy_strerror) EasyStrerror = nullptr;
  decltype(&curl_multi_init) MultiInit = nullptr;
  decltype(&curl_multi_add_handle) MultiAddHandle = nullptr;
  decltype(&curl_multi_remove_handle) MultiRemoveHandle = nullptr;
  decltype(&curl_multi_perform) MultiPerform = nullptr;
  decltype(&curl_multi_info_read) MultiInfoRead = nullptr;
  decltype(&curl_multi_cleanup) MultiCleanup = nullptr;
  decltype(&curl_url) Url = nullptr;
  decltype(&curl_url_set) UrlSet = nullptr;
  decltype(&curl_url_get) UrlGet = nullptr;
  decltype(&curl_url_cleanup) UrlCleanup = nullptr;
  decltype(&curl_free) Free = nullptr;
  decltype(&curl_slist_append) SlistAppend = nullptr;
  decltype(&curl_slist_free_all) SlistFreeAll = nullptr;

  // The library, loaded now if it was not yet; nullptr when it cannot be, with the
  // reason in error.
  static const CurlLibrary* Load(std::string& error);
};

}  // namespace engine
