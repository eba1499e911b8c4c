// How many requests one address may make: a bucket per address that holds up to a minute's allowance
// and fills again at that rate, so a page that loads and sends its records never meets the limit,
// while a device sending without pause gets "429 Too Many Requests" for what it sends over it.
// Time is the caller's (seconds on any clock that never goes back), so tests can move it.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace teacher::serve {

class RateLimit {
public:
    explicit RateLimit(int requestsPerMinute) : perMinute_(requestsPerMinute) {}

    // Whether a request from address at time now_s is within its allowance (and counts it); when it
    // is not, retryAfter_s says when the next one will be.
    bool admit(const std::string& address, double now_s, int& retryAfter_s);

    // The most addresses remembered; past it, those whose allowance is whole again are forgotten.
    static constexpr std::size_t kAddressesKept = 4096;

private:
    struct Bucket {
        double requests = 0;  // allowance left
        double at_s = 0;      // when it was last counted
    };
    void forgetIdle(double now_s);

    const int perMinute_;
    std::mutex mutex_;
    std::map<std::string, Bucket> buckets_;
};

}  // namespace teacher::serve
