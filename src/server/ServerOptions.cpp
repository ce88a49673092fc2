/*
 * Reads the command line into a ServerOptions that starts from the struct's defaults, so an option
 * not given keeps its default. Parse goes through the arguments once, left to right, and stops at
 * the first bad one with a message in place of the options. An option given twice keeps its last
 * value, except --allow-origin, which adds to a list.
 */
#include "server/ServerOptions.h"

#include <charconv>

namespace server {
namespace {

// The whole text must be one integer: an empty text, 12x, +5 or a number too large for 64 bits
// gives nothing.
std::optional<std::int64_t> Number(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// The defaults shown here repeat those of the struct's members, so a change to one needs the
// other.
std::string ServerOptions::Usage() {
  return "usage: numrise-server [options]\n"
         "  --listen HOST:PORT    the address to serve on (default 127.0.0.1:8787; [::1]:8787 for IPv6)\n"
         "  --database URL        sqlite:PATH (default sqlite:server-data/numrise.sqlite) or\n"
         "                        postgresql://USER@HOST:PORT/DATABASE\n"
         "  --allow-origin ORIGIN a site whose pages may call the API (CORS), such as\n"
         "                        https://numrise.example; * for any; may be given more than once\n"
         "  --trust-proxy         count X-Forwarded-For from a reverse proxy on this machine as the\n"
         "                        client's address\n"
         "  --threads N           threads that serve requests (default: one per core)\n"
         "  --help                print this text\n"
         "  --version             print the version\n";
}

std::variant<ServerOptions, std::string> ServerOptions::Parse(const std::vector<std::string>& arguments) {
  ServerOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Taking a value moves i on, so the loop does not read it as an option. The next argument is
    // taken whatever it looks like, even with leading dashes.
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    if (option == "--help") {
      options.help = true;
    } else if (option == "--version") {
      options.version = true;
    } else if (option == "--trust-proxy") {
      options.trustProxy = true;
    } else if (option == "--listen") {
      const auto listen = value();
      if (!listen) return "--listen needs HOST:PORT";
      // The last colon is the one before the port, so [::1]:8787 splits into [::1] and 8787.
      const std::size_t colon = listen->rfind(':');
      if (colon == std::string::npos || colon == 0) return "--listen needs HOST:PORT, not " + *listen;
      std::string host = listen->substr(0, colon);
      // The brackets only set an IPv6 address apart from its port, so [::1] is kept as ::1.
      if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
      const auto port = Number(std::string_view(*listen).substr(colon + 1));
      // The range is checked before the cast to 16 bits, which would turn 65536 into 0.
      if (!port || *port < 0 || *port > 65535) return "--listen: the port must be a number from 0 to 65535";
      options.host = host;
      options.port = static_cast<std::uint16_t>(*port);
    } else if (option == "--database") {
      const auto url = value();
      if (!url || url->empty()) return "--database needs sqlite:PATH or postgresql://...";
      options.database = *url;
    } else if (option == "--allow-origin") {
      const auto origin = value();
      if (!origin || origin->empty()) return "--allow-origin needs an origin, such as https://numrise.example";
      options.allowedOrigins.push_back(*origin);
    } else if (option == "--threads") {
      const auto text = value();
      const auto threads = text ? Number(*text) : std::nullopt;
      if (!threads || *threads < 1 || *threads > 1024) return "--threads needs a number from 1 to 1024";
      options.threads = static_cast<int>(*threads);
    } else {
      return "unknown option: " + option;
    }
  }
  return options;
}

}  // namespace server
