#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/HttpRequest.h"
#include "server/HttpResponse.h"

namespace server {

// HTTP/1.1 on Boost.Beast: a few threads wait on every connection at once, so a client
// that is slow to send never holds one. Each request must arrive whole, header and body,
// within the request time-out from its first byte (a keep-alive connection that stays
// silent that long is closed too); a body over the limit is answered 413, a header over
// 8 KiB 431, anything that is not HTTP 400, and the connection is closed after them.
class HttpServer {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  struct Settings {
    std::string host = "127.0.0.1";
    // 0: a free port, which port() then tells.
    std::uint16_t port = 8787;
    int threads = 4;
    std::size_t bodyLimit = 64 * 1024;
    std::chrono::milliseconds requestTimeout{10000};
    // Connections past this many are closed as they come.
    std::size_t maxConnections = 10000;
  };

  // Binds the address (throws std::runtime_error saying why it cannot). The handler is
  // called from several threads at once.
  HttpServer(Settings settings, Handler handler);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Starts the threads that accept and serve.
  void Start();
  // Stops accepting, closes every connection and joins the threads.
  void Stop();

  std::uint16_t port() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace server
