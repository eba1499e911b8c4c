// The server on cpp-httplib: its limits, its routes, and the answers to a page.
#include "teacher/serve/http_server.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "platform/os/cfile.h"
#include "teacher/serve/connection_queue.h"
#include "teacher/serve/rate_limit.h"

namespace teacher::serve {

namespace {

constexpr char kRecordsPath[] = "/records";
// What tells the page that it was served by this receiver, and where its records go; a plain web
// server has no such file, and the page then keeps its records to itself.
constexpr char kReceiverPath[] = "/receiver.json";
constexpr char kReceiverAnswer[] = "{\"records\": \"records\"}\n";
constexpr char kIdHeader[] = "X-Record-Id";
constexpr int kBusyRetry_s = 5;
constexpr int kLogRetry_s = 30;
// A file of the browser build is some megabytes at most; one larger is no file of it.
constexpr std::uintmax_t kLargestFile = std::uintmax_t{256} << 20;

void answer(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text + "\n", "text/plain; charset=utf-8");
}

void answerLater(httplib::Response& res, int status, int retryAfter_s, const std::string& text) {
    answer(res, status, text);
    res.set_header("Retry-After", std::to_string(retryAfter_s));
}

// The connection is closed after the answer: what the client sent after its headers is not read.
void answerAndClose(httplib::Response& res, int status, const std::string& text) {
    answer(res, status, text);
    res.set_header("Connection", "close");
}

// A Content-Length header's value; nullopt when it is not one.
std::optional<std::uintmax_t> contentLength(const httplib::Request& req) {
    const std::string value = req.get_header_value("Content-Length");
    std::uintmax_t length = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (value.empty() || error != std::errc{} || end != value.data() + value.size()) return std::nullopt;
    return length;
}

// The file's bytes; nullopt when it cannot be read (gone since the list was made).
std::optional<std::string> fileBytes(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kLargestFile) return std::nullopt;
    std::FILE* file = platform::openCFile(path, "rb");
    if (file == nullptr) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    bytes.resize(got);
    return bytes;
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

struct RecordServer::Impl {
    Impl(const WebFiles& served, RecordIntake& records, ServerLimits given, ServerClock time)
        : files(served), intake(records), limits(given), clock(time ? std::move(time) : ServerClock(steadySeconds)),
          rateLimit(given.requestsPerMinute) {}

    httplib::Server::HandlerResponse screen(const httplib::Request& req, httplib::Response& res);
    void serveFile(const httplib::Request& req, httplib::Response& res) const;
    void receive(const httplib::Request& req, httplib::Response& res);

    const WebFiles& files;
    RecordIntake& intake;
    const ServerLimits limits;
    const ServerClock clock;
    RateLimit rateLimit;
    httplib::Server server;
    int port = 0;

