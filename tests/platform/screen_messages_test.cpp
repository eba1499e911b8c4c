// The machine's messages in Tatar: the system's common reasons in Tatar words and the rest in the
// system's own after them, every failure's lines within the text screen's columns and in letters its
// font shows, what became of a record said for each case, and the English left as it was.
#include "platform/screen_messages.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/codepage.h"
#include "platform/files.h"
#include "platform/textconsole.h"
#include "platform/textfont.h"

namespace platform {
namespace {

// The message functions return the bytes of the screen's code page, while the expected texts here
// are UTF-8 literals. Results pass through this before they are compared or printed, so a failed
// check shows readable Tatar.
std::string utf8(const std::string& codepage) { return codepage::toUtf8(codepage); }

// Keeps the order and the number of lines, so comparing whole vectors also catches a line that is
// missing, extra or out of place.
std::vector<std::string> utf8Lines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) out.push_back(utf8(line));
    return out;
}

// Stands for Windows' own codes, which keep a category of that name.
class WindowsLike final : public std::error_category {
public:
    // std::error_category compares by address, so this object never equals std::system_category().
    // The name is what it has in common with the real one.
    [[nodiscard]] const char* name() const noexcept override { return "windows"; }
    // The same words for every number, so the expected text does not depend on the system: code 5
    // below must show them after the Tatar prefix, code 32 must not show them at all.
    [[nodiscard]] std::string message(int) const override { return "The process cannot access the file"; }
};
// A std::error_code keeps only a pointer to its category, so the category has to outlive every
// code made from it.
const WindowsLike kWindowsLike;

