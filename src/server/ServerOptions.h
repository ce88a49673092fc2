#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace server {

// numrise-server's command line.
struct ServerOptions {
  std::string host = "127.0.0.1";
  std::uint16_t port = 8787;
  std::string database = "sqlite:server-data/numrise.sqlite";
  std::vector<std::string> allowedOrigins;
  bool trustProxy = false;
  int threads = 0;  // 0: one per core
  bool help = false;
  bool version = false;

  static std::string Usage();
  // The options, or the one line that says what is wrong.
  static std::variant<ServerOptions, std::string> Parse(const std::vector<std::string>& arguments);
};

}  // namespace server
