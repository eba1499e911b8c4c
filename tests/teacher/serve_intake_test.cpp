// Receiving records: each written once, whole, with the program's append; nothing written for a
// record refused or a log that fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/files.h"
#include "teacher/serve/intake.h"
#include "tests/teacher/serve_fixture.h"

namespace teacher::testing {
namespace {

using serve::IntakeOutcome;

constexpr char kFirst[] = "first-record-identity";
constexpr char kSecond[] = "second-record-identity";

// The intake of a folder as the server keeps it: the bank judged, the journal open; every
// announcement kept.
struct Intake {
    explicit Intake(const ServeFolder& folder) : bank(folder.path()) {
        std::string reason;
        EXPECT_EQ(bank.load(reason), serve::ServedBank::State::Good);
        int settled = 0;
        std::error_code error;
        EXPECT_EQ(journal.open(folder.path(), folder.folder / "rezf.txt", settled, error),
                  serve::RecordJournal::OpenResult::Opened);
        intake.emplace(folder.path(), bank, journal, [this](const serve::IntakeResult& r) { told.push_back(r.outcome); });
    }
    serve::IntakeResult receive(std::string_view id, std::string_view bytes) { return intake->receive(id, bytes); }

    serve::ServedBank bank;
    serve::RecordJournal journal;
    std::optional<serve::RecordIntake> intake;
    std::vector<IntakeOutcome> told;
};

TEST(ServeIntake, WritesEachRecordOnceWhateverComesAgain) {
    ServeFolder folder;
    const std::string alfia = recordBytes(kServedTitle, "Әлфия", 5, 0, kServedToAsk);
    const std::string marat = recordBytes(kServedTitle, "Марат", 9, 4, kServedToAsk);
    {
        Intake intake(folder);
        const serve::IntakeResult first = intake.receive(kFirst, alfia);
        EXPECT_EQ(first.outcome, IntakeOutcome::Written);
        EXPECT_EQ(first.written, 1u);
        EXPECT_EQ(first.record.pupilName, cp("Әлфия"));
        EXPECT_EQ(intake.receive(kFirst, alfia).outcome, IntakeOutcome::AlreadyWritten);
        EXPECT_EQ(intake.receive(kSecond, marat).written, 2u);
        EXPECT_EQ(intake.receive(kFirst, marat).outcome, IntakeOutcome::IdReused);
        EXPECT_EQ(intake.told, (std::vector{IntakeOutcome::Written, IntakeOutcome::Written}));
    }
    // The server started again: what was written stays written.
    Intake restarted(folder);
    EXPECT_EQ(restarted.receive(kFirst, alfia).outcome, IntakeOutcome::AlreadyWritten);
    EXPECT_EQ(restarted.receive(kSecond, marat).outcome, IntakeOutcome::AlreadyWritten);
    EXPECT_EQ(folder.log(), alfia + marat);
}

TEST(ServeIntake, WritesNothingForWhatItRefuses) {
    ServeFolder folder;
    Intake intake(folder);
    const std::string record = recordBytes(kServedTitle, "Әлфия", 5, 0, kServedToAsk);
    EXPECT_EQ(intake.receive("", record).outcome, IntakeOutcome::BadId);
    EXPECT_EQ(intake.receive("short", record).outcome, IntakeOutcome::BadId);
    EXPECT_EQ(intake.receive(kFirst, record.substr(0, 80)).outcome, IntakeOutcome::BadRecord);
    EXPECT_EQ(intake.receive(kFirst, recordBytes("География", "Әлфия", 5, 0, kServedToAsk)).outcome, IntakeOutcome::BadRecord);
    EXPECT_FALSE(std::filesystem::exists(folder.folder / "rezf.txt"));
    // The teacher is told of the pupil's result of another test, not of the broken bytes.
    EXPECT_EQ(intake.told, std::vector<IntakeOutcome>{IntakeOutcome::BadRecord});
    // A refused record leaves its identity free for the record the page means.
    EXPECT_EQ(intake.receive(kFirst, record).outcome, IntakeOutcome::Written);
}

TEST(ServeIntake, TakesTheRecordsOfABankSavedAnew) {
    ServeFolder folder;
    Intake intake(folder);
    const std::string before = recordBytes(kServedTitle, "Әлфия", 5, 0, kServedToAsk);
    const std::string after = recordBytes("Тарих", "Марат", 5, 2, 3);
    EXPECT_EQ(intake.receive(kFirst, after).outcome, IntakeOutcome::BadRecord);
    folder.folder.write("test4.TXT", bankBytes("Тарих", 4, 3));
    EXPECT_EQ(intake.receive(kFirst, after).outcome, IntakeOutcome::Written);
    // A page that loaded the bank before it was saved anew still sends its pupil's record.
    EXPECT_EQ(intake.receive(kSecond, before).outcome, IntakeOutcome::Written);
    EXPECT_EQ(folder.log(), after + before);
}

int refuseWrites(const std::filesystem::path&, platform::FileStep step) { return step == platform::FileStep::Write ? ENOSPC : 0; }

TEST(ServeIntake, KeepsNothingOfARecordTheLogRefusesAndTakesItWhenItComesAgain) {
    ServeFolder folder;
    const std::string earlier = recordBytes(kServedTitle, "Марат", 9, 4, kServedToAsk);
    folder.folder.write("rezf.txt", earlier);
    Intake intake(folder);
    const std::string record = recordBytes(kServedTitle, "Әлфия", 5, 0, kServedToAsk);
    platform::fileRefusal = refuseWrites;
    const serve::IntakeResult refused = intake.receive(kFirst, record);
    platform::fileRefusal = nullptr;
    EXPECT_EQ(refused.outcome, IntakeOutcome::LogFailed);
    EXPECT_NE(refused.reason.find("rezf.txt"), std::string::npos) << refused.reason;
    EXPECT_EQ(folder.log(), earlier);
    EXPECT_EQ(intake.receive(kFirst, record).outcome, IntakeOutcome::Written);
    EXPECT_EQ(intake.receive(kFirst, record).outcome, IntakeOutcome::AlreadyWritten);
    EXPECT_EQ(folder.log(), earlier + record);
    EXPECT_EQ(intake.told, (std::vector{IntakeOutcome::LogFailed, IntakeOutcome::Written}));
}

}  // namespace
}  // namespace teacher::testing
