/*
 * Decides whether a redirect may be followed. Both addresses are split by curl's own URL parser,
 * loaded on demand, and compared; the first rule broken gives the reason as text, while nullopt
 * lets the hop go on. A library that cannot be loaded or an address that cannot be parsed also
 * refuses.
 */
#include "engine/net/WebRedirect.h"

#include <memory>

#include "engine/net/desktop/CurlLibrary.h"

namespace engine {
namespace {

struct Address {
  std::string scheme;
  std::string host;
  std::string port;
};

// UrlGet hands over a string that curl allocated, so it is copied and given back through curl's
// Free. A part that cannot be read comes back empty.
std::string Part(const CurlLibrary& curl, CURLU* url, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  if (curl.UrlGet(url, part, &text, flags) != CURLUE_OK || text == nullptr) return {};
  std::string result(text);
  curl.Free(text);
  return result;
}

std::optional<Address> Parse(const CurlLibrary& curl, std::string_view text) {
  const auto cleanup = [&curl](CURLU* url) { curl.UrlCleanup(url); };
  const std::unique_ptr<CURLU, decltype(cleanup)> url(curl.Url(), cleanup);
  if (!url || curl.UrlSet(url.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK) return std::nullopt;
  Address address{Part(curl, url.get(), CURLUPART_SCHEME), Part(curl, url.get(), CURLUPART_HOST),
                  Part(curl, url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT)};
  // curl gives the host as written; names are the same in any case.
  for (char& c : address.host) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return address;
}

}  // namespace

std::optional<std::string> WebRedirect::Refusal(std::string_view from, std::string_view to) {
  std::string why;
  const CurlLibrary* curl = CurlLibrary::Load(why);
  if (!curl) return "addresses cannot be read: " + why;
  const std::optional<Address> source = Parse(*curl, from);
  const std::optional<Address> target = Parse(*curl, to);
  if (!source || !target) return "not an address";
  if (target->scheme != "http" && target->scheme != "https") return "to another protocol (" + target->scheme + ")";
  if (source->scheme == "https" && target->scheme == "http") return "from https to http";
  if (target->host != source->host) return "to another host";
  const bool upgrade =
      source->scheme == "http" && target->scheme == "https" && source->port == "80" && target->port == "443";
  if (target->port != source->port && !upgrade) return "to another port";
  return std::nullopt;
}

}  // namespace engine
