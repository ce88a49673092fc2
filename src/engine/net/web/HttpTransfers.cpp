// The browser's http(s) transfers, through the fetch API (emscripten's fetch). The
// browser runs a fetch on its own; its answer is taken in at the next Poll, as the
// desktop takes in curl's.
#include "engine/net/HttpTransfers.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/net/WebTransfer.h"

namespace engine {

struct HttpTransfers::Client {
  // The client that fetch's callbacks report to.
  static Client*& Current() {
    static Client* client = nullptr;
    return client;
  }

  void Start(WebTransfer& transfer) {
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::snprintf(attributes.requestMethod, sizeof attributes.requestMethod, "%s", transfer.method.c_str());
    SetCall(attributes, transfer);
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(transfer.options.totalTimeout.count());
    attributes.userData = &transfer;
    attributes.onsuccess = &Client::OnAnswer;
    attributes.onerror = &Client::OnAnswer;
    transfer.easy = emscripten_fetch(&attributes, transfer.url.c_str());
  }

  void Cancel(WebTransfer& transfer) {
    if (transfer.easy) {
      // Closing a running fetch aborts it; its callbacks never come.
      emscripten_fetch_close(static_cast<emscripten_fetch_t*>(transfer.easy));
      transfer.easy = nullptr;
    }
    std::erase(m_Answered, &transfer);
    m_Fields.erase(&transfer);
  }

  void Poll() {
    const std::vector<WebTransfer*> answered = std::move(m_Answered);
    m_Answered.clear();
    for (WebTransfer* transfer : answered) {
      m_Fields.erase(transfer);
      transfer->done = true;
    }
  }

  // The headers as the fetch takes them, name and value after each other; kept in the
  // transfer's own lines, split at their colon.
  void SetCall(emscripten_fetch_attr_t& attributes, WebTransfer& transfer) {
    if (transfer.headers.empty() && transfer.requestBody.empty()) return;
    auto& fields = m_Fields[&transfer];
    fields.clear();
    for (std::string& header : transfer.headers) {
      const std::size_t colon = header.find(':');
      if (colon == std::string::npos) continue;
      header[colon] = '\0';
      std::size_t value = colon + 1;
      while (value < header.size() && header[value] == ' ') ++value;
      fields.push_back(header.c_str());
      fields.push_back(header.c_str() + value);
    }
    fields.push_back(nullptr);
    attributes.requestHeaders = fields.data();
    attributes.requestData = transfer.requestBody.data();
    attributes.requestDataSize = transfer.requestBody.size();
  }

  static void OnAnswer(emscripten_fetch_t* fetch) {
    auto& transfer = *static_cast<WebTransfer*>(fetch->userData);
    TakeAnswer(transfer, *fetch);
    emscripten_fetch_close(fetch);
    transfer.easy = nullptr;
    // The one client takes every answer; it outlives its fetches, each closed (cancelled)
    // before it goes.
    Current()->m_Answered.push_back(&transfer);
  }

  static void TakeAnswer(WebTransfer& transfer, const emscripten_fetch_t& fetch) {
    const auto size = static_cast<std::size_t>(fetch.numBytes);
    transfer.status = fetch.status;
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

  // Fetches the browser has answered, done at the next Poll.
  std::vector<WebTransfer*> m_Answered;
  // The header fields of each running fetch that sends any, alive until its answer.
  std::map<const WebTransfer*, std::vector<const char*>> m_Fields;
};

HttpTransfers::HttpTransfers() : m_Client(std::make_unique<Client>()) { Client::Current() = m_Client.get(); }

HttpTransfers::~HttpTransfers() { Client::Current() = nullptr; }

bool HttpTransfers::Start(WebTransfer& transfer) {
  m_Client->Start(transfer);
  return true;
}

void HttpTransfers::Cancel(WebTransfer& transfer) { m_Client->Cancel(transfer); }

void HttpTransfers::Poll() { m_Client->Poll(); }

}  // namespace engine
