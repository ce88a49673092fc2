// The desktop's http(s) transfers: one curl multi handle, loaded at the first request
// over the network, following redirects one hop at a time by WebRedirect's rule.
#include "engine/net/HttpTransfers.h"

#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/net/WebRedirect.h"
#include "engine/net/WebTransfer.h"
#include "engine/net/desktop/CurlLibrary.h"

namespace engine {

struct HttpTransfers::Client {
  ~Client() {
    if (!m_Multi) return;
    m_Curl->MultiCleanup(m_Multi);
    m_Curl->GlobalCleanup();
  }

  void Poll() {
    int running = 0;
    m_Curl->MultiPerform(m_Multi, &running);
    int queued = 0;
    while (CURLMsg* message = m_Curl->MultiInfoRead(m_Multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      WebTransfer* transfer = nullptr;
      m_Curl->EasyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      CompleteHttp(*transfer, message->data.result);
    }
  }

  // curl, and the TLS library under it, are loaded and set up at the first request over
  // the network: the game's own files never need them, and they are a good part of the
  // memory a run touches. False, with the reason, when they cannot be.
  bool StartCurl(std::string& why) {
    if (m_Multi) return true;
    m_Curl = CurlLibrary::Load(why);
    if (!m_Curl) return false;
    if (m_Curl->GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      why = "curl could not be set up";
      return false;
    }
    m_Multi = m_Curl->MultiInit();
    if (m_Multi) return true;
    m_Curl->GlobalCleanup();
    why = "curl could not be set up";
    return false;
  }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<WebTransfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.options.maxBytes) {
      transfer.exceededSize = true;
      return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
  }

