#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WebTransfer;

// One GET of an http(s) address, or one read of a local file (a file:// address or a plain
// path), whose result arrives during a later WebRequests::Poll. The frame loop polls once a
// frame, so a routine can wait on IsDone() while frames keep running. Dropping the handle
// before it is done cancels the request.
class WebRequest {
 public:
  struct Options {
    std::chrono::milliseconds connectTimeout{5000};
    // The whole request, connecting included.
    std::chrono::milliseconds totalTimeout{10000};
    // A longer answer fails instead of filling memory.
    std::size_t maxBytes = std::size_t{1} << 20;
  };

  // Starts the request; a malformed address or a scheme other than http, https or file
  // gives a handle that fails at the next Poll.
  static WebRequest Get(std::string_view url, const Options& options);
  static WebRequest Get(std::string_view url);
  // An http(s) call of an API: its method ("POST", "PATCH"...), "Name: value" header lines
  // and a body.
  static WebRequest Send(std::string_view method, std::string_view url, std::vector<std::string> headers,
                         std::string body, const Options& options);

  WebRequest(WebRequest&& other) noexcept;
  WebRequest& operator=(WebRequest&& other) noexcept;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

  bool IsDone() const;
  // Empty while running and on success; otherwise what went wrong, e.g. the status line
  // "HTTP/1.1 404 Not Found" of an answer with status 400 or above.
  const std::string& Error() const;
  // The answer body received. An answer with an error status keeps its body; a failed
  // transfer has none.
  const std::string& Text() const;
  std::span<const std::uint8_t> Bytes() const;
  const std::string& Url() const;
  // The answer's HTTP status once done; 0 for a local file or when no answer came.
  int Status() const;

 private:
  explicit WebRequest(std::unique_ptr<WebTransfer> transfer);

  std::unique_ptr<WebTransfer> m_Transfer;
};

}  // namespace engine
