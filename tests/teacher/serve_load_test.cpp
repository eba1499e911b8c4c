// A class at once: 60 pupils' devices each sending 50 records (every fourth twice, as a page does
// when an answer is lost) to belemchek-teacher serve on 127.0.0.1, while four desktop programs
// (belemchek-sim) append their own pupils' records to the same rezf.txt; the server is killed
// (SIGKILL) in the middle and started again, and the devices send what was not acknowledged again.
// Afterwards every record is in the log whole and exactly once. Bounded: 3000 records and at most a
// few hundred desktop runs, every wait with a limit; loopback addresses only.
//
// It prints the figures of the run (records a second, the answer times), which bench/README.md
// keeps; they decide nothing here.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "teacher/serve/record_check.h"
#include "tests/support/child_process.h"
#include "tests/teacher/process.h"
#include "tests/teacher/serve_client.h"
#include "tests/teacher/serve_fixture.h"

namespace teacher::testing {
namespace {

using testing_support::ChildProcess;
using Clock = std::chrono::steady_clock;

constexpr int kPupils = 60;
constexpr int kRecordsEach = 50;
constexpr int kTwiceEvery = 4;
constexpr int kWriters = 4;
constexpr int kPupilsPerDesktopRun = 5;
constexpr int kMostDesktopRuns = 200;
constexpr int kKillAfter = 1000;  // records acknowledged before the server is killed
constexpr double kLimit_s = 240.0;

char letter(int n) { return static_cast<char>('A' + n % 26); }

std::string pupilName(int pupil, int record) {
    return std::string("P") + letter(pupil / 26) + letter(pupil) + "N" + letter(record / 26) + letter(record);
}

std::string recordId(int pupil, int record) {
    char id[40];
    std::snprintf(id, sizeof id, "pupil-%02d-record-%02d", pupil, record);
    return id;
}

std::string pupilRecord(int pupil, int record) {
    return recordBytes(kServedTitle, pupilName(pupil, record), 2 + pupil % 10, (pupil + record) % (kServedToAsk + 1), kServedToAsk);
}

std::string desktopName(int writer, int run, int pupil) {
    return std::string("D") + letter(writer) + letter(run / 26) + letter(run) + "P" + letter(pupil);
}

// One desktop program's run: its pupils take the test one after another, as sim_log.cpp drives them.
std::string desktopScript(int writer, int run) {
    std::string script = "wait\nkey Space\n";
    for (int p = 0; p < kPupilsPerDesktopRun; ++p) {
        script += "wait\nkey Enter\ntype " + desktopName(writer, run, p) + "\nwait\nkey Enter\ntype 7\nwait\nkey Enter\n";
        for (int q = 0; q < kServedToAsk; ++q) script += q < p ? "wait\nkey Down\nwait\nkey Enter\n" : "wait\nkey Enter\n";
        script += "wait\nkey Space\n";
    }
    return script + "wait\nkey Up\nwait\nkey Enter\nend\n";
}

// The server as the teacher starts it, and the port it printed.
class Server {
public:
    explicit Server(const ServeFolder& folder) : folder_(folder) {}

