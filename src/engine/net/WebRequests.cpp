#include "engine/net/WebRequests.h"

#include <algorithm>
#include <vector>

#include "engine/net/HttpTransfers.h"
#include "engine/net/LocalTransfers.h"
#include "engine/net/WebTransfer.h"

namespace engine {
namespace {

// The running transfers: over the network on the platform's client, local reads and
// requests refused at the start in a queue. One per process, made on the first request.
class Driver {
 public:
  static Driver& Instance() {
    static Driver driver;
    return driver;
  }

  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  ~Driver() {
    if (!m_Client) return;
    for (WebTransfer* transfer : m_Http) m_Client->Cancel(*transfer);
  }

  void Start(WebTransfer& transfer) {
    if (transfer.kind == WebTransfer::Kind::Http && Client().Start(transfer)) {
      m_Http.push_back(&transfer);
      return;
    }
    m_Local.push_back(&transfer);
  }

  void Cancel(WebTransfer& transfer) {
    if (std::find(m_Http.begin(), m_Http.end(), &transfer) != m_Http.end()) m_Client->Cancel(transfer);
    std::erase(m_Http, &transfer);
    std::erase(m_Local, &transfer);
  }

  void Poll() {
    CompleteLocalTransfers(m_Local);
    if (m_Http.empty()) return;
    m_Client->Poll();
    std::erase_if(m_Http, [](const WebTransfer* transfer) { return transfer->done; });
  }

  std::size_t RunningCount() const { return m_Http.size() + m_Local.size(); }

 private:
  Driver() = default;

  // The client is made at the first request over the network: the game's own files never
  // need it, and on the desktop it loads curl and the TLS library under it.
  HttpTransfers& Client() {
    if (!m_Client) m_Client = std::make_unique<HttpTransfers>();
    return *m_Client;
  }

  std::unique_ptr<HttpTransfers> m_Client;
  std::vector<WebTransfer*> m_Http;
  // Local reads and requests refused at the start, completed at the next Poll.
  std::vector<WebTransfer*> m_Local;
};

}  // namespace

void WebRequests::Poll() { Driver::Instance().Poll(); }

std::size_t WebRequests::RunningCount() { return Driver::Instance().RunningCount(); }

void WebRequests::Start(WebTransfer& transfer) { Driver::Instance().Start(transfer); }

void WebRequests::Cancel(WebTransfer& transfer) { Driver::Instance().Cancel(transfer); }

}  // namespace engine