TEST(ScreenMessages, CommonReasonsAreTatarWordsAndOthersKeepTheSystemsOwn) {
    struct Case {
        std::error_code cause;
        Reason reason;
        std::string words;  // UTF-8
    };
    // Several codes share one reason: EACCES and EPERM, EBUSY and the Windows-like 32,
    // notAFileError() and ENXIO. A number means something only together with its category.
    // Reason::Other is the one that quotes the system's message, so the ELOOP row also depends on
    // the C library's wording.
    const Case cases[] = {
        {{ENOSPC, std::generic_category()}, Reason::NoSpace, "дискта урын калмаган"},
        {{EFBIG, std::generic_category()}, Reason::TooLarge, "файл артык зур"},
        {{EACCES, std::generic_category()}, Reason::NoPermission, "рөхсәт юк"},
        {{EPERM, std::generic_category()}, Reason::NoPermission, "рөхсәт юк"},
        {{EROFS, std::generic_category()}, Reason::ReadOnly, "диск укыр өчен генә"},
        {{ENOENT, std::generic_category()}, Reason::NotFound, "андый файл яки папка юк"},
        {{EBUSY, std::generic_category()}, Reason::InUse, "аны башка программа тота"},
        {{32, kWindowsLike}, Reason::InUse, "аны башка программа тота"},  // ERROR_SHARING_VIOLATION
        {{EISDIR, std::generic_category()}, Reason::Folder, "бу исемдә папка тора"},
        {notAFileError(), Reason::NotAFile, "бу исемдә файл түгел, канал яки җайланма тора"},
        {{ENXIO, std::generic_category()}, Reason::NotAFile, "бу исемдә файл түгел, канал яки җайланма тора"},
        {{ELOOP, std::generic_category()}, Reason::Other, "система хәбәре: Too many levels of symbolic links"},
        {{5, kWindowsLike}, Reason::Other, "система хәбәре: The process cannot access the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause.message());
        EXPECT_EQ(reasonOf(c.cause), c.reason);
        EXPECT_EQ(utf8(reasonWords(c.cause)), c.words);
    }
}

// The action and its cause make the first Tatar line, and the record's fate adds one after it. A
// failure built without a fate, such as the font9.tmf row, must give no line about a record.
TEST(ScreenMessages, WhatBecameOfTheRecordFollowsWhatFailed) {
    const std::error_code noSpace{ENOSPC, std::generic_category()};
    struct Case {
        FileFailure failure;
        std::vector<std::string> lines;  // UTF-8
    };
    const std::vector<Case> cases = {
        {{FileAction::Write, "rezf.txt", noSpace, RecordFate::Unchanged},
         {"rezf.txt файлына язып булмады: дискта урын калмаган.", "Нәтиҗә сакланмады; rezf.txt файлы элеккечә калды."}},
        {{FileAction::Write, "rezf.txt", noSpace, RecordFate::MadeEmpty},
         {"rezf.txt файлына язып булмады: дискта урын калмаган.",
          "Нәтиҗә сакланмады; rezf.txt файлы аның өчен ясалды, ләкин анда нәтиҗә юк."}},
        {{FileAction::Write, "rezf.txt", noSpace, RecordFate::PartMayRemain},
         {"rezf.txt файлына язып булмады: дискта урын калмаган.",
          "Нәтиҗә сакланмады; rezf.txt файлы ахырында аның өлеше калырга мөмкин."}},
        {{FileAction::Lock, "rezf.txt", {ENOLCK, std::generic_category()}, RecordFate::Unchanged},
         {"rezf.txt файлын бикләп булмады: система хәбәре: No locks available.",
          "Нәтиҗә сакланмады; rezf.txt файлы элеккечә калды."}},
        {{FileAction::Measure, "font9.tmf", {EIO, std::generic_category()}},
         {"font9.tmf файлының зурлыгын белеп булмады: система хәбәре: Input/output error."}},
        // The run-time system's own words first, as it stopped with them.
        {{FileAction::Find, "test4.TXT"}, {"File not found", "test4.TXT файлы табылмады."}},
        {{FileAction::ReadPastEnd, "test4.TXT"}, {"Input past end of file", "test4.TXT файлы көтелгәннән иртәрәк бетте."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(englishText(c.failure));
        EXPECT_EQ(utf8Lines(fatalLines(c.failure)), c.lines);
    }
}

// Every action with every fate and a long file name: each line fits a text row without taking the
// cursor to the next one, and every character is one the built-in font draws.
TEST(ScreenMessages, EveryFatalLineFitsTheTextScreenInLettersItsFontShows) {
    // These lists are written out by hand: a new action or fate is not covered until it is added
    // here. Fourteen actions, five fates and three causes make 210 failures.
    const FileAction actions[] = {FileAction::Open, FileAction::Find, FileAction::Read, FileAction::ReadPastEnd,
                                  FileAction::ReadLongLine, FileAction::Measure, FileAction::Lock, FileAction::Write, FileAction::WriteWhole,
                                  FileAction::Name, FileAction::RecordLength, FileAction::RecordNumber,
                                  FileAction::NoFileOpen, FileAction::WrongMode};
    const RecordFate fates[] = {RecordFate::None, RecordFate::Unchanged, RecordFate::MadeEmpty, RecordFate::PartMayRemain,
                                RecordFate::TornCopiesAtEnd};
    const std::error_code causes[] = {{ENOSPC, std::generic_category()}, notAFileError(),
                                      {ENAMETOOLONG, std::generic_category()}};
    for (const FileAction action : actions) {
        for (const RecordFate fate : fates) {
            for (const std::error_code& cause : causes) {
                // Every member is filled in, so a line that quotes any of them is measured with
                // it. The name has the full eight and three characters of a DOS file name.
                const FileFailure failure{action, "LONGNAME.TXT", cause, fate, 123456, "Reading a line"};
                const std::vector<std::string> lines = fatalLines(failure);
                SCOPED_TRACE(englishText(failure));
                ASSERT_FALSE(lines.empty());
                for (const std::string& line : lines) {
                    EXPECT_FALSE(line.empty());
                    // The line is still in the code page, one byte to a character, so its size is
                    // its width in columns. In UTF-8 each Cyrillic letter would count twice. A
                    // line of exactly kColumns fails too.
                    EXPECT_LT(line.size(), static_cast<std::size_t>(TextConsole::kColumns)) << utf8(line);
                    for (const char c : line) {
                        // A blank rightly has an empty glyph, so it would fail the ink check.
                        if (c == ' ') continue;
                        // Where char is signed, a code from 128 up is negative, and without the
                        // cast 0x80 would index the table at -128.
                        const TextGlyph& glyph = kTextFont[static_cast<unsigned char>(c)];
                        bool ink = false;
                        // A glyph whose rows are all zero counts as missing.
                        for (const auto row : glyph) ink = ink || row != 0;
                        EXPECT_TRUE(ink) << "no glyph for code " << static_cast<int>(static_cast<unsigned char>(c));
                    }
                }
                if (fate != RecordFate::None) {
                    // Torn copies have their own opening, "not saved completely", since parts of
                    // the record are in the file. rfind from position 0 returns 0 only when the
                    // line starts with these words, and the fate has to be the last line.
                    const std::string said = fate == RecordFate::TornCopiesAtEnd ? "Нәтиҗә тулысынча сакланмады; " : "Нәтиҗә сакланмады; ";
                    EXPECT_EQ(utf8(lines.back()).rfind(said, 0), 0u) << utf8(lines.back());
                }
            }
        }
    }
}

TEST(ScreenMessages, ALongSystemReasonIsBrokenAtBlanks) {
    const std::string line(70, 'a');
    // A piece may fill the width exactly: "aaa bbb" is 7 characters. The blank at the break is
    // dropped.
    EXPECT_EQ(brokenToFit("aaa bbb ccc", 7), (std::vector<std::string>{"aaa bbb", "ccc"}));
    // A word longer than the width is cut: nine letters at width 4 give 4, 4 and 1, and the single
    // letter left over shares its line with "bb".
    EXPECT_EQ(brokenToFit("aaaaaaaaa bb", 4), (std::vector<std::string>{"aaaa", "aaaa", "a bb"}));
    // Without a width given, 70 letters with no blank among them must stay on one line.
    EXPECT_EQ(brokenToFit(line), std::vector<std::string>{line});
}

TEST(ScreenMessages, TheStartupWarningSaysWhy) {
    // The failed action is Open, yet the warning speaks of writing. With no record begun, its
    // second line is about results to come, not about one that was lost.
    const FileFailure readOnly{FileAction::Open, "rezf.txt", {EROFS, std::generic_category()}};
    EXPECT_EQ(utf8Lines(unwritableLogLines(readOnly)),
              (std::vector<std::string>{"rezf.txt файлына язып булмый: диск укыр өчен генә.",
                                        "Тест нәтиҗәләре сакланмаячак, укытучыга әйтегез!"}));
}

// Standard error and the teachers' tool read the English, which stays as it was.
TEST(ScreenMessages, TheEnglishTextIsTheOneTheProgramAlwaysHad) {
    // The fate follows the cause after a line break; the next case gives no fate and must end
    // after the cause.
    EXPECT_EQ(englishText({FileAction::Open, "rezf.txt", {EACCES, std::generic_category()}, RecordFate::Unchanged}),
              "Cannot open rezf.txt: Permission denied\nThe record was not saved; rezf.txt is as it was");
    EXPECT_EQ(englishText({FileAction::Open, "font9.tmf", notAFileError()}),
              "Cannot open font9.tmf: it is not a file (a pipe or a device has its name)");
    // The exception carries the same kind of English text, here with the file's name on a line of
    // its own after the reason.
    EXPECT_EQ(FileError({FileAction::Find, "test4.TXT"}).what(), std::string("File not found\ntest4.TXT"));
}

}  // namespace
}  // namespace platform
