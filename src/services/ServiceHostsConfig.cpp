/*
 * Reads the web services' hosts from a JSON file and joins hosts with request paths. Load stops at
 * the first field that fails and returns a configuration only when the fields it checks have
 * passed. Packaged does this once per run and falls back to BuiltIn.
 */
#include "services/ServiceHostsConfig.h"

#include "engine/core/Debug.h"
#include "engine/io/AssetFolder.h"
#include "engine/io/Json.h"
#include "engine/io/TextFile.h"

namespace services {
namespace {

bool IsWebAddress(const std::string& text) {
  // 7 and 8 are the lengths of the two prefixes, so a bare prefix is refused; what follows it is
  // not examined.
  return (text.starts_with("http://") && text.size() > 7) || (text.starts_with("https://") && text.size() > 8);
}

// Writes value only on success and error only on failure, so the caller can chain calls and keep
// the first error.
bool ReadAddress(const engine::Json& root, const std::string& path, const char* field, std::string& value,
                 std::string& error) {
  const auto found = root.find(field);
  if (found == root.end()) {
    error = path + ": missing field '" + field + "'";
    return false;
  }
  if (!found->is_string() || !IsWebAddress(found->get<std::string>())) {
    error = path + ": field '" + field + "' must be an http:// or https:// address";
    return false;
  }
  value = found->get<std::string>();
  return true;
}

ServiceHostsConfig BuiltIn() {
  // The values go by position and must follow the order of the struct's members.
  return {"http://time.numrise.invalid", "http://api.numrise.invalid", "http://numrise.invalid/privacy", ""};
}

}  // namespace

std::optional<ServiceHostsConfig> ServiceHostsConfig::Load(const std::string& path, std::string& error) {
  const auto text = engine::TextFile::Read(path, error);
  if (!text) return std::nullopt;
  const auto root = engine::JsonParse(*text);
  if (!root || !root->is_object()) {
    error = path + ": not a JSON object";
    return std::nullopt;
  }
  ServiceHostsConfig config;
  if (!ReadAddress(*root, path, "timeServerHost", config.timeServerHost, error) ||
      !ReadAddress(*root, path, "countryServiceHost", config.countryServiceHost, error) ||
      !ReadAddress(*root, path, "privacyPolicyUrl", config.privacyPolicyUrl, error)) {
    return std::nullopt;
  }
  // This field may be absent, but when present it has to be valid, or the whole file is refused.
  if (root->contains("leaderboardHost") &&
      !ReadAddress(*root, path, "leaderboardHost", config.leaderboardHost, error)) {
    return std::nullopt;
  }
  return config;
}

const ServiceHostsConfig& ServiceHostsConfig::Packaged() {
  // A local static is initialized once, even with several threads calling; a file changed later is
  // not picked up until the next run.
  static const ServiceHostsConfig config = [] {
    std::string error;
    if (auto loaded = Load(PackagedPath(), error)) return *loaded;
    engine::Debug::LogError(error);
    return BuiltIn();
  }();
  return config;
}

std::string ServiceHostsConfig::PackagedPath() { return (engine::AssetFolder::Configs() / "services.json").string(); }

// Strips the slashes on both sides of the join and puts one back: "host//" and "/v1" give
// "host/v1", and an empty path gives "host/".
std::string ServiceHostsConfig::JoinUrl(std::string_view host, std::string_view path) {
  while (!host.empty() && host.back() == '/') host.remove_suffix(1);
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  return std::string(host) + "/" + std::string(path);
}

}  // namespace services
