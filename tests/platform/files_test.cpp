// The file channel on real files, each test in a fresh folder of its own.
#include "platform/files.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/os/cfile.h"
#include "platform/machine.h"
#include "tests/support/end_status_of.h"
#include "tests/support/error_of.h"
#include "tests/support/not_a_file.h"
#include "tests/support/refused_file.h"
#include "tests/support/sim_machine.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing_support::endStatusOf;
using testing_support::errorOf;

// The fixture ties one channel to one temporary folder. Tests lay out files with put, drive the
// channel, and then compare its results or the bytes on disk. GoogleTest builds a new fixture
// object for each test, so no file and no open mode carries over from one test to the next.
class FileChannelTest : public ::testing::Test {
protected:
    void put(const std::string& name, const std::string& bytes) const { temp.write(name, bytes); }
    [[nodiscard]] std::string bytesOf(const std::string& name) const { return temp.read(name); }
    // Every line up to the end, as the question bank reads them: test for the end, then read.
    std::vector<std::string> readAll(const std::string& name) {
        // The channel stays open at the end of the file after the loop, so a test can go on to
        // check what one more read reports.
        channel.openRead(name);
        std::vector<std::string> lines;
        while (!channel.atEnd()) lines.push_back(channel.readLine());
        return lines;
    }

    // The order of these three members matters: folder is taken from temp and channel is built on
    // folder, and members are initialised in the order they are declared. Destruction runs the
    // other way, so the channel goes before the folder it works in.
    const testing_support::TempDir temp;
    const fs::path folder = temp.path();
    FileChannel channel{folder};
};

TEST_F(FileChannelTest, EveryKindOfLineEndEndsALine) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR LF is one line end, while a lone CR or a lone LF is a whole one. In "a\r\r\nb" the first
    // CR ends "a", the CR LF after it ends an empty line, and "b" is left. A line end at the very
    // end of the file starts no further line, so "one\r\ntwo\r\n" gives two lines, not three.
    const std::vector<Case> cases = {
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
        {"LF", "one\ntwo\n", {"one", "two"}},
        {"CR", "one\rtwo\r", {"one", "two"}},
        {"mixed", "a\r\nb\nc\rd\r\n", {"a", "b", "c", "d"}},
        {"no end on the last line", "one\r\nlast", {"one", "last"}},
        {"empty lines", "\r\n\r\nx\r\n\r\n", {"", "", "x", ""}},
        {"CR CR LF is an empty line between", "a\r\r\nb", {"a", "", "b"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"commas and quotes are text", "\"a, b\", c\r\n 12 \r\n", {"\"a, b\", c", " 12 "}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        put("bank.txt", c.bytes);
        EXPECT_EQ(readAll("bank.txt"), c.lines) << c.name;
        // One read beyond the last line must fail, with the reason and the file name on separate
        // lines. For the empty file this is the first line asked for after the opening.
        EXPECT_EQ(errorOf([&] { channel.readLine(); }), std::string(kInputPastEnd) + "\nbank.txt") << c.name;
    }
}

TEST_F(FileChannelTest, AtEndOnlyAfterTheLastByte) {
    put("bank.txt", "a\r\nb");
    channel.openRead("bank.txt");
    EXPECT_FALSE(channel.atEnd());
    EXPECT_EQ(channel.readLine(), "a");
    // Reading "a" took its CR LF as well, and the byte "b" still waits.
    EXPECT_FALSE(channel.atEnd());
    EXPECT_FALSE(channel.atEnd()) << "testing does not consume";
    EXPECT_EQ(channel.readLine(), "b");
    // The last line has no line end, so the end of the file finishes it.
    EXPECT_TRUE(channel.atEnd());
}

TEST_F(FileChannelTest, EveryByteButTheLineEndsComesBackUnchanged) {
    std::string garbage;
    // The counter is an int because an 8-bit one could never reach 256 and the loop would not end.
    // The text holds 254 bytes, among them zero and 1Ah, which text files on DOS used as an end
    // mark; here both are plain data.
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n') garbage += static_cast<char>(b);
    }
    // The second line is three zero bytes and FFh with no line end after it. It would be cut short
    // if lines were handled as C strings, or if a char of FFh were mistaken for EOF.
    put("bank.txt", garbage + "\r\n" + std::string(3, '\0') + "\xFF");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(readAll("bank.txt"), (std::vector<std::string>{garbage, std::string(3, '\0') + "\xFF"}));
}

