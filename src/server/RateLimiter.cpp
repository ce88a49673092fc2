/*
 * Keeps a token bucket for each key, all under one mutex. Take first refills the key's bucket for
 * the time since its last call, then either spends a token and returns 0 or returns the whole
 * seconds to wait.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace server {

std::int64_t RateLimiter::Take(const std::string& key, Clock::time_point now) {
  const std::lock_guard lock(m_Mutex);
  auto found = m_Buckets.find(key);
  if (found == m_Buckets.end()) {
    if (m_Buckets.size() >= m_MaxKeys) ForgetFullBuckets(now);
    found = m_Buckets.emplace(key, Bucket{m_Rule.burst, now}).first;
  }
  Bucket& bucket = found->second;
  bucket.tokens = TokensAt(bucket, now);
  bucket.at = now;
  if (bucket.tokens >= 1) {
    bucket.tokens -= 1;
    return 0;
  }
  // With 0.25 tokens and 0.5 a second, 0.75 / 0.5 = 1.5 is rounded up to 2, as after 1 second the
  // token would still be short.
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil((1 - bucket.tokens) / m_Rule.perSecond)));
}

std::size_t RateLimiter::keyCount() {
  const std::lock_guard lock(m_Mutex);
  return m_Buckets.size();
}

double RateLimiter::TokensAt(const Bucket& bucket, Clock::time_point now) const {
  const double seconds = std::chrono::duration<double>(now - bucket.at).count();
  return std::min(m_Rule.burst, bucket.tokens + std::max(0.0, seconds) * m_Rule.perSecond);
}

void RateLimiter::ForgetFullBuckets(Clock::time_point now) {
  // A full bucket answers just as the new one Take would create, so dropping it changes nothing
  // for its key.
  std::erase_if(m_Buckets, [&](const auto& entry) { return TokensAt(entry.second, now) >= m_Rule.burst; });
  // Every bucket busy: a flood of keys. Starting afresh lets them all through once more,
  // which beats refusing everybody or growing without end.
  if (m_Buckets.size() >= m_MaxKeys) m_Buckets.clear();
}

}  // namespace server
