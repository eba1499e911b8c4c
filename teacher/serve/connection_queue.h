// The connections of `serve` waiting for one of a fixed number of workers (cpp-httplib's task queue).
// When as many wait as the limit allows, a further one is answered on the accepting thread itself,
// with answeringOverflow() true there so that the answer is "503, try again": the accepting thread
// meanwhile accepts no other, and a flood waits in the system's queue of connections instead of in
// the server's memory.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace teacher::serve {

// Whether this thread is answering a connection that found no room.
bool answeringOverflow();

class ConnectionQueue final : public httplib::TaskQueue {
public:
    ConnectionQueue(std::size_t workers, std::size_t waiting);
    ~ConnectionQueue() override;
    ConnectionQueue(const ConnectionQueue&) = delete;
    ConnectionQueue& operator=(const ConnectionQueue&) = delete;

    void enqueue(std::function<void()> connection) override;
    // Answers the connections still waiting, then ends the workers.
    void shutdown() override;

private:
    void work();

    const std::size_t waiting_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool ending_ = false;
};

}  // namespace teacher::serve