TEST_F(FileChannelTest, AMissingFileIsFileNotFound) {
    const std::string message = errorOf([&] { channel.openRead("test4.TXT"); });
    EXPECT_EQ(message, "File not found\ntest4.TXT");
    // The text up to the line break is exactly kFileNotFound, so this error can be told from
    // others without knowing the file name.
    EXPECT_EQ(message.substr(0, message.find('\n')), kFileNotFound);
    EXPECT_FALSE(channel.isOpen());
    EXPECT_EQ(errorOf([&] { channel.openRecords("font9.tmf", 16); }), "File not found\nfont9.tmf");
}

// Opening for appending reports its failure at the first step that needs the file: measuring gives
// the reason, a line written gives it with what became of the record.
TEST_F(FileChannelTest, AFolderInPlaceOfTheFileIsRefusedWithItsReason) {
    fs::create_directory(folder / "test4.TXT");
    EXPECT_EQ(errorOf([&] { channel.openRead("test4.TXT"); }), "Cannot open test4.TXT: Is a directory");
    // An empty text from errorOf means that the step raised no error.
    EXPECT_EQ(errorOf([&] { channel.openAppend("test4.TXT"); }), "");
    EXPECT_EQ(errorOf([&] { (void)channel.length(); }), "Cannot open test4.TXT: Is a directory");
    // The failed measuring did not end the append: the line still gets the folder's own reason and
    // not "no file is open". Only after this failed write is the channel closed.
    EXPECT_EQ(errorOf([&] { channel.writeLine("----"); }),
              "Cannot open test4.TXT: Is a directory\nThe record was not saved; test4.TXT is as it was");
    EXPECT_FALSE(channel.isOpen());
    EXPECT_TRUE(fs::is_directory(folder / "test4.TXT"));
}

// A named pipe would hold the open until another program opened its other end, and a device is no
// file to keep a bank, a font or a log in: both are refused at once. Were the open to wait, the
// other end is opened after a while so that the test ends, failed.
TEST_F(FileChannelTest, APipeOrADeviceInPlaceOfTheFileIsRefusedWithoutWaiting) {
    if (const std::string why = testing_support::whyNoNamedPipeHere(); !why.empty()) GTEST_SKIP() << why;
    const std::string kNotAFile = "it is not a file (a pipe or a device has its name)";
    testing_support::makeNamedPipe(folder / "test4.TXT");
    // The device is reached through a symbolic link, so the refusal must depend on what the link
    // leads to.
    fs::create_symlink("/dev/null", folder / "font9.tmf");
    testing_support::makeNamedPipe(folder / "rezf.txt");
    // The step runs on a second thread, and the test waits at most ten seconds for it. The async
    // policy is needed: a deferred task would not start until get(), and wait_for would never
    // report it ready.
    const auto withoutWaiting = [&](const std::function<void()>& step) {
        auto done = std::async(std::launch::async, [&] { return errorOf(step); });
        if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return done.get();
        // Opening the other ends lets a blocked open go on. Without this the get() below would
        // hang, and so would the destructor of the future, which waits for its thread.
        for (const char* pipe : {"test4.TXT", "rezf.txt"}) testing_support::openOtherEnd(folder / pipe);
        ADD_FAILURE() << "the open waited for the other end of the pipe";
        return done.get();
    };
    EXPECT_EQ(withoutWaiting([&] { channel.openRead("test4.TXT"); }), "Cannot open test4.TXT: " + kNotAFile);
    EXPECT_EQ(withoutWaiting([&] { channel.openRecords("font9.tmf", 16); }), "Cannot open font9.tmf: " + kNotAFile);
    // Opening for appending raises nothing even for a device; the refusal comes from the measuring
    // on the next line.
    EXPECT_EQ(withoutWaiting([&] { channel.openAppend("font9.tmf"); }), "");
    EXPECT_EQ(errorOf([&] { (void)channel.length(); }), "Cannot open font9.tmf: " + kNotAFile);
    EXPECT_EQ(withoutWaiting([&] { channel.openAppend("rezf.txt"); }), "");
    EXPECT_EQ(errorOf([&] { channel.writeLine("----"); }),
              "Cannot open rezf.txt: " + kNotAFile + "\nThe record was not saved; rezf.txt is as it was");
    EXPECT_FALSE(channel.isOpen());
    // The refused append left the pipe in place and did not put a regular file there.
    EXPECT_TRUE(fs::is_fifo(folder / "rezf.txt"));
}

