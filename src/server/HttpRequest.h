#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// A request as the API reads it: the transport's details (framing, limits, time-outs)
// are the HTTP server's and do not reach it.
struct HttpRequest {
  std::string method;
  // The path without the query, as sent (not decoded).
  std::string path;
  // The query's parameters, decoded, in the order sent.
  std::vector<std::pair<std::string, std::string>> query;
  std::string authorization;
  std::string origin;
  std::string forwardedFor;
  std::string body;
  // The address the connection came from.
  std::string peerAddress;

  // The first value of a query parameter; nothing when it is missing.
  std::optional<std::string_view> Query(std::string_view name) const;

  // Splits a request target ("/v1/x?limit=10&around=ab") into path and decoded query;
  // nothing when its percent escapes are broken.
  static std::optional<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> SplitTarget(
      std::string_view target);
};

}  // namespace server
