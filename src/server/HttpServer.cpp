#include "server/HttpServer.h"

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace server {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

constexpr std::size_t kHeaderLimit = 8 * 1024;
// After an answer that ends a request early (413 and the like) the rest of what the client
// sends is read and dropped this long, so that closing does not reset the connection
// before the client has read the answer.
constexpr auto kDrainTime = std::chrono::seconds(2);

struct Shared {
  HttpServer::Settings settings;
  HttpServer::Handler handler;
  std::atomic<std::size_t> connections{0};
};

// Beast's parse errors: what came was not HTTP/1.1. A client that went away (the end of
// the stream, a message cut short) is no parse error.
bool IsMalformed(const beast::error_code& error) {
  static const beast::error_code kParseError = http::error::bad_method;
  return error.category() == kParseError.category() && error != http::error::end_of_stream &&
         error != http::error::partial_message;
}

std::string ErrorBody(std::string_view message) {
  const HttpResponse response = HttpResponse::Error(0, message);
  return response.body;
}

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket&& socket, Shared& shared) : m_Stream(std::move(socket)), m_Shared(shared) {
    ++m_Shared.connections;
    beast::error_code ignored;
    const tcp::endpoint peer = m_Stream.socket().remote_endpoint(ignored);
    m_Peer = peer.address().to_string();
  }
  ~Session() { --m_Shared.connections; }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void Start() {
    net::dispatch(m_Stream.get_executor(), beast::bind_front_handler(&Session::ReadHeader, shared_from_this()));
  }

 private:
  void ReadHeader() {
    m_Parser.emplace();
    m_Parser->body_limit(m_Shared.settings.bodyLimit);
    m_Parser->header_limit(kHeaderLimit);
    // One deadline for the whole request, header and body: a client that sends a byte now
    // and then is closed as surely as one that sends nothing.
    m_Stream.expires_after(m_Shared.settings.requestTimeout);
    http::async_read_header(m_Stream, m_Buffer, *m_Parser,
                            beast::bind_front_handler(&Session::OnHeader, shared_from_this()));
  }

  void OnHeader(beast::error_code error, std::size_t) {
    if (error) return OnReadError(error);
    if (beast::iequals(m_Parser->get()[http::field::expect], "100-continue")) {
      auto going = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
      http::async_write(m_Stream, *going, [self = shared_from_this(), going](beast::error_code e, std::size_t) {
        if (e) return self->Close();
        self->ReadBody();
      });
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    http::async_read(m_Stream, m_Buffer, *m_Parser, beast::bind_front_handler(&Session::OnRead, shared_from_this()));
  }

  void OnRead(beast::error_code error, std::size_t) {
    if (error) return OnReadError(error);
    http::request<http::string_body> request = m_Parser->release();
    HttpResponse answer;
    const beast::string_view rawTarget = request.target();
    if (const auto target = HttpRequest::SplitTarget(std::string_view(rawTarget.data(), rawTarget.size()))) {
      HttpRequest parsed;
      parsed.method = std::string(request.method_string());
      parsed.path = target->first;
      parsed.query = target->second;
      parsed.authorization = std::string(request[http::field::authorization]);
      parsed.origin = std::string(request[http::field::origin]);
      parsed.forwardedFor = std::string(request["X-Forwarded-For"]);
      parsed.body = std::move(request.body());
      parsed.peerAddress = m_Peer;
      try {
        answer = m_Shared.handler(parsed);
      } catch (const std::exception&) {
        answer = HttpResponse::Error(500, "the server failed on this request");
      }
    } else {
      answer = HttpResponse::Error(400, "the request's query has a broken escape");
    }
    Write(std::move(answer), request.version(), request.keep_alive());
  }

  void OnReadError(beast::error_code error) {
    if (error == http::error::body_limit)
      return Refuse(413, "the request's body is larger than " + std::to_string(m_Shared.settings.bodyLimit) + " bytes");
    if (error == http::error::header_limit) return Refuse(431, "the request's header is larger than 8 KiB");
    if (IsMalformed(error)) return Refuse(400, "the request is not well-formed HTTP/1.1");
    // A client that went away or fell silent (the deadline) gets nothing more.
    Close();
  }

  void Write(HttpResponse answer, unsigned version, bool keepAlive) {
    auto response =
        std::make_shared<http::response<http::string_body>>(static_cast<http::status>(answer.status), version);
    response->set(http::field::server, "numrise-server");
    if (!answer.body.empty()) {
      response->set(http::field::content_type, "application/json; charset=utf-8");
      // A name with markup in it is JSON text; no browser may take the answer for a page.
      response->set("X-Content-Type-Options", "nosniff");
    }
    response->set(http::field::cache_control, "no-store");
    for (const auto& [name, value] : answer.headers) response->set(name, value);
    response->body() = std::move(answer.body);
    response->keep_alive(keepAlive);
    response->prepare_payload();
    m_Stream.expires_after(m_Shared.settings.requestTimeout);
    http::async_write(m_Stream, *response, [self = shared_from_this(), response](beast::error_code error, std::size_t) {
      if (error || !response->keep_alive()) return self->ShutDown();
      self->ReadHeader();
    });
  }

  // Answers an error that ends the connection, then drains what the client still sends.
  void Refuse(int status, std::string_view message) {
    auto response = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(status), 11);
    response->set(http::field::server, "numrise-server");
    response->set(http::field::content_type, "application/json; charset=utf-8");
    response->set("X-Content-Type-Options", "nosniff");
    response->body() = ErrorBody(message);
    response->keep_alive(false);
    response->prepare_payload();
    m_Stream.expires_after(m_Shared.settings.requestTimeout);
    http::async_write(m_Stream, *response, [self = shared_from_this(), response](beast::error_code error, std::size_t) {
      if (error) return self->Close();
      self->ShutDown();
    });
  }

  // Sends the end of the stream and reads until the client closes too (or the drain time
  // is up), so that the last answer is not lost to a reset.
  void ShutDown() {
    beast::error_code ignored;
    m_Stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    m_Stream.expires_after(kDrainTime);
    Drain();
  }

  void Drain() {
    m_Stream.async_read_some(net::buffer(m_Drain), [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return self->Close();
      self->Drain();
    });
  }

  void Close() {
    beast::error_code ignored;
    m_Stream.socket().close(ignored);
  }

  beast::tcp_stream m_Stream;
  Shared& m_Shared;
  std::string m_Peer;
  beast::flat_buffer m_Buffer;
  std::optional<http::request_parser<http::string_body>> m_Parser;
  std::array<char, 16 * 1024> m_Drain{};
};

}  // namespace

