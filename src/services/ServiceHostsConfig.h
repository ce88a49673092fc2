#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace services {

// Where the web services live: the world-time service, the publisher's country service
// the privacy-policy page and, where there is one, the leaderboard server. Authored in assets/services.json so that a
// build can point at other hosts, and tests at 127.0.0.1, without compiling.
struct ServiceHostsConfig {
  std::string timeServerHost;
  std::string countryServiceHost;
  std::string privacyPolicyUrl;
  // The leaderboard server (docs/SERVER.md); empty when the file names none, and the
  // game then keeps its placeholder leaderboard.
  std::string leaderboardHost;

  // Reads a configuration file; other members of the file are left to their own readers.
  // Nothing when the file cannot be read or a field is absent or not an http(s)
  // address, with `error` naming the file and the field.
  static std::optional<ServiceHostsConfig> Load(const std::string& path, std::string& error);

  // The packaged configuration, read on first use. If it cannot be read the error is
  // logged once and the built-in hosts are used; they resolve nowhere, so the services
  // fail the way they fail offline.
  static const ServiceHostsConfig& Packaged();
  static std::string PackagedPath();

  // host + path with exactly one '/' between them.
  static std::string JoinUrl(std::string_view host, std::string_view path);
};

}  // namespace services
