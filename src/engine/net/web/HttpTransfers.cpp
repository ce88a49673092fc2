// The browser's WebRequests: http(s) through the fetch API (emscripten's fetch), local
// files from the packaged data in the page's file system. The browser runs a fetch on its
// own; its answer is taken in at the next Poll, as the desktop takes in curl's.
#include "engine/net/WebRequests.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <vector>

#include "engine/net/LocalTransfers.h"
#include "engine/net/WebTransfer.h"

namespace engine {
namespace {

class Driver {
 public:
  static Driver& Instance() {
    static Driver driver;
    return driver;
  }

  void Start(WebTransfer& transfer) {
    if (transfer.kind == WebTransfer::Kind::Http) {
      emscripten_fetch_attr_t attributes;
      emscripten_fetch_attr_init(&attributes);
      std::strcpy(attributes.requestMethod, "GET");
      attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
      attributes.timeoutMSecs = static_cast<unsigned long>(transfer.options.totalTimeout.count());
      attributes.userData = &transfer;
      attributes.onsuccess = &Driver::OnAnswer;
      attributes.onerror = &Driver::OnAnswer;
      transfer.easy = emscripten_fetch(&attributes, transfer.url.c_str());
      m_Http.push_back(&transfer);
      return;
    }
    m_Local.push_back(&transfer);
  }

  void Cancel(WebTransfer& transfer) {
    if (transfer.easy) {
      // Closing a running fetch aborts it; its callbacks never come.
      emscripten_fetch_close(static_cast<emscripten_fetch_t*>(transfer.easy));
      transfer.easy = nullptr;
    }
    std::erase(m_Http, &transfer);
    std::erase(m_Answered, &transfer);
    std::erase(m_Local, &transfer);
  }

  void Poll() {
    CompleteLocalTransfers(m_Local);
    const std::vector<WebTransfer*> answered = std::move(m_Answered);
    m_Answered.clear();
    for (WebTransfer* transfer : answered) {
      std::erase(m_Http, transfer);
      transfer->done = true;
    }
  }

  std::size_t RunningCount() const { return m_Http.size() + m_Local.size(); }

 private:
  static void OnAnswer(emscripten_fetch_t* fetch) {
    auto& transfer = *static_cast<WebTransfer*>(fetch->userData);
    Instance().TakeAnswer(transfer, *fetch);
    emscripten_fetch_close(fetch);
    transfer.easy = nullptr;
    Instance().m_Answered.push_back(&transfer);
  }

  void TakeAnswer(WebTransfer& transfer, const emscripten_fetch_t& fetch) const {
    const auto size = static_cast<std::size_t>(fetch.numBytes);
    if (fetch.status == 0) {
      // The browser tells a page nothing more of a failed fetch (no answer, refused,
      // timed out, or blocked by the address's cross-origin rules).
      transfer.error = "no answer from '" + transfer.url + "'";
      return;
    }
    if (size > transfer.options.maxBytes) {
      transfer.error =
          "answer of '" + transfer.url + "' is larger than " + std::to_string(transfer.options.maxBytes) + " bytes";
      return;
    }
    transfer.body.assign(fetch.data ? fetch.data : "", size);
    if (fetch.status >= 400) {
      transfer.error = "HTTP " + std::to_string(fetch.status) +
                       (fetch.statusText[0] != '\0' ? std::string(" ") + fetch.statusText : std::string());
    }
  }

  std::vector<WebTransfer*> m_Http;
  // Fetches the browser has answered, done at the next Poll.
  std::vector<WebTransfer*> m_Answered;
  std::vector<WebTransfer*> m_Local;
};

}  // namespace

void WebRequests::Poll() { Driver::Instance().Poll(); }

std::size_t WebRequests::RunningCount() { return Driver::Instance().RunningCount(); }

void WebRequests::Start(WebTransfer& transfer) { Driver::Instance().Start(transfer); }

void WebRequests::Cancel(WebTransfer& transfer) { Driver::Instance().Cancel(transfer); }

}  // namespace engine
