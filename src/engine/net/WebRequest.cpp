/*
 * Turns an address into a running transfer and gives the caller a handle to it. Get and Send fill
 * a heap-allocated transfer, let Classify choose between network, local file and error, and hand
 * it to WebRequests::Start, even when it already carries an error. The handle owns the transfer
 * and cancels it when destroyed or overwritten. Error, Text, Bytes and Status stay empty or zero
 * until the transfer's done flag is set.
 */
#include "engine/net/WebRequest.h"

#include <cctype>
#include <utility>

#include "engine/net/WebRequests.h"
#include "engine/net/WebTransfer.h"

namespace engine {
namespace {

// The scheme of "scheme:rest", lower-cased; empty when the text starts with none. One
// letter before the colon is a drive letter of a path, not a scheme.
std::string SchemeOf(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon < 2) return {};
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
  std::string scheme;
  for (const char c : url.substr(0, colon)) {
    const auto u = static_cast<unsigned char>(c);
    // A character that no scheme may hold makes the whole text a path: "data/a:b" stops at the
    // slash and is treated as a local file.
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
    scheme.push_back(static_cast<char>(std::tolower(u)));
  }
  return scheme;
}

// Returns -1 for a character that is no hex digit, which tells PercentDecoded to keep the escape
// as plain text.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%20" becomes 2 * 16 + 0 = 32, a space. A broken or cut-off escape such as "%zz" or a final "%4"
// is copied unchanged.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// Fills in what the transfer must do for its address.
void Classify(WebTransfer& transfer) {
  const std::string_view url = transfer.url;
  if (url.empty()) {
    transfer.error = "empty request address";
    return;
  }
  const std::string scheme = SchemeOf(url);
  if (scheme.empty()) {
    transfer.kind = WebTransfer::Kind::LocalFile;
    transfer.path = transfer.url;
    return;
  }
  if (scheme == "http" || scheme == "https") {
    transfer.kind = WebTransfer::Kind::Http;
    return;
  }
  if (scheme == "file") {
    constexpr std::string_view prefix = "file://";
    constexpr std::string_view localHost = "localhost";
    // SchemeOf found the colon right after the scheme, so this offset is at most the text's length
    // and substr cannot throw, even for "file:".
    if (url.substr(scheme.size() + 1, 2) != "//") {
      transfer.error = "malformed file address '" + transfer.url + "'";
      return;
    }
    std::string_view rest = url.substr(prefix.size());
    if (rest.substr(0, localHost.size()) == localHost) rest.remove_prefix(localHost.size());
    if (rest.empty() || rest.front() != '/') {
      transfer.error = "file address '" + transfer.url + "' names another host";
      return;
    }
    transfer.kind = WebTransfer::Kind::LocalFile;
    transfer.path = PercentDecoded(rest);
    return;
  }
  transfer.error = "unsupported scheme '" + scheme + "' in '" + transfer.url + "'";
}

// The accessors return references, so the empty result must outlive the call.
const std::string& EmptyText() {
  static const std::string text;
  return text;
}

}  // namespace

WebRequest WebRequest::Get(std::string_view url, const Options& options) {
  auto transfer = std::make_unique<WebTransfer>();
  transfer->url = std::string(url);
  transfer->options = options;
  Classify(*transfer);
  WebRequests::Start(*transfer);
  return WebRequest(std::move(transfer));
}

WebRequest WebRequest::Get(std::string_view url) { return Get(url, Options{}); }

WebRequest WebRequest::Send(std::string_view method, std::string_view url, std::vector<std::string> headers,
                            std::string body, const Options& options) {
  auto transfer = std::make_unique<WebTransfer>();
  transfer->url = std::string(url);
  transfer->options = options;
  transfer->method = std::string(method);
  transfer->headers = std::move(headers);
  transfer->requestBody = std::move(body);
  Classify(*transfer);
  // Only Get may read local files. Changing the kind keeps CompleteLocalTransfers from reading the
  // path; an address that Classify already refused keeps its own error.
  if (transfer->kind == WebTransfer::Kind::LocalFile) {
    transfer->kind = WebTransfer::Kind::Rejected;
    transfer->error = "a " + transfer->method + " needs an http(s) address, not '" + transfer->url + "'";
  }
  WebRequests::Start(*transfer);
  return WebRequest(std::move(transfer));
}

WebRequest::WebRequest(std::unique_ptr<WebTransfer> transfer) : m_Transfer(std::move(transfer)) {}

WebRequest::WebRequest(WebRequest&& other) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    // The old transfer is cancelled while it still exists, because the assignment below destroys
    // it. Moving a handle passes on the pointer only, so the transfer's address stays the same.
    if (m_Transfer) WebRequests::Cancel(*m_Transfer);
    m_Transfer = std::move(other.m_Transfer);
  }
  return *this;
}

WebRequest::~WebRequest() {
  if (m_Transfer) WebRequests::Cancel(*m_Transfer);
}

// A moved-from handle counts as done, so a loop waiting on it ends, and Error then gives the
// reason.
bool WebRequest::IsDone() const { return !m_Transfer || m_Transfer->done; }

const std::string& WebRequest::Error() const {
  static const std::string moved = "request handle was moved from";
  if (!m_Transfer) return moved;
  return m_Transfer->done ? m_Transfer->error : EmptyText();
}

const std::string& WebRequest::Text() const { return m_Transfer && m_Transfer->done ? m_Transfer->body : EmptyText(); }

// The span views the transfer's own body without copying, so it must not be used after the
// handle's transfer is gone.
std::span<const std::uint8_t> WebRequest::Bytes() const {
  const std::string& text = Text();
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

const std::string& WebRequest::Url() const { return m_Transfer ? m_Transfer->url : EmptyText(); }

int WebRequest::Status() const { return m_Transfer && m_Transfer->done ? m_Transfer->status : 0; }

}  // namespace engine
