// The allowance of requests per address.
#include "teacher/serve/rate_limit.h"

#include <algorithm>
#include <cmath>

namespace teacher::serve {

namespace {

constexpr double kMinute_s = 60.0;

}  // namespace

bool RateLimit::admit(const std::string& address, double now_s, int& retryAfter_s) {
    const std::lock_guard lock(mutex_);
    if (buckets_.size() >= kAddressesKept && buckets_.find(address) == buckets_.end()) forgetIdle(now_s);
    const double perSecond = perMinute_ / kMinute_s;
    auto [it, added] = buckets_.try_emplace(address, Bucket{static_cast<double>(perMinute_), now_s});
    Bucket& bucket = it->second;
    if (!added) {
        bucket.requests = std::min<double>(perMinute_, bucket.requests + std::max(0.0, now_s - bucket.at_s) * perSecond);
        bucket.at_s = now_s;
    }
    if (bucket.requests >= 1.0) {
        bucket.requests -= 1.0;
        return true;
    }
    retryAfter_s = std::max(1, static_cast<int>(std::ceil((1.0 - bucket.requests) / perSecond)));
    return false;
}

void RateLimit::forgetIdle(double now_s) {
    const double perSecond = perMinute_ / kMinute_s;
    std::erase_if(buckets_, [&](const auto& entry) {
        return entry.second.requests + (now_s - entry.second.at_s) * perSecond >= perMinute_;
    });
}

}  // namespace teacher::serve
