#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

// A small HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests of code that
// talks to web services. Each path answers with a canned reply; unknown paths get 404.
// It runs on its own threads, stops at destruction, and stops by itself after its
// lifetime so that a stuck test cannot keep it alive.
class LocalHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string reason = "OK";
    std::string body;
    std::string contentType = "application/json";
    // Without a length the answer ends when the connection closes.
    bool sendLength = true;
    // Time to hold the connection before answering: longer than a client's time-out, it
    // plays a server that hangs.
    std::chrono::milliseconds delay{0};
    // Held unanswered until Release() or the server stops, however long that is: a server
    // that hangs for exactly as long as the test wants, whatever the clock says.
    bool held = false;
    // Further header lines, e.g. "Location: /elsewhere".
    std::vector<std::string> headers;
  };

  static Answer Ok(const std::string& body) {
    Answer answer;
    answer.body = body;
    return answer;
  }
  static Answer Status(int status, const std::string& reason, const std::string& body = {}) {
    Answer answer;
    answer.status = status;
    answer.reason = reason;
    answer.body = body;
    return answer;
  }

  explicit LocalHttpServer(std::chrono::milliseconds lifetime = std::chrono::seconds(30))
      : m_Deadline(std::chrono::steady_clock::now() + lifetime) {
    m_Listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_Listener < 0) throw std::runtime_error("LocalHttpServer: no socket");
    const int yes = 1;
    ::setsockopt(m_Listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_Listener, 16) != 0 ||
        ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ::close(m_Listener);
      throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
    }
    m_Port = ntohs(address.sin_port);
    m_Acceptor = std::thread([this] { AcceptLoop(); });
  }

  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  ~LocalHttpServer() { Stop(); }

  void Route(const std::string& path, const Answer& answer) {
    const std::lock_guard lock(m_Mutex);
    m_Routes[path] = answer;
  }

  // "http://127.0.0.1:PORT", the host part that services are configured with.
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
  std::string Url(std::string_view path) const { return Host() + std::string(path); }

  // Paths of the requests received so far, in order of arrival.
  std::vector<std::string> RequestedPaths() const {
    const std::lock_guard lock(m_Mutex);
    return m_Requested;
  }

  // Answers every held request, those held now and those still to come.
  void Release() {
    {
      const std::lock_guard lock(m_Mutex);
      m_Released = true;
    }
    m_Wake.notify_all();
  }

  void Stop() {
    {
      const std::lock_guard lock(m_Mutex);
      if (m_Stopping) return;
      m_Stopping = true;
    }
    m_Wake.notify_all();
    if (m_Acceptor.joinable()) m_Acceptor.join();
    for (std::thread& connection : m_Connections) connection.join();
    ::close(m_Listener);
  }

 private:
  bool ShouldStop() const {
    const std::lock_guard lock(m_Mutex);
    return m_Stopping || std::chrono::steady_clock::now() >= m_Deadline;
  }

  void AcceptLoop() {
    while (!ShouldStop()) {
      pollfd waiting{m_Listener, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int client = ::accept(m_Listener, nullptr, nullptr);
      if (client < 0) continue;
      m_Connections.emplace_back([this, client] { Serve(client); });
    }
  }

  // The request line's path, or empty when no complete request head arrived in time.
  std::string ReadRequestPath(int client) const {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && !ShouldStop()) {
      pollfd waiting{client, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) return {};
      head.append(buffer, static_cast<std::size_t>(got));
    }
    const std::size_t start = head.find(' ');
    const std::size_t end = head.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos) return {};
    return head.substr(start + 1, end - start - 1);
  }

  void Serve(int client) {
    const std::string path = ReadRequestPath(client);
    Answer answer = Status(404, "Not Found", "no such path");
    {
      std::unique_lock lock(m_Mutex);
      m_Requested.push_back(path);
      if (const auto found = m_Routes.find(path); found != m_Routes.end()) answer = found->second;
      if (answer.held)
        m_Wake.wait_until(lock, m_Deadline, [this] { return m_Stopping || m_Released; });
      else
        m_Wake.wait_for(lock, answer.delay, [this] { return m_Stopping; });
    }
    std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " " + answer.reason + "\r\n" +
                        "Content-Type: " + answer.contentType + "\r\nConnection: close\r\n";
    for (const std::string& header : answer.headers) reply += header + "\r\n";
    if (answer.sendLength) reply += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    reply += "\r\n" + answer.body;
    std::size_t sent = 0;
    while (sent < reply.size() && !ShouldStop()) {
      const ssize_t wrote = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
      if (wrote <= 0) break;
      sent += static_cast<std::size_t>(wrote);
    }
    ::shutdown(client, SHUT_RDWR);
    ::close(client);
  }

  const std::chrono::steady_clock::time_point m_Deadline;
  int m_Listener = -1;
  int m_Port = 0;
  mutable std::mutex m_Mutex;
  std::condition_variable m_Wake;
  bool m_Stopping = false;
  bool m_Released = false;
  std::map<std::string, Answer> m_Routes;
  std::vector<std::string> m_Requested;
  std::thread m_Acceptor;
  // Only the acceptor thread adds to this, and Stop reads it after joining the acceptor.
  std::vector<std::thread> m_Connections;
};

}  // namespace testsupport