// A font on a read-only share, or owned by the administrator, is measured without being written; the
// log that may not be written is refused at its first line. A missing file is still made.
TEST_F(FileChannelTest, AFileThatMayNotBeWrittenCanStillBeMeasuredForAppending) {
    put("font9.tmf", std::string(4080, 'g'));
    for (const int error : {EACCES, EROFS}) {
        // Only the opening for writing is refused, so the channel can still get the length another
        // way. The refusal lasts as long as this object, which ends with each pass of the loop.
        const testing_support::RefusedFile readOnly("font9.tmf", error, {platform::FileStep::OpenToWrite});
        channel.openAppend("font9.tmf");
        EXPECT_EQ(channel.length(), 4080) << error;
        channel.close();
        EXPECT_EQ(readOnly.refusals(), 1) << "the open for writing was tried first";
    }
    EXPECT_EQ(bytesOf("font9.tmf"), std::string(4080, 'g'));

    put("rezf.txt", "earlier\r\n");
    const testing_support::RefusedFile readOnly("rezf.txt", EACCES, {platform::FileStep::OpenToWrite});
    channel.openAppend("rezf.txt");
    EXPECT_EQ(errorOf([&] { channel.writeLine("----"); }),
              "Cannot open rezf.txt: Permission denied\nThe record was not saved; rezf.txt is as it was");
    EXPECT_EQ(bytesOf("rezf.txt"), "earlier\r\n");

    // The refusal above is tied to rezf.txt and does not touch this name. Measuring a file that is
    // not there gives 0 and leaves an empty file behind.
    channel.openAppend("missing.tmf");
    EXPECT_EQ(channel.length(), 0);
    channel.close();
    EXPECT_TRUE(fs::is_regular_file(folder / "missing.tmf"));
}

// The reason shown is the system's own, whatever it is. Root reads any file whatever its
// permissions, so the system's refusal is put in place; where the permissions do hold this user
// back, the system refuses by itself as well.
TEST_F(FileChannelTest, AnUnreadableFileIsRefusedWithItsReason) {
    put("test4.TXT", "x\r\n");
    struct Case {
        int error;
        const char* reason;
    };
    // In the program's words, the same on every system (a browser build's C library would say "No
    // file descriptors available").
    for (const Case c : {Case{EACCES, "Permission denied"}, Case{EMFILE, "Too many open files"}}) {
        const testing_support::RefusedFile refused("test4.TXT", c.error);
        EXPECT_EQ(errorOf([&] { channel.openRead("test4.TXT"); }), "Cannot open test4.TXT: " + std::string(c.reason));
        EXPECT_EQ(errorOf([&] { channel.openRecords("test4.TXT", 16); }), "Cannot open test4.TXT: " + std::string(c.reason));
        // Two refusals for two openings: each tried the file once and did not repeat the attempt.
        EXPECT_EQ(refused.refusals(), 2) << c.reason;
        EXPECT_FALSE(channel.isOpen()) << c.reason;
    }
    EXPECT_EQ(readAll("test4.TXT"), std::vector<std::string>{"x"}) << "the system opens it again";
    channel.close();

    // The probe below finds out whether the missing permissions bind this user. If they do not,
    // the checks after it cannot hold, and the loop above has already covered the wording of the
    // message.
    fs::permissions(folder / "test4.TXT", fs::perms::none);
    if (std::FILE* probe = openCFile(folder / "test4.TXT", "rb")) {
        std::fclose(probe);
        return;  // this user reads it regardless: root, or on Windows, where the bits only make it read-only
    }
    EXPECT_EQ(errorOf([&] { channel.openRead("test4.TXT"); }), "Cannot open test4.TXT: Permission denied");
    EXPECT_EQ(errorOf([&] { channel.openRecords("test4.TXT", 16); }), "Cannot open test4.TXT: Permission denied");
    EXPECT_FALSE(channel.isOpen());
}