  // Keeps the last status line: after a redirect, the answer that counts is the last one.
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<WebTransfer*>(user);
    const std::size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
        line.remove_suffix(1);
      }
      transfer.statusLine = std::string(line);
    }
    return bytes;
  }

  // Sets the transfer up on a new easy handle; false (with the error set) when curl
  // refuses it.
  bool Attach(WebTransfer& transfer) {
    std::string why;
    CURL* easy = StartCurl(why) ? m_Curl->EasyInit() : nullptr;
    if (!easy) {
      transfer.error = "could not start a request for '" + transfer.url + "'" + (why.empty() ? "" : ": " + why);
      return false;
    }
    const auto& options = transfer.options;
    if (transfer.location.empty()) transfer.location = transfer.url;
    m_Curl->EasySetopt(easy, CURLOPT_URL, transfer.location.c_str());
    // The address chose http or https already; it may not switch to any other protocol
    // that curl knows. Redirects are followed here, one hop at a time, so that each one
    // is checked against WebRedirect's rule.
    m_Curl->EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    m_Curl->EasySetopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    m_Curl->EasySetopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    m_Curl->EasySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    m_Curl->EasySetopt(easy, CURLOPT_USERAGENT, "numrise/" NUMRISE_VERSION);
    m_Curl->EasySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    m_Curl->EasySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    m_Curl->EasySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    m_Curl->EasySetopt(easy, CURLOPT_WRITEFUNCTION, &Client::OnBody);
    m_Curl->EasySetopt(easy, CURLOPT_WRITEDATA, &transfer);
    m_Curl->EasySetopt(easy, CURLOPT_HEADERFUNCTION, &Client::OnHeader);
    m_Curl->EasySetopt(easy, CURLOPT_HEADERDATA, &transfer);
    m_Curl->EasySetopt(easy, CURLOPT_ERRORBUFFER, transfer.curlError.data());
    m_Curl->EasySetopt(easy, CURLOPT_PRIVATE, &transfer);
    if (transfer.method != "GET") SetCall(easy, transfer);
    if (m_Curl->MultiAddHandle(m_Multi, easy) != CURLM_OK) {
      m_Curl->EasyCleanup(easy);
      transfer.error = "could not start a request for '" + transfer.url + "'";
      return false;
    }
    transfer.easy = easy;
    return true;
  }

  // The method, headers and body of an API call. curl would hold back a larger body for
  // an answer to "Expect: 100-continue"; the empty header leaves that out.
  void SetCall(CURL* easy, WebTransfer& transfer) {
    m_Curl->EasySetopt(easy, CURLOPT_CUSTOMREQUEST, transfer.method.c_str());
    m_Curl->EasySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.requestBody.size()));
    m_Curl->EasySetopt(easy, CURLOPT_POSTFIELDS, transfer.requestBody.c_str());
    curl_slist* list = m_Curl->SlistAppend(nullptr, "Expect:");
    for (const std::string& header : transfer.headers) list = m_Curl->SlistAppend(list, header.c_str());
    m_Curl->EasySetopt(easy, CURLOPT_HTTPHEADER, list);
    transfer.headerList = list;
  }

  void Detach(WebTransfer& transfer) {
    m_Curl->MultiRemoveHandle(m_Multi, transfer.easy);
    m_Curl->EasyCleanup(transfer.easy);
    transfer.easy = nullptr;
    m_Curl->SlistFreeAll(static_cast<curl_slist*>(transfer.headerList));
    transfer.headerList = nullptr;
  }

  std::string SizeError(const WebTransfer& transfer) const {
    return "answer of '" + transfer.url + "' is larger than " + std::to_string(transfer.options.maxBytes) + " bytes";
  }

  void CompleteHttp(WebTransfer& transfer, CURLcode result) {
    long status = 0;
    m_Curl->EasyGetinfo(static_cast<CURL*>(transfer.easy), CURLINFO_RESPONSE_CODE, &status);
    char* redirect = nullptr;
    if (result == CURLE_OK && status >= 300 && status < 400) {
      m_Curl->EasyGetinfo(static_cast<CURL*>(transfer.easy), CURLINFO_REDIRECT_URL, &redirect);
    }
    const std::string next = redirect != nullptr ? redirect : "";
    Detach(transfer);
    if (!next.empty() && FollowRedirect(transfer, next)) return;
    transfer.done = true;
    transfer.status = result == CURLE_OK ? static_cast<int>(status) : 0;
    if (result != CURLE_OK) {
      transfer.body.clear();
      if (transfer.exceededSize || result == CURLE_FILESIZE_EXCEEDED) {
        transfer.error = SizeError(transfer);
      } else if (transfer.curlError[0] != '\0') {
        transfer.error = transfer.curlError.data();
      } else {
        transfer.error = m_Curl->EasyStrerror(result);
      }
      return;
    }
    if (status >= 400) {
      transfer.error = transfer.statusLine.empty() ? "HTTP " + std::to_string(status) : transfer.statusLine;
    }
  }

  // True when the transfer goes on at the new address; otherwise it ends as a failure
  // that says why, also in the log.
  bool FollowRedirect(WebTransfer& transfer, const std::string& next) {
    std::optional<std::string> refusal = WebRedirect::Refusal(transfer.location, next);
    if (!refusal && transfer.redirects >= WebRedirect::kMaxHops) {
      refusal = "more than " + std::to_string(WebRedirect::kMaxHops) + " redirects";
    }
    if (!refusal) {
      ++transfer.redirects;
      transfer.location = next;
      transfer.body.clear();
      transfer.statusLine.clear();
      transfer.curlError[0] = '\0';
      if (Attach(transfer)) return true;
      refusal = transfer.error;
    }
    transfer.done = true;
    transfer.body.clear();
    transfer.error = "redirect of '" + transfer.location + "' to '" + next + "' refused: " + *refusal;
    Debug::LogError("web request " + transfer.url + ": " + transfer.error);
    return true;
  }

  const CurlLibrary* m_Curl = nullptr;
  CURLM* m_Multi = nullptr;
};

HttpTransfers::HttpTransfers() : m_Client(std::make_unique<Client>()) {}

HttpTransfers::~HttpTransfers() = default;

bool HttpTransfers::Start(WebTransfer& transfer) { return m_Client->Attach(transfer); }

void HttpTransfers::Cancel(WebTransfer& transfer) {
  if (transfer.easy) m_Client->Detach(transfer);
}

void HttpTransfers::Poll() { m_Client->Poll(); }

}  // namespace engine
