// The HTTP side of `serve`, on cpp-httplib: the files of the allow-list (web_files.h) and the one
// place records are received, behind limits that keep a flood or a broken device from taking the
// server from the class:
//
//   GET or HEAD /, /NAME (a file of the web folder), /test4.TXT, /font9.tmf   200 with the file, or 404
//   GET or HEAD /receiver.json   {"records": "records"}: the page was served by this receiver, and
//                                sends its records to /records
//   POST /records                                                                the record
//       header X-Record-Id: the record's identity, 16 to 64 of A-Z a-z 0-9 - _ (a UUID), kept by the
//                           page until the record is acknowledged and sent again with it
//       body:               the record's six lines as the program writes them into rezf.txt, bytes
//                           of the Tatar code page, each ending in CR LF, with a Content-Length
//     201 Created          written now, on the disk
//     200 OK               this identity's record was written before; nothing more is written
//     400 Bad Request      no identity, or not a record the program writes for the test being served
//                          (the answer's text says which line); sending it again changes nothing
//     409 Conflict         this identity was written with other bytes
//     411, 413             no Content-Length (a chunked body), or a body over largestBody
//     429, 503             too many requests from the device, too many connections, or the log held
//                          or failed: nothing is written; send again after Retry-After seconds
//   any other method on these paths: 405 with Allow; any other path: 404.
//
// The identity travels in a header of its own, so a page of another site cannot send records here
// from a pupil's browser: the browser would first ask with OPTIONS, which is refused.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "teacher/serve/intake.h"
#include "teacher/serve/web_files.h"

namespace teacher::serve {

struct ServerLimits {
    std::size_t workers = 64;               // connections answered at once
    std::size_t waitingConnections = 448;   // connections waiting for a worker; past them: 503
    int requestsPerMinute = 120;            // per address (rate_limit.h)
    std::size_t largestBody = 4096;         // bytes of a request's body
    int readTimeout_s = 5;                  // a request that does not come whole within it is dropped
    int keepAlive_s = 3;                    // an idle connection is closed after it
};

// Seconds on a clock that never goes back; the steady clock unless a test gives its own.
using ServerClock = std::function<double()>;

class RecordServer {
public:
    RecordServer(const WebFiles& files, RecordIntake& intake, ServerLimits limits = {}, ServerClock clock = {});
    ~RecordServer();
    RecordServer(const RecordServer&) = delete;
    RecordServer& operator=(const RecordServer&) = delete;

    // Binds to address (an address of this computer, or 0.0.0.0 for all) and port (0: any free
    // one); false when the system refuses (the port is taken, the address is not this computer's).
    bool bind(const std::string& address, int port);
    [[nodiscard]] int port() const;

    // Answers requests until stop(); false when listening failed.
    bool run();
    // Ends run() from any thread, once the requests being answered are answered; waits for that.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace teacher::serve