TEST_F(FileChannelTest, AnOverlongLineStopsWithItsLineNumber) {
    put("bank.txt", "title\r\n" + std::string(FileChannel::kMaxLineLength, 'x') + "\r\n" + std::string(1 << 20, 'y') +
                        "\r\n");
    channel.openRead("bank.txt");
    EXPECT_EQ(channel.readLine(), "title");
    EXPECT_EQ(channel.readLine().size(), FileChannel::kMaxLineLength) << "the longest allowed line reads whole";
    EXPECT_EQ(errorOf([&] { channel.readLine(); }), "Line 3 of bank.txt is longer than 32767 bytes");
}

TEST_F(FileChannelTest, AppendCreatesTheFileAndAddsLinesWithCrLf) {
    channel.openAppend("rezf.txt");
    channel.writeLine("\x92\xA5\xE1\xE2, \"first\"");  // code-page bytes pass as they are
    channel.writeLine("");
    channel.close();
    channel.openAppend("rezf.txt");
    // The length is given because a plain C string would end at the leading zero byte. The s
    // suffix on the expected text below serves the same purpose.
    channel.writeLine(std::string("\0\xF8", 2));
    channel.close();
    EXPECT_EQ(bytesOf("rezf.txt"), "\x92\xA5\xE1\xE2, \"first\"\r\n\r\n\0\xF8\r\n"s);
}

TEST_F(FileChannelTest, AppendKeepsWhatTheFileHeld) {
    // The old text has no line end and the channel adds none before the new line, so the two run
    // together as "oldnew".
    put("rezf.txt", "old");
    channel.openAppend("rezf.txt");
    EXPECT_EQ(channel.length(), 3);
    channel.writeLine("new");
    // The 3 old bytes, 3 new ones and the CR LF make 8, although the line is still waiting to be
    // written.
    EXPECT_EQ(channel.length(), 8) << "a written line counts at once";
    channel.close();
    EXPECT_EQ(bytesOf("rezf.txt"), "oldnew\r\n");
}

// Appended lines are written when the channel is closed, so that is where a full disk shows. The
// message says what the file holds: what it held, or, when this append made it, nothing of the record.
TEST_F(FileChannelTest, AFailedWriteStopsWithItsReasonAndWhatTheFileHolds) {
    for (const bool logExists : {true, false}) {
        SCOPED_TRACE(logExists ? "an earlier log" : "no log yet");
        if (logExists) put("rezf.txt", "earlier\r\n");
        // Only the writing step fails, so the file opens normally and the error appears at the
        // close.
        const testing_support::RefusedFile full("rezf.txt", ENOSPC, {platform::FileStep::Write});
        channel.openAppend("rezf.txt");
        EXPECT_EQ(errorOf([&] { channel.writeLine("record"); }), "");
        EXPECT_EQ(errorOf([&] { channel.close(); }),
                  "Cannot write rezf.txt: No space left on device\nThe record was not saved; " +
                      std::string(logExists ? "rezf.txt is as it was" : "rezf.txt was made for it and holds no part of it"));
        EXPECT_EQ(full.refusals(), 1);
        EXPECT_FALSE(channel.isOpen());
        // A log made for this append stays behind as an empty file; it is not removed again.
        EXPECT_EQ(bytesOf("rezf.txt"), logExists ? "earlier\r\n" : "");
        // Removing the log here lets the second pass start without one.
        fs::remove(folder / "rezf.txt");
    }
}

