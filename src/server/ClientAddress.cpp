/*
 * Picks the address a request is counted under and turns it into a key for the limits. Of chooses
 * between the peer and the proxy's header; LimitKey then folds spellings and neighbouring IPv6
 * addresses together.
 */
#include "server/ClientAddress.h"

#include <arpa/inet.h>

#include <array>
#include <cstdint>

#include "engine/io/Crypto.h"

namespace server {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool IsLoopback(std::string_view address) {
  return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

}  // namespace

std::string ClientAddress::Of(std::string_view peer, std::string_view forwardedFor, bool trustProxy) {
  // The header counts only when the peer is loopback, since a client that connects directly could
  // write anything there.
  if (!trustProxy || !IsLoopback(peer) || Trimmed(forwardedFor).empty()) return std::string(peer);
  // Entries before the last comma came from the client's side, so they are ignored.
  const std::size_t comma = forwardedFor.rfind(',');
  return std::string(Trimmed(comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1)));
}

std::string ClientAddress::LimitKey(std::string_view address) {
  const std::string text(address);
  std::array<std::uint8_t, 16> bytes{};
  // Text that is not IPv6, plain IPv4 included, is its own key.
  if (inet_pton(AF_INET6, text.c_str(), bytes.data()) != 1) return text;
  static constexpr std::uint8_t kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  if (std::equal(std::begin(kMappedPrefix), std::end(kMappedPrefix), bytes.begin())) {
    return std::to_string(bytes[12]) + "." + std::to_string(bytes[13]) + "." + std::to_string(bytes[14]) + "." +
           std::to_string(bytes[15]);
  }
  return "v6:" + engine::Crypto::ToHex(std::span(bytes.data(), 8)) + "/64";
}

}  // namespace server
