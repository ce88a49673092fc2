#pragma once
#include <string>
#include <string_view>

namespace server {

// Who a request comes from, for the limits per address.
class ClientAddress {
 public:
  // The address the limits count: the connection's peer, or behind a trusted reverse
  // proxy on this machine (a loopback peer) the last address of X-Forwarded-For, which
  // is the one the proxy itself saw.
  static std::string Of(std::string_view peer, std::string_view forwardedFor, bool trustProxy);
  // The key of an address in the limits: an IPv4 address as it is, an IPv6 address by
  // its /64 network (one household or machine holds a whole /64), an IPv4 address in
  // IPv6 form as IPv4.
  static std::string LimitKey(std::string_view address);
};

}  // namespace server