    std::mutex mutex;
    std::condition_variable runEnded;
    bool stopping = false;
    bool running = false;
};

// Everything that decides a request before its body is read: room, the device's allowance, the path
// and the method, the body's length.
httplib::Server::HandlerResponse RecordServer::Impl::screen(const httplib::Request& req, httplib::Response& res) {
    using Handled = httplib::Server::HandlerResponse;
    if (answeringOverflow()) {
        answerAndClose(res, 503, "too many connections: try again in a few seconds");
        res.set_header("Retry-After", std::to_string(kBusyRetry_s));
        return Handled::Handled;
    }
    int retryAfter_s = 0;
    if (!rateLimit.admit(req.remote_addr, clock(), retryAfter_s)) {
        answerLater(res, 429, retryAfter_s, "too many requests from this device: try again later");
        return Handled::Handled;
    }
    const bool chunked = req.has_header("Transfer-Encoding");
    const std::optional<std::uintmax_t> length = contentLength(req);
    if (req.has_header("Content-Length") && !length) {
        answerAndClose(res, 400, "the Content-Length is not a number");
        return Handled::Handled;
    }
    if (req.path == kRecordsPath) {
        if (req.method != "POST") {
            answerAndClose(res, 405, "records are sent with POST");
            res.set_header("Allow", "POST");
            return Handled::Handled;
        }
        if (chunked || !length) {
            answerAndClose(res, 411, "a record is sent with a Content-Length");
            return Handled::Handled;
        }
        if (*length > limits.largestBody) {
            answerAndClose(res, 413, "a record is at most " + std::to_string(limits.largestBody) + " bytes");
            return Handled::Handled;
        }
        return Handled::Unhandled;
    }
    if (req.path != kReceiverPath && !files.find(req.path)) {
        answerAndClose(res, 404, "no such file here");
        return Handled::Handled;
    }
    if (req.method != "GET" && req.method != "HEAD") {
        answerAndClose(res, 405, "files are fetched with GET");
        res.set_header("Allow", "GET, HEAD");
        return Handled::Handled;
    }
    if (chunked || length.value_or(0) > 0) {
        answerAndClose(res, 400, "a request for a file has no body");
        return Handled::Handled;
    }
    return Handled::Unhandled;
}

void RecordServer::Impl::serveFile(const httplib::Request& req, httplib::Response& res) const {
    if (req.path == kReceiverPath) {
        res.set_content(kReceiverAnswer, "application/json");
        res.set_header("Cache-Control", "no-store");
        return;
    }
    const std::optional<WebFile> file = files.find(req.path);
    std::optional<std::string> bytes;
    if (file) bytes = fileBytes(file->path);
    if (!bytes) {
        answer(res, 404, "no such file here");
        return;
    }
    res.set_content(std::move(*bytes), file->contentType.c_str());
    // A bank saved anew must reach the next page that loads.
    res.set_header("Cache-Control", "no-cache");
}

void RecordServer::Impl::receive(const httplib::Request& req, httplib::Response& res) {
    const IntakeResult result = intake.receive(req.get_header_value(kIdHeader), req.body);
    switch (result.outcome) {
        case IntakeOutcome::Written: answer(res, 201, "written"); return;
        case IntakeOutcome::AlreadyWritten: answer(res, 200, "written before"); return;
        case IntakeOutcome::BadId:
            answer(res, 400, std::string(kIdHeader) + " must be 16 to 64 letters, digits, - or _");
            return;
        case IntakeOutcome::BadRecord: answer(res, 400, std::string(faultText(result.record.fault))); return;
        case IntakeOutcome::IdReused: answer(res, 409, "this identity was written with another record"); return;
        case IntakeOutcome::LogBusy:
            answerLater(res, 503, kBusyRetry_s, "another program holds the results log: try again later");
            return;
        case IntakeOutcome::LogFailed:
            answerLater(res, 503, kLogRetry_s, "the results log cannot be written: " + result.reason);
            return;
    }
}

RecordServer::RecordServer(const WebFiles& files, RecordIntake& intake, ServerLimits limits, ServerClock clock)
    : impl_(std::make_unique<Impl>(files, intake, limits, std::move(clock))) {
    Impl& impl = *impl_;
    httplib::Server& server = impl.server;
    server.new_task_queue = [&impl] {
        return new ConnectionQueue(impl.limits.workers, impl.limits.waitingConnections);
    };
    server.set_read_timeout(impl.limits.readTimeout_s);
    server.set_write_timeout(impl.limits.readTimeout_s);
    server.set_keep_alive_timeout(impl.limits.keepAlive_s);
    server.set_payload_max_length(impl.limits.largestBody);
    server.set_tcp_nodelay(true);
    server.set_default_headers({{"X-Content-Type-Options", "nosniff"}});
    server.set_pre_routing_handler([&impl](const httplib::Request& req, httplib::Response& res) { return impl.screen(req, res); });
    server.Get(".*", [&impl](const httplib::Request& req, httplib::Response& res) { impl.serveFile(req, res); });
    server.Post(kRecordsPath, [&impl](const httplib::Request& req, httplib::Response& res) { impl.receive(req, res); });
    // A fault of a handler is the server's, not the page's: the record is not written, and may come again.
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        answerLater(res, 500, kLogRetry_s, "the server failed to answer");
    });
}

RecordServer::~RecordServer() { stop(); }

bool RecordServer::bind(const std::string& address, int port) {
    if (port == 0) {
        impl_->port = impl_->server.bind_to_any_port(address);
        return impl_->port > 0;
    }
    if (!impl_->server.bind_to_port(address, port)) return false;
    impl_->port = port;
    return true;
}

int RecordServer::port() const { return impl_->port; }

bool RecordServer::run() {
    {
        const std::lock_guard lock(impl_->mutex);
        if (impl_->stopping) return true;
        impl_->running = true;
    }
    const bool listened = impl_->server.listen_after_bind();
    {
        const std::lock_guard lock(impl_->mutex);
        impl_->running = false;
    }
    impl_->runEnded.notify_all();
    return listened;
}

void RecordServer::stop() {
    std::unique_lock lock(impl_->mutex);
    impl_->stopping = true;
    // The server takes a stop only once it listens, and only once: a stop that comes the moment run()
    // begins waits until it listens.
    bool stopped = false;
    while (impl_->running) {
        if (!stopped && impl_->server.is_running()) {
            impl_->server.stop();
            stopped = true;
        }
        impl_->runEnded.wait_for(lock, std::chrono::milliseconds(20));
    }
}

}  // namespace teacher::serve