    // Starts it and returns its port, 0 when it did not start.
    int start() {
        program_.reset();
        program_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{BELEMCHEK_TEACHER, "serve", "--bind", "127.0.0.1", "--port", "0", "--web", "web"},
            processOptions({"LANGUAGE=en"}, folder_.path()));
        const double until = testing_support::monotonic_s() + testing_support::kPatience_s;
        std::smatch match;
        const std::regex address("http://127\\.0\\.0\\.1:([0-9]+)/\n");
        for (;;) {
            const std::string out = program_->output();
            if (std::regex_search(out, match, address)) return std::stoi(match[1]);
            if (!program_->running() || testing_support::monotonic_s() > until) return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ChildProcess& program() { return *program_; }

private:
    const ServeFolder& folder_;
    std::unique_ptr<ChildProcess> program_;
};

// What the devices share: the server's port now (0 while it is down), and the count of the records
// acknowledged.
struct Class {
    std::mutex mutex;
    std::condition_variable changed;
    int port = 0;
    int acknowledged = 0;
    bool failed = false;
    std::vector<double> answers_ms;  // the time of every answer that acknowledged a record first
    int firstAnswered200 = 0;        // written by the killed server, acknowledged by the new one
    int sentAgainAnswered200 = 0;
    int sentAgainOther = 0;
    int refused = 0;                 // 4xx other than 429: must stay 0
    Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kLimit_s));
};

// Sends until the record is acknowledged (2xx): through a server that is down, killed or restarted,
// as a page keeps a record until it is. Returns the status that acknowledged it, 0 past the deadline.
int sendUntilAcknowledged(Class& room, int pupil, const std::string& id, const std::string& record, double& answer_ms) {
    const std::string from = "127.0." + std::to_string(1 + pupil / 200) + "." + std::to_string(10 + pupil % 200);
    int port = 0;
    std::unique_ptr<httplib::Client> client;
    for (;;) {
        {
            std::unique_lock lock(room.mutex);
            room.changed.wait_until(lock, room.deadline, [&] { return room.port != 0 || room.failed; });
            if (room.port == 0 || room.failed) return 0;
            if (room.port != port) {
                port = room.port;
                client = std::make_unique<httplib::Client>("127.0.0.1", port);
                connectFrom(*client, from);
                client->set_keep_alive(true);
                client->set_read_timeout(30, 0);
            }
        }
        const Clock::time_point sent = Clock::now();
        const httplib::Result res = sendRecord(*client, id, record);
        if (res && res->status >= 200 && res->status < 300) {
            answer_ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
            return res->status;
        }
        if (res && res->status >= 400 && res->status < 500 && res->status != 429) {
            const std::lock_guard lock(room.mutex);
            ++room.refused;
            ADD_FAILURE() << id << ": " << res->status << " " << res->body;
            return res->status;
        }
        // Down, killed, or busy: the page tries again a moment later.
        std::unique_lock lock(room.mutex);
        room.changed.wait_for(lock, std::chrono::milliseconds(50));
        if (Clock::now() > room.deadline) return 0;
    }
}

void pupilDevice(Class& room, int pupil) {
    for (int r = 0; r < kRecordsEach; ++r) {
        const std::string id = recordId(pupil, r);
        const std::string record = pupilRecord(pupil, r);
        double answer_ms = 0;
        const int status = sendUntilAcknowledged(room, pupil, id, record, answer_ms);
        if (status == 0 || status >= 300) {
            const std::lock_guard lock(room.mutex);
            room.failed = true;
            room.changed.notify_all();
            return;
        }
        {
            const std::lock_guard lock(room.mutex);
            ++room.acknowledged;
            if (status == 200) ++room.firstAnswered200;
            room.answers_ms.push_back(answer_ms);
            room.changed.notify_all();
        }
        if (r % kTwiceEvery == 0) {
            double again_ms = 0;
            const int again = sendUntilAcknowledged(room, pupil, id, record, again_ms);
            const std::lock_guard lock(room.mutex);
            (again == 200 ? room.sentAgainAnswered200 : room.sentAgainOther) += 1;
        }
    }
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

TEST(ServeLoad, AClassAndFourDesktopsUnderARestartLeaveEveryRecordOnceAndWhole) {
    ServeFolder folder;
    Server server(folder);
    Class room;
    {
        const int port = server.start();
        ASSERT_GT(port, 0) << server.program().errors();
        room.port = port;
    }

    // The desktops run test after test until the class has sent everything.
    std::atomic<bool> classDone{false};
    std::vector<int> desktopRuns(kWriters, 0);
    std::vector<std::thread> desktops;
    for (int w = 0; w < kWriters; ++w) {
        desktops.emplace_back([&, w] {
            const testing_support::TempDir scripts;
            for (int run = 0; run < kMostDesktopRuns && !classDone; ++run) {
                const std::filesystem::path script = scripts / ("run" + std::to_string(run) + ".sim");
                scripts.write(script.filename().string(), desktopScript(w, run));
                const ProcessRun sim = runProcess({BELEMCHEK_SIM, "--dir", folder.path().string(), "--limit", "86400", script.string()});
                if (sim.status != 0) {
                    ADD_FAILURE() << "belemchek-sim ended with " << sim.status << ": " << sim.err;
                    return;
                }
                ++desktopRuns[w];
            }
        });
    }

    const Clock::time_point began = Clock::now();
    std::vector<std::thread> devices;
    for (int p = 0; p < kPupils; ++p) devices.emplace_back(pupilDevice, std::ref(room), p);

    // Killed in the middle of the class, and started again.
    {
        std::unique_lock lock(room.mutex);
        room.changed.wait_until(lock, room.deadline, [&] { return room.acknowledged >= kKillAfter || room.failed; });
        room.port = 0;
    }
    server.program().signal(SIGKILL);
    EXPECT_EQ(server.program().wait(testing_support::kPatience_s), 128 + SIGKILL);
    const int restarted = server.start();
    EXPECT_GT(restarted, 0) << server.program().errors();
    {
        const std::lock_guard lock(room.mutex);
        room.port = restarted;
        if (restarted == 0) room.failed = true;
        room.changed.notify_all();
    }

    for (std::thread& device : devices) device.join();
    const double class_s = std::chrono::duration<double>(Clock::now() - began).count();
    classDone = true;
    for (std::thread& desktop : desktops) desktop.join();
    server.program().signal(SIGINT);
    EXPECT_EQ(server.program().wait(testing_support::kPatience_s), 0) << server.program().errors();

    ASSERT_FALSE(room.failed) << "the class did not get through in " << kLimit_s << " s";
    EXPECT_EQ(room.acknowledged, kPupils * kRecordsEach);
    EXPECT_EQ(room.refused, 0);
    EXPECT_EQ(room.sentAgainOther, 0) << "a record sent again is answered \"written before\"";
    EXPECT_EQ(room.sentAgainAnswered200, kPupils * ((kRecordsEach + kTwiceEvery - 1) / kTwiceEvery));

    // Every record whole, each exactly once: the log is six-line records of the program's form only.
    int desktopRecords = 0;
    for (const int runs : desktopRuns) desktopRecords += runs * kPupilsPerDesktopRun;
    const std::string log = folder.log();
    const std::vector<serve::BankFacts> banks = {{cp(kServedTitle), kServedToAsk}};
    std::map<std::string, int> seen;
    std::size_t lines = 0;
    for (std::size_t at = log.find("\r\n"); at != std::string::npos; at = log.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 6u * static_cast<std::size_t>(kPupils * kRecordsEach + desktopRecords));
    std::size_t at = 0;
    int whole = 0;
    while (at < log.size()) {
        std::size_t end = at;
        for (int line = 0; line < 6 && end != std::string::npos; ++line) {
            end = log.find("\r\n", end);
            if (end != std::string::npos) end += 2;
        }
        if (end == std::string::npos) {
            ADD_FAILURE() << "the log ends inside a record at byte " << at;
            break;
        }
        const std::string record = log.substr(at, end - at);
        const serve::CheckedRecord checked = serve::checkRecord(record, banks);
        if (checked.fault != serve::RecordFault::None) {
            ADD_FAILURE() << "a torn or foreign record at byte " << at << ": " << serve::faultText(checked.fault);
            break;
        }
        ++seen[checked.pupilName];
        ++whole;
        at = end;
    }
    EXPECT_EQ(whole, kPupils * kRecordsEach + desktopRecords);
    for (int p = 0; p < kPupils; ++p) {
        for (int r = 0; r < kRecordsEach; ++r) EXPECT_EQ(seen[pupilName(p, r)], 1) << pupilName(p, r);
    }
    for (int w = 0; w < kWriters; ++w) {
        EXPECT_GT(desktopRuns[w], 0) << "desktop " << w << " wrote while the class sent";
        for (int run = 0; run < desktopRuns[w]; ++run) {
            for (int p = 0; p < kPupilsPerDesktopRun; ++p) EXPECT_EQ(seen[desktopName(w, run, p)], 1) << desktopName(w, run, p);
        }
    }
    // Each record of the log is one of those, so none is in it twice.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(whole));

    std::printf("serve load: %d records from %d devices in %.2f s (%.0f records a second), with %d desktop records "
                "and one restart (%d written before it, acknowledged after it); answer time p50 %.1f ms, p99 %.1f ms\n",
                kPupils * kRecordsEach, kPupils, class_s, kPupils * kRecordsEach / class_s, desktopRecords,
                room.firstAnswered200, percentile(room.answers_ms, 0.50), percentile(room.answers_ms, 0.99));
}

}  // namespace
}  // namespace teacher::testing
