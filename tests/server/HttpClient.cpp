/*
 * Sends one HTTP/1.1 request over a fresh loopback socket and turns the raw answer into a status,
 * a header map and a body. Send builds the request text, then runs Connect, SendAll, ReadToClose
 * and Parse in that order and closes the socket itself; Post adds its headers and goes through
 * Send. A failed connection or a time-out is recorded as a test failure and gives a reply with
 * status 0, so the caller still has an object to check.
 */
#include "HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>

namespace server_test {

engine::Json HttpReply::Json() const {
  // The failure is recorded without ending the test, and a body that does not parse becomes a
  // default Json.
  const std::optional<engine::Json> value = engine::JsonParse(body);
  EXPECT_TRUE(value) << "not JSON: " << body;
  return value.value_or(engine::Json());
}

HttpReply HttpClient::Send(const std::string& method, const std::string& path, const std::string& body,
                           const std::vector<std::pair<std::string, std::string>>& headers) const {
  // "Connection: close" makes the end of the answer visible: ReadToClose returns text only once
  // the connection ends, so a connection kept open would run into the time-out.
  std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
  for (const auto& [name, value] : headers) request += name + ": " + value + "\r\n";
  // A POST states its length even when it is 0; other methods do so only with a body.
  if (!body.empty() || method == "POST") request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  request += "\r\n" + body;
  const int socket = Connect();
  if (socket < 0) {
    ADD_FAILURE() << "cannot connect to port " << m_Port;
    return {};
  }
  // A failed send does not end the exchange: whatever the server answered before it closed is
  // still read.
  SendAll(socket, request);
  const std::optional<std::string> answer = ReadToClose(socket, std::chrono::seconds(20));
  close(socket);
  if (!answer) {
    ADD_FAILURE() << method << " " << path << ": no answer";
    return {};
  }
  return Parse(*answer);
}

HttpReply HttpClient::Post(const std::string& path, const engine::Json& body, const std::string& token) const {
  std::vector<std::pair<std::string, std::string>> headers = {{"Content-Type", "application/json"}};
  if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
  return Send("POST", path, engine::JsonToText(body), headers);
}

int HttpClient::Connect() const {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(m_Port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(socket);
    return -1;
  }
  return socket;
}

bool HttpClient::SendAll(int socket, std::string_view text) {
  while (!text.empty()) {
    // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return instead of a SIGPIPE that would end the test process.
    const ssize_t sent = send(socket, text.data(), text.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::optional<std::string> HttpClient::ReadToClose(int socket, std::chrono::milliseconds wait) {
  // One deadline covers the whole answer, so bytes that trickle in do not extend the wait.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::string text;
  char buffer[16384];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // This also keeps a negative time from poll, which would take it as waiting forever.
    if (left.count() <= 0) return std::nullopt;
    pollfd ready{socket, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
    // A reset after the answer ends it as well as a close does.
    if (got <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

HttpReply HttpClient::Parse(const std::string& text) {
  HttpReply reply;
  const std::size_t headerEnd = text.find("\r\n\r\n");
  if (text.rfind("HTTP/1.", 0) != 0 || headerEnd == std::string::npos) return reply;
  // "HTTP/1.1 " is 9 characters, so "HTTP/1.1 201 Created" gives 201.
  reply.status = std::stoi(text.substr(9, 3));
  std::size_t at = text.find("\r\n") + 2;
  while (at < headerEnd) {
    // headerEnd is where the last header's own line break starts, so this search finds an end for
    // that header too.
    const std::size_t end = text.find("\r\n", at);
    const std::string line = text.substr(at, end - at);
    const std::size_t colon = line.find(':');
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    // When a header comes twice, the later value replaces the earlier one.
    reply.headers[name] = value;
    at = end + 2;
  }
  reply.body = text.substr(headerEnd + 4);
  return reply;
}

}  // namespace server_test
