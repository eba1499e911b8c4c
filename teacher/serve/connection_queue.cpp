// The workers and the waiting connections.
#include "teacher/serve/connection_queue.h"

#include <utility>

namespace teacher::serve {

namespace {

thread_local bool tAnsweringOverflow = false;

}  // namespace

bool answeringOverflow() { return tAnsweringOverflow; }

ConnectionQueue::ConnectionQueue(std::size_t workers, std::size_t waiting) : waiting_(waiting) {
    for (std::size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
}

ConnectionQueue::~ConnectionQueue() {
    // The server ends a queue through shutdown(); one left otherwise still joins its workers.
    if (!threads_.empty()) shutdown();
}

void ConnectionQueue::enqueue(std::function<void()> connection) {
    {
        const std::lock_guard lock(mutex_);
        if (jobs_.size() < waiting_) {
            jobs_.push_back(std::move(connection));
            ready_.notify_one();
            return;
        }
    }
    tAnsweringOverflow = true;
    connection();
    tAnsweringOverflow = false;
}

void ConnectionQueue::shutdown() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    ready_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
}

void ConnectionQueue::work() {
    for (;;) {
        std::function<void()> connection;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            connection = std::move(jobs_.front());
            jobs_.pop_front();
        }
        connection();
    }
}

}  // namespace teacher::serve
