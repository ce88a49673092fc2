#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Json.h"

namespace server_test {

// A plain HTTP/1.1 client on raw sockets, to 127.0.0.1 only, so that a test can also
// send what no well-behaved client would: half a request, a byte at a time, too much.
struct HttpReply {
  int status = 0;
  // Header names in lower case.
  std::map<std::string, std::string> headers;
  std::string body;

  // A header's value; "" when it is missing.
  std::string Header(const std::string& lowerCaseName) const {
    const auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
  }
  // The body as JSON (a test failure when it is none).
  engine::Json Json() const;
};

class HttpClient {
 public:
  explicit HttpClient(std::uint16_t port) : m_Port(port) {}

  // One request on a connection of its own, answered and closed.
  HttpReply Send(const std::string& method, const std::string& path, const std::string& body = {},
                 const std::vector<std::pair<std::string, std::string>>& headers = {}) const;
  HttpReply Get(const std::string& path) const { return Send("GET", path); }
  HttpReply Post(const std::string& path, const engine::Json& body, const std::string& token = {}) const;

  // A connected socket; -1 when the connection fails.
  int Connect() const;
  // Sends all of text; false when the connection refuses it.
  static bool SendAll(int socket, std::string_view text);
  // Reads until the server closes the connection or `wait` passes; nothing on a time-out.
  static std::optional<std::string> ReadToClose(int socket, std::chrono::milliseconds wait);
  static HttpReply Parse(const std::string& text);

 private:
  std::uint16_t m_Port;
};

}  // namespace server_test
