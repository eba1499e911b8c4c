// rezf.ids: the identities of the records written, kept across restarts, and the settling of a
// crash between a record and the line that says it was written.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "teacher/serve/record_journal.h"
#include "tests/teacher/serve_fixture.h"

namespace teacher::testing {
namespace {

using serve::RecordJournal;

// Writes journals by hand or through sending() and written(), opens them with RecordJournal and
// asks lookup() what is known of an identity. A record has two lines in rezf.ids, one before it
// goes to rezf.txt and one after, so a journal that stops between them is settled from the log
// when it is opened. A restart is played by letting one journal go out of scope and opening
// another on the same folder.
constexpr char kId[] = "3f2c9a1e-5b7d-4e0a-9c2f-1d8e6b4a7c90";

// The digest takes 16 hex digits with its leading zeros kept, so the buffer needs 17 bytes with
// the closing NUL.
std::string digestOf(std::string_view bytes) {
    char hex[17] = {};
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(serve::recordDigest(bytes)));
    return hex;
}

// The journal as a crash leaves it: the record was being sent, with the log `from` bytes long.
std::string crashedJournal(const std::string& record, std::size_t from) {
    // After the identity come the log's length before the append, the record's length and its
    // digest. No "written" line follows, and that is what leaves the record to be settled.
    return "# journal\nsending " + std::string(kId) + " " + std::to_string(from) + " " + std::to_string(record.size()) +
           " " + digestOf(record) + "\n";
}

struct Opened {
    RecordJournal::OpenResult result;
    int settled = 0;
};

// The caller owns the journal, which must stay open for its lookups. An error fails the test here,
// while the result is left to the caller to compare.
Opened openIn(RecordJournal& journal, const ServeFolder& folder) {
    Opened opened;
    std::error_code error;
    opened.result = journal.open(folder.path(), folder.folder / "rezf.txt", opened.settled, error);
    EXPECT_FALSE(error) << error.message();
    return opened;
}

TEST(ServeJournal, AcceptsTheIdentitiesAPageGives) {
    EXPECT_TRUE(serve::isRecordId(kId));
    // Sixteen characters is the shortest identity taken, and 64 the longest.
    EXPECT_TRUE(serve::isRecordId("abcdefghijklmnop"));
    EXPECT_TRUE(serve::isRecordId(std::string(64, 'Z')));
    // Fifteen and 65 characters miss the range by one. The others are long enough and fail by a
    // character: a blank or a line end would break the journal's lines of blank-separated fields,
    // and the Cyrillic letters are not taken either.
    const std::vector<std::string> notIds = {"", "abcdefghijklmno", std::string(65, 'a'), "abcdefgh ijklmnop",
                                             "abcdefgh/ijklmnop", "abcdefgh\nijklmnop", "абвгдежзийклмноп"};
    for (const std::string& id : notIds) {
        EXPECT_FALSE(serve::isRecordId(id)) << id;
    }
}

TEST(ServeJournal, KnowsTheRecordsWrittenAfterARestart) {
    ServeFolder folder;
    const std::string record = recordBytes(kServedTitle, "Әлфия", 5, 0, kServedToAsk);
    {
        RecordJournal journal;
        ASSERT_EQ(openIn(journal, folder).result, RecordJournal::OpenResult::Opened);
        EXPECT_EQ(journal.lookup(kId, serve::recordDigest(record)), RecordJournal::Known::New);
        // False means no error here. The test never appends the record to rezf.txt, so the answers
        // after the restart come from the journal's two lines alone.
        ASSERT_FALSE(journal.sending(kId, 0, record));
        ASSERT_FALSE(journal.written(kId, record));
        EXPECT_EQ(journal.lookup(kId, serve::recordDigest(record)), RecordJournal::Known::Written);
    }
    RecordJournal again;
    const Opened opened = openIn(again, folder);
    ASSERT_EQ(opened.result, RecordJournal::OpenResult::Opened);
    EXPECT_EQ(opened.settled, 0);
    EXPECT_EQ(again.lookup(kId, serve::recordDigest(record)), RecordJournal::Known::Written);
    // The same identity with one more byte is neither new nor a repeat. The next line is the
    // reverse: the same bytes under a new identity are a new record, since two pupils' results may
    // be equal.
    EXPECT_EQ(again.lookup(kId, serve::recordDigest(record + "x")), RecordJournal::Known::Differs);
    EXPECT_EQ(again.lookup("another-identity-0001", serve::recordDigest(record)), RecordJournal::Known::New);
}

struct Crash {
    const char* what;
    std::string log;   // rezf.txt when the server starts again
    std::size_t from;  // its length when the record was being sent
    bool written;      // whether the record counts as written
};

TEST(ServeJournal, SettlesACrashBetweenTheRecordAndItsLine) {
    const std::string record = recordBytes(kServedTitle, "Әлфия", 5, 0, kServedToAsk);
    const std::string desktop = recordBytes(kServedTitle, "Марат", 7, 2, kServedToAsk);
    // The record counts only if it stands whole in the log at or after `from`. What other
    // computers append may push it further on, so the search can't stop at `from` itself. A copy
    // before that place is an earlier record, and a `from` past the log's end finds nothing.
    const std::vector<Crash> cases = {
        {"the record at the log's end", desktop + record, desktop.size(), true},
        {"other computers' records before it", desktop + desktop + record, desktop.size(), true},
        {"and after it", desktop + record + desktop, desktop.size(), true},
        {"the record never reached the log", desktop + desktop, desktop.size(), false},
        {"the same bytes only before the record's place", record + desktop, record.size(), false},
        {"part of the record only", desktop + record.substr(0, 100), desktop.size(), false},
        {"the log replaced by a shorter one", record, desktop.size() * 2, false},
        {"no log at all", "", 0, false},
    };
    for (const Crash& c : cases) {
        ServeFolder folder;
        // An empty log stands for no file, so rezf.txt is not made at all.
        if (!c.log.empty()) folder.folder.write("rezf.txt", c.log);
        folder.folder.write("rezf.ids", crashedJournal(record, c.from));
        {
            RecordJournal journal;
            const Opened opened = openIn(journal, folder);
            ASSERT_EQ(opened.result, RecordJournal::OpenResult::Opened) << c.what;
            EXPECT_EQ(opened.settled, c.written ? 1 : 0) << c.what;
            EXPECT_EQ(journal.lookup(kId, serve::recordDigest(record)),
                      c.written ? RecordJournal::Known::Written : RecordJournal::Known::New)
                << c.what;
        }
        // Settled once for all: the next start finds it settled the same way, with nothing to search.
        RecordJournal again;
        // Had the first start not put its finding in rezf.ids, this one would settle the written
        // cases again and count 1.
        const Opened reopened = openIn(again, folder);
        EXPECT_EQ(reopened.settled, 0) << c.what;
        EXPECT_EQ(again.lookup(kId, serve::recordDigest(record)),
                  c.written ? RecordJournal::Known::Written : RecordJournal::Known::New)
            << c.what;
        EXPECT_EQ(folder.log(), c.log) << c.what << ": the log is only read";
    }
}

TEST(ServeJournal, DropsALineCutShortByACrash) {
    ServeFolder folder;
    const std::string record = recordBytes(kServedTitle, "Әлфия", 5, 0, kServedToAsk);
    const std::string whole = crashedJournal(record, 0) + "written " + kId + "\n";
    // The last line has no line end, and its 20 may be only the first digits of a longer number,
    // so nothing in it can be used.
    folder.folder.write("rezf.ids", whole + "sending another-identity-0001 20");
    {
        RecordJournal journal;
        ASSERT_EQ(openIn(journal, folder).result, RecordJournal::OpenResult::Opened);
        EXPECT_EQ(journal.lookup(kId, serve::recordDigest(record)), RecordJournal::Known::Written);
        EXPECT_EQ(journal.lookup("another-identity-0001", 0), RecordJournal::Known::New);
    }
    // The file is cut back to its last whole line. Otherwise the next line appended would run on
    // from the fragment.
    EXPECT_EQ(folder.folder.read("rezf.ids"), whole);
}

}  // namespace
}  // namespace teacher::testing