TEST_F(FileChannelTest, RecordsCountFromOneAndAreFilledWithZerosPastTheEnd) {
    // The bytes run from 1 to 40, so none of them is zero and the filling cannot be mistaken for
    // data.
    std::string bytes;
    for (int b = 0; b < 40; ++b) bytes += static_cast<char>(b + 1);
    put("font9.tmf", bytes);
    channel.openRecords("font9.tmf", 16);
    EXPECT_EQ(channel.length(), 40);
    EXPECT_EQ(channel.readRecord(2), bytes.substr(16, 16)) << "records can be read in any order";
    EXPECT_EQ(channel.readRecord(1), bytes.substr(0, 16));
    // Record 3 starts at byte (3 - 1) * 16 = 32, which leaves 8 bytes of the 40; the other 8 are
    // filled in. Record 4 would start at 48, past the end, and is all zeros.
    EXPECT_EQ(channel.readRecord(3), bytes.substr(32, 8) + std::string(8, '\0'));
    EXPECT_EQ(channel.readRecord(4), std::string(16, '\0'));
    EXPECT_EQ(channel.readRecord(1000000), std::string(16, '\0'));
    EXPECT_EQ(channel.readRecord(1), bytes.substr(0, 16)) << "reading past the end leaves the file usable";
    EXPECT_EQ(errorOf([&] { channel.readRecord(0); }), "Bad record number\nfont9.tmf");
}

TEST_F(FileChannelTest, OneFileAtATimeAndReopeningStartsAgain) {
    put("a.txt", "a1\r\na2\r\n");
    put("b.txt", "b1\r\n");
    channel.openRead("a.txt");
    EXPECT_EQ(channel.readLine(), "a1");
    // Opening b.txt needs no close first; the channel lets go of a.txt by itself. When a.txt is
    // opened again below, it starts from its first line and not where the reading stopped.
    channel.openRead("b.txt");
    EXPECT_EQ(channel.readLine(), "b1");
    EXPECT_TRUE(channel.atEnd());
    channel.openRead("a.txt");
    EXPECT_EQ(channel.readLine(), "a1");
    channel.close();
    // Closing a channel that is already closed raises no error.
    channel.close();
    EXPECT_FALSE(channel.isOpen());
}

TEST_F(FileChannelTest, ANameDifferingOnlyInCaseFindsTheFile) {
    put("TEST4.TXT", "upper\r\n");
    // The same file, under whichever name a folder that ignores case (Windows) gives back.
    EXPECT_TRUE(fs::equivalent(channel.resolve("test4.TXT"), folder / "TEST4.TXT"));
    EXPECT_EQ(readAll("test4.TXT"), std::vector<std::string>{"upper"});

    channel.openAppend("Rezf.Txt");  // a missing file is created under the name as given
    channel.close();
    EXPECT_TRUE(fs::exists(folder / "Rezf.Txt"));
    channel.openAppend("REZF.TXT");
    channel.writeLine("x");
    channel.close();
    EXPECT_EQ(bytesOf("Rezf.Txt"), "x\r\n") << "appending finds the existing file too";
    // With no match in any case, resolve gives back the name as it was asked for.
    EXPECT_EQ(channel.resolve("missing.txt"), folder / "missing.txt");
}

TEST_F(FileChannelTest, OfSeveralCaseVariantsTheExactNameWinsThenByteOrder) {
    put("test4.txt", "lower");
    put("TEST4.TXT", "upper");
    // In a folder that ignores case the second put overwrites the first, so the lower-case name
    // reads back "upper".
    if (bytesOf("test4.txt") == "upper") GTEST_SKIP() << "the temporary folder ignores case, so no two variants can exist";
    put("Test4.Txt", "mixed");
    // The exact name wins even though TEST4.TXT comes before it in byte order.
    EXPECT_EQ(channel.resolve("Test4.Txt"), folder / "Test4.Txt");
    EXPECT_EQ(channel.resolve("test4.TXT"), folder / "TEST4.TXT") << "'T' sorts before 't'";
    fs::remove(folder / "TEST4.TXT");
    // Of the two variants left, Test4.Txt comes before test4.txt, again by its capital T.
    EXPECT_EQ(channel.resolve("test4.TXT"), folder / "Test4.Txt");
}

