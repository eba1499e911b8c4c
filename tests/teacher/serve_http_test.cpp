// The server on 127.0.0.1, in this process, answering a test client: only the files of its list,
// records written once, every other request refused with a clear status and nothing changed.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "teacher/serve/connection_queue.h"
#include "teacher/serve/http_server.h"
#include "tests/teacher/serve_client.h"
#include "tests/teacher/serve_fixture.h"

namespace teacher::testing {
namespace {

// Reused from test to test without a clash, since each test has its own folder and journal.
constexpr char kId[] = "3f2c9a1e-5b7d-4e0a-9c2f-1d8e6b4a7c90";

// A folder served on 127.0.0.1 at a free port, on a clock the test moves.
class ServeHttp : public ::testing::Test {
protected:
    // Builds the server from the inside out: the bank is loaded and the journal opened before the
    // intake that uses them, and the server comes last. Files a test adds to the folder are
    // written before this call. A failed ASSERT here leaves only this function, not the test, so
    // TearDown must cope with a server half made.
    void start(serve::ServerLimits limits = {}) {
        std::string reason;
        ASSERT_EQ(bank.load(reason), serve::ServedBank::State::Good);
        int settled = 0;
        std::error_code error;
        ASSERT_EQ(journal.open(folder.path(), folder.folder / "rezf.txt", settled, error),
                  serve::RecordJournal::OpenResult::Opened);
        intake.emplace(folder.path(), bank, journal, nullptr);
        files.emplace(folder.web(), folder.path());
        // The server takes its time from now_s, so a test of the limits moves the clock by hand
        // and never sleeps.
        server.emplace(*files, *intake, limits, [this] { return now_s.load(); });
        // Bound before the thread starts: the free port is then known when start() returns, and a
        // failure leaves no thread behind.
        ASSERT_TRUE(server->bind("127.0.0.1", 0));
        serving = std::thread([this] { server->run(); });
    }
    // Runs also when start() was not called or stopped early, hence the two checks. The thread
    // must be joined before the members go: it uses the server, and destroying a thread still
    // joinable ends the whole program.
    void TearDown() override {
        if (server) server->stop();
        if (serving.joinable()) serving.join();
    }
    // Call it after start(), as it asks the server for its port. A different `from` makes the
    // client another device in the server's eyes.
    httplib::Client client(const std::string& from = "127.0.0.1") {
        httplib::Client c("127.0.0.1", server->port());
        connectFrom(c, from);
        // Paths go out as the tests spell them, since a case such as “/..%2frezf.txt” is about
        // those very characters.
        c.set_url_encode(false);
        return c;
    }
    std::string record(std::string_view name = "Әлфия") const { return recordBytes(kServedTitle, name, 5, 1, kServedToAsk); }