// One event loop per thread, each serving the connections handed to it in turn: a loop
// shared by many threads hands every step of every connection from thread to thread,
// which costs more than the step itself on a busy machine.
struct HttpServer::Impl {
  Shared shared;
  std::vector<std::unique_ptr<net::io_context>> contexts;
  std::vector<net::executor_work_guard<net::io_context::executor_type>> keepRunning;
  std::unique_ptr<tcp::acceptor> acceptor;
  std::size_t nextContext = 0;
  std::vector<std::thread> threads;

  Impl(Settings settings, Handler handler) {
    shared.settings = std::move(settings);
    shared.handler = std::move(handler);
    for (int i = 0; i < std::max(1, shared.settings.threads); ++i) {
      contexts.push_back(std::make_unique<net::io_context>(1));
      keepRunning.push_back(net::make_work_guard(*contexts.back()));
    }
    acceptor = std::make_unique<tcp::acceptor>(*contexts.front());
    beast::error_code error;
    const net::ip::address address = net::ip::make_address(shared.settings.host, error);
    if (error) throw std::runtime_error("cannot listen on " + shared.settings.host + ": not an IP address");
    const tcp::endpoint endpoint(address, shared.settings.port);
    const std::string where = shared.settings.host + ":" + std::to_string(shared.settings.port);
    if (acceptor->open(endpoint.protocol(), error))
      throw std::runtime_error("cannot listen on " + where + ": " + error.message());
    acceptor->set_option(net::socket_base::reuse_address(true), error);
    if (acceptor->bind(endpoint, error)) throw std::runtime_error("cannot listen on " + where + ": " + error.message());
    if (acceptor->listen(net::socket_base::max_listen_connections, error))
      throw std::runtime_error("cannot listen on " + where + ": " + error.message());
  }

  void Accept() {
    net::io_context& next = *contexts[nextContext++ % contexts.size()];
    acceptor->async_accept(next, [this](beast::error_code error, tcp::socket socket) {
      if (error == net::error::operation_aborted) return;
      if (!error) {
        if (shared.connections.load() >= shared.settings.maxConnections) {
          beast::error_code ignored;
          socket.close(ignored);
        } else {
          std::make_shared<Session>(std::move(socket), shared)->Start();
        }
      }
      Accept();
    });
  }
};

HttpServer::HttpServer(Settings settings, Handler handler)
    : m_Impl(std::make_unique<Impl>(std::move(settings), std::move(handler))) {}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Start() {
  m_Impl->Accept();
  for (const auto& context : m_Impl->contexts) m_Impl->threads.emplace_back([&context] { context->run(); });
}

void HttpServer::Stop() {
  if (m_Impl->threads.empty()) return;
  net::post(m_Impl->acceptor->get_executor(), [this] {
    beast::error_code ignored;
    m_Impl->acceptor->close(ignored);
  });
  for (const auto& context : m_Impl->contexts) context->stop();
  for (std::thread& thread : m_Impl->threads) thread.join();
  m_Impl->threads.clear();
}

std::uint16_t HttpServer::port() const { return m_Impl->acceptor->local_endpoint().port(); }

}  // namespace server