TEST_F(FileChannelTest, NamesWithAFolderPartAreRefused) {
    put("TEST4.TXT", "x\r\n");
    // The drive prefix and the backslash are refused on every system, even where they are legal in
    // a file name. The empty name and the two dot names are refused in the same way.
    for (const char* name : {"../TEST4.TXT", "sub/test4.TXT", "..", ".", "", "C:test4.TXT", "\\TEST4.TXT"}) {
        EXPECT_EQ(errorOf([&] { channel.openRead(name); }), "Bad file name\n" + std::string(name)) << name;
        EXPECT_EQ(errorOf([&] { channel.openAppend(name); }), "Bad file name\n" + std::string(name)) << name;
    }
    // Resolving does not refuse such a name. It joins the name to the folder unchanged, without
    // looking for a case variant; the refusal belongs to the opening.
    EXPECT_EQ(channel.resolve("../test4.TXT"), folder / "../test4.TXT") << "no search outside the folder";
}

TEST_F(FileChannelTest, OperationsOutsideTheirModeAreRefused) {
    EXPECT_EQ(errorOf([&] { channel.readLine(); }), "Bad file name or number\nReading a line: no file is open");
    EXPECT_EQ(errorOf([&] { channel.length(); }), "Bad file name or number\nMeasuring a file: no file is open");
    put("bank.txt", "x\r\n");
    channel.openRead("bank.txt");
    // An operation in the wrong mode names itself and the open file, unlike the case above with no
    // file open, where there is no name to give.
    EXPECT_EQ(errorOf([&] { channel.writeLine("y"); }), "Bad file mode\nWriting a line: bank.txt");
    EXPECT_EQ(errorOf([&] { channel.readRecord(1); }), "Bad file mode\nReading a record: bank.txt");
    // The channel goes from reading to appending without a close, and from here the reading
    // operations are the ones refused.
    channel.openAppend("bank.txt");
    EXPECT_EQ(errorOf([&] { channel.readLine(); }), "Bad file mode\nReading a line: bank.txt");
    EXPECT_EQ(errorOf([&] { channel.atEnd(); }), "Bad file mode\nTesting for the end of a file: bank.txt");
    EXPECT_EQ(errorOf([&] { channel.openRecords("bank.txt", 0); }), "Bad record length\nbank.txt");
    channel.close();
    EXPECT_EQ(bytesOf("bank.txt"), "x\r\n") << "refused operations change nothing";
}

// ---- the file operations of the program, on the simulated machine ----

using FileOpsTest = testing_support::SimMachineTest;

TEST_F(FileOpsTest, LinesWrittenAndReadBackAndRecords) {
    Openappend("rezf.txt");
    Writeline("one");
    Writeline("two");
    // Two lines of 3 letters, each with its CR LF, make 10 bytes.
    EXPECT_EQ(Filelength(), 10);
    Closefile();
    Openread("REZF.TXT");
    EXPECT_FALSE(Atend());
    EXPECT_EQ(Readline(), "one");
    EXPECT_EQ(Readline(), "two");
    EXPECT_TRUE(Atend());
    Openrecords("rezf.txt", 4);
    EXPECT_EQ(Readrecord(2), "\ntwo");  // "one\r" "\ntwo" "\r\n"
    // Record 3 starts at byte 8, where only the last CR LF is left, and two zeros fill it up to 4
    // bytes.
    EXPECT_EQ(Readrecord(3), "\r\n\0\0"s);
    Closefile();
    EXPECT_FALSE(machine.files.isOpen());
    EXPECT_TRUE(backend.printedLines().empty());
}

// The run-time system's words stand first, as it stopped with them; the pupil reads the rest in Tatar.
TEST_F(FileOpsTest, AFileErrorIsTheFatalStopShowingTheFailureInTatar) {
    EXPECT_EQ(endStatusOf([] { Openread("test4.TXT"); }), kExitFatal);
    EXPECT_EQ(backend.printedLines(), (std::vector<std::string>{"File not found", "test4.TXT файлы табылмады."}));

    temp.write("test4.TXT", "only\r\n");
    Openread("test4.TXT");
    EXPECT_EQ(Readline(), "only");
    EXPECT_EQ(endStatusOf([] { Readline(); }), kExitFatal);
    EXPECT_EQ(backend.printedLines().back(), "test4.TXT файлы көтелгәннән иртәрәк бетте.");
    EXPECT_EQ(backend.printedLines().at(2), "Input past end of file");
    EXPECT_FALSE(machine.files.isOpen()) << "the stop closes the file";
}

}  // namespace
}  // namespace platform