    // The order of these members matters: bank is built from folder's path, and destruction runs
    // backwards, so the server goes before the files, intake, journal and bank it works with.
    ServeFolder folder;
    serve::ServedBank bank{folder.path()};
    serve::RecordJournal journal;
    // Optional because they can be made only in start(), once the bank is loaded and the test has
    // chosen its limits.
    std::optional<serve::RecordIntake> intake;
    std::optional<serve::WebFiles> files;
    std::optional<serve::RecordServer> server;
    std::thread serving;
    // Atomic, since the test changes it while the server reads it from other threads.
    std::atomic<double> now_s{1000.0};
};

struct Fetch {
    std::string path;
    int status;
    std::string body;  // checked when status is 200
};

TEST_F(ServeHttp, HandsOutOnlyTheFilesOfItsList) {
    // A log inside the page's own folder, to show that the name is refused even where a file of
    // that name lies among the page's files.
    folder.folder.write("web/rezf.txt", "a log in the wrong place\r\n");
    folder.folder.write("web/.hidden", "not for pupils");
    std::filesystem::create_directory(folder.web() / "sub");
    folder.folder.write("web/sub/part.js", "// deeper\n");
    folder.folder.write("notes.txt", "the teacher's own\n");
    // The browser build lays out its program and a copy of the sample bank and font beside its page.
    folder.folder.write("web/belemchek.wasm", std::string("\0asm\1\0\0\0", 8));
    // The text differs from the bank in the served folder, so the body of “/test4.TXT” shows which
    // was sent: it must be the teacher's bank, not the sample. The font below is told apart in the
    // same way.
    folder.folder.write("web/test4.TXT", "the sample bank\r\n");
    folder.folder.write("web/FONT9.TMF", "the sample font");
    start();
    httplib::Client pupil = client();
    ASSERT_EQ(sendRecord(pupil, kId, record())->status, 201);  // so that rezf.txt and rezf.ids exist
    // The rows with 404 try the teacher's files directly, in another letter case, through a
    // subfolder, and through “..” both plain and percent-encoded.
    const std::vector<Fetch> cases = {
        {"/", 200, std::string(ServeFolder::kPage)},
        {"/index.html", 200, std::string(ServeFolder::kPage)},
        {"/belemchek.js", 200, "// the program\n"},
        {"/test4.TXT", 200, folder.folder.read("test4.TXT")},
        {"/receiver.json", 200, "{\"records\": \"records\"}\n"},
        {"/font9.tmf", 200, folder.folder.read("font9.tmf")},
        {"/rezf.txt", 404, ""},
        {"/rezf.ids", 404, ""},
        {"/REZF.TXT", 404, ""},
        {"/notes.txt", 404, ""},
        {"/test4.txt", 404, ""},
        {"/.hidden", 404, ""},
        {"/sub/part.js", 404, ""},
        {"/web/index.html", 404, ""},
        {"/../rezf.txt", 404, ""},
        {"/%2e%2e/rezf.txt", 404, ""},
        {"/..%2frezf.txt", 404, ""},
        {"/index.html/", 404, ""},
        {"//etc/passwd", 404, ""},
    };
    for (const Fetch& c : cases) {
        const httplib::Result res = pupil.Get(c.path);
        // A request that got no answer gives an empty Result, and reading its status would be
        // undefined; hence ASSERT and not EXPECT.
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
        if (c.status == 200) {
            EXPECT_EQ(res->body, c.body) << c.path;
        }
    }
    EXPECT_EQ(pupil.Get("/belemchek.js")->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
    EXPECT_EQ(pupil.Get("/")->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // A browser compiles WebAssembly as it arrives only when it comes as such.
    EXPECT_EQ(pupil.Get("/belemchek.wasm")->get_header_value("Content-Type"), "application/wasm");
    // HEAD answers with the status of a GET but must carry no body.
    const httplib::Result head = pupil.Head("/test4.TXT");
    EXPECT_EQ(head->status, 200);
    EXPECT_TRUE(head->body.empty());
}

TEST_F(ServeHttp, WritesARecordOnceHoweverOftenItIsSent) {
    start();
    httplib::Client pupil = client();
    const httplib::Result first = sendRecord(pupil, kId, record());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 201);
    // The answer was lost: the page sends it again, then once more after a restart of its own.
    EXPECT_EQ(sendRecord(pupil, kId, record())->status, 200);
    // Another address sending the same identity and record is still a repeat: what counts is the
    // identity, not the device.
    httplib::Client elsewhere = client("127.0.0.5");
    EXPECT_EQ(sendRecord(elsewhere, kId, record())->status, 200);
    // The same identity with different contents is a conflict, neither a repeat nor a new record,
    // and nothing is written.
    EXPECT_EQ(sendRecord(pupil, kId, record("Марат"))->status, 409);
    EXPECT_EQ(sendRecord(pupil, "another-identity-0001", record("Марат"))->status, 201);
    // Five requests leave two records, in the order in which they were first accepted.
    EXPECT_EQ(folder.log(), record() + record("Марат"));
}

struct Refused {
    const char* what;
    // Each row makes its request itself, as the rows differ in method, headers and the way the
    // body is sent.
    std::function<httplib::Result(httplib::Client&)> send;
    int status;
    std::string allow;  // the Allow header of a 405
    // The server answers from the headers and closes: the client may still be writing the body then,
    // and see the close before the answer.
    bool answeredBeforeTheBody = false;
};

TEST_F(ServeHttp, RefusesEveryOtherRequestClearlyAndChangesNothing) {
    start();
    const std::string good = record();
    // A known path with a wrong method gives 405 and names the right ones; an unknown path gives
    // 404. “Half a record” ends inside the pupil's name: the dashed line takes 62 bytes with its
    // line end and the title 24, so byte 90 falls four letters into the third line. The lambdas
    // hold `good` by reference, so it must outlive this list.
    const std::vector<Refused> cases = {
        {"records fetched", [](auto& c) { return c.Get("/records"); }, 405, "POST"},
        {"a record put", [&](auto& c) { return c.Put("/records", good, "application/octet-stream"); }, 405, "POST"},
        {"records deleted", [](auto& c) { return c.Delete("/records"); }, 405, "POST"},
        {"options asked", [](auto& c) { return c.Options("/records"); }, 405, "POST"},
        {"a record posted to the page", [&](auto& c) { return c.Post("/index.html", good, "text/plain"); }, 405, "GET, HEAD"},
        {"the page deleted", [](auto& c) { return c.Delete("/"); }, 405, "GET, HEAD"},
        {"a record posted to the receiver's answer", [&](auto& c) { return c.Post("/receiver.json", good, "text/plain"); }, 405, "GET, HEAD"},
        {"a record posted elsewhere", [&](auto& c) { return c.Post("/rezf.txt", good, "text/plain"); }, 404, ""},
        {"no identity", [&](auto& c) { return c.Post("/records", good, "application/octet-stream"); }, 400, ""},
        {"an identity with a blank", [&](auto& c) { return sendRecord(c, "abcdefgh ijklmnop", good); }, 400, ""},
        {"half a record", [&](auto& c) { return sendRecord(c, kId, good.substr(0, 90)); }, 400, ""},
        {"another test's record", [&](auto& c) { return sendRecord(c, kId, recordBytes("География", "Әлфия", 5, 1, 10)); }, 400, ""},
        {"a body of 5000 bytes", [&](auto& c) { return sendRecord(c, kId, std::string(5000, '-')); }, 413, ""},
        {"a body of 100000 bytes", [&](auto& c) { return sendRecord(c, kId, std::string(100000, '-')); }, 413, ""},
        {"a chunked body",
         [&](auto& c) {
             // A body given by a provider without a length is sent in chunks with no
             // Content-Length, and that is what 411 answers.
             return c.Post("/records", {{"X-Record-Id", kId}},
                           [&](size_t, httplib::DataSink& sink) {
                               sink.write(good.data(), good.size());
                               sink.done();
                               return true;
                           },
                           "application/octet-stream");
         },
         411, "", true},
        {"a file asked for with a body", [&](auto& c) {
             // A GET with a body is put together by hand, with a Content-Length that matches its
             // one byte.
             httplib::Request req;
             req.method = "GET";
             req.path = "/index.html";
             req.body = "x";
             req.set_header("Content-Length", "1");
             return c.send(req);
         }, 400, ""},
    };
    for (const Refused& c : cases) {
        // A new client for each row, so that a connection the server closed after one refusal does
        // not disturb the next.
        httplib::Client pupil = client();
        const httplib::Result res = c.send(pupil);
        // Only a row marked so may go unanswered, and only because its body could not be written.
        // Any other failure still stops at the ASSERT below.
        if (!res && c.answeredBeforeTheBody && res.error() == httplib::Error::Write) continue;
        ASSERT_TRUE(res) << c.what << ": " << httplib::to_string(res.error());
        EXPECT_EQ(res->status, c.status) << c.what;
        if (!c.allow.empty()) {
            EXPECT_EQ(res->get_header_value("Allow"), c.allow) << c.what;
        }
        EXPECT_FALSE(res->body.empty()) << c.what << ": the answer says why";
    }
    EXPECT_FALSE(std::filesystem::exists(folder.folder / "rezf.txt"));
    // The identity those requests carried was never taken.
    httplib::Client pupil = client();
    // Several refused rows sent kId with other contents. Had one of them claimed it, this record
    // would get 409 instead of 201.
    EXPECT_EQ(sendRecord(pupil, kId, good)->status, 201);
}

TEST_F(ServeHttp, LimitsTheRequestsOfEachDevice) {
    serve::ServerLimits limits;
    // Thirty a minute is one request every two seconds, which the times below rest on.
    limits.requestsPerMinute = 30;
    start(limits);
    httplib::Client pupil = client("127.0.0.2");
    // The clock stands still, so the whole minute's allowance can be spent at once.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(pupil.Get("/")->status, 200) << "request " << i + 1;
    const httplib::Result over = sendRecord(pupil, kId, record());
    EXPECT_EQ(over->status, 429);
    // The seconds until one request is earned back: 60 / 30 = 2.
    EXPECT_EQ(over->get_header_value("Retry-After"), "2");
    EXPECT_FALSE(std::filesystem::exists(folder.folder / "rezf.txt"));
    // Another device is not held back, and the first gets a request again after two seconds.
    httplib::Client another = client("127.0.0.3");
    EXPECT_EQ(another.Get("/")->status, 200);
    // One second earns half a request, which is not enough.
    now_s = now_s + 1.0;
    EXPECT_EQ(pupil.Get("/")->status, 429);
    now_s = now_s + 1.0;
    // Two seconds make up one whole request. The refusals in between cost nothing, or this would
    // be refused too, and the next request finds the allowance spent again.
    EXPECT_EQ(sendRecord(pupil, kId, record())->status, 201);
    EXPECT_EQ(pupil.Get("/")->status, 429);
    EXPECT_EQ(folder.log(), record());
}

// A gate the test opens: the threads waiting at it go on.
class Gate {
public:
    // open_ changes under the mutex, so a thread cannot find the gate shut and then miss the
    // notification before it sleeps. Nothing shuts the gate again.
    void open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        // The condition lets a thread that comes late straight through and sends one woken for no
        // reason back to waiting.
        opened_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

TEST(ServeConnectionQueue, AnswersTheConnectionsPastItsRoomOnTheAcceptingThread) {
    // Room for one connection being answered and one waiting; the third has to overflow.
    serve::ConnectionQueue queue(1, 1);
    Gate working, release;
    std::atomic<int> answered{0};
    // Both start as true, so the checks for false at the end also show that the two jobs ran.
    std::atomic<bool> firstOverflowed{true}, secondOverflowed{true};
    queue.enqueue([&] {
        firstOverflowed = serve::answeringOverflow();
        working.open();
        // Keeps the worker busy until the test has queued the other two, so the outcome does not
        // depend on timing.
        release.wait();
        ++answered;
    });
    working.wait();  // the one worker is busy
    queue.enqueue([&] {
        secondOverflowed = serve::answeringOverflow();
        ++answered;
    });  // waits
    // Neither this nor thirdThread needs to be atomic: the third job runs inside enqueue(), on
    // this same thread.
    bool thirdOverflowed = false;
    std::thread::id thirdThread;
    queue.enqueue([&] {
        thirdOverflowed = serve::answeringOverflow();
        thirdThread = std::this_thread::get_id();
    });  // no room: answered here
    EXPECT_TRUE(thirdOverflowed);
    EXPECT_EQ(thirdThread, std::this_thread::get_id());
    // The mark holds only while the overflowing job runs and must be gone from this thread
    // afterwards.
    EXPECT_FALSE(serve::answeringOverflow());
    // Has to come before shutdown(), which waits for the jobs: with the gate shut the worker would
    // never finish.
    release.open();
    queue.shutdown();  // answers the one waiting first
    // The third job does not count itself, so two means that the busy job and the waiting one both
    // finished.
    EXPECT_EQ(answered, 2);
    EXPECT_FALSE(firstOverflowed);
    EXPECT_FALSE(secondOverflowed);
}

}  // namespace
}  // namespace teacher::testing
