#pragma once
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// Token buckets by key (a player, an address): `burst` requests at once, then one every
// 1 / perSecond seconds. Kept in the server's memory, so each server behind a load
// balancer counts its own share. Full buckets are forgotten when the table grows past
// its bound, so a flood of new addresses cannot grow it without end.
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  struct Rule {
    double burst = 1;
    double perSecond = 1;
  };

  explicit RateLimiter(Rule rule, std::size_t maxKeys = 200000) : m_Rule(rule), m_MaxKeys(maxKeys) {}

  // 0 when the key may go ahead (and one request is counted), else the whole seconds
  // until it may (for Retry-After).
  std::int64_t Take(const std::string& key, Clock::time_point now);
  // The keys it remembers now.
  std::size_t keyCount();

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point at;
  };

  // The tokens a bucket holds at a moment, up to the burst.
  double TokensAt(const Bucket& bucket, Clock::time_point now) const;
  void ForgetFullBuckets(Clock::time_point now);

  Rule m_Rule;
  std::size_t m_MaxKeys;
  std::mutex m_Mutex;
  std::unordered_map<std::string, Bucket> m_Buckets;
};

}  // namespace server
