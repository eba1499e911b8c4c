// The program's fixed texts that more than one screen shows: the credit line, which stands on the
// title screen and at the top of the star field, the ten lines of the instructions page, and the
// notices the machine shows over any screen while it writes the results log.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/lognotice_line.h"
#include "platform/text/codepage.h"
#include "platform/textconsole.h"

namespace quiz::texts {

using namespace platform::literals;

// The school that wrote the program.
inline constexpr std::string_view kCreditLine = "Информатика түгәрәге"_cp;

// The instructions page, shown exactly as stored: the blanks, the hyphenation and the file names are
// part of the text (line 2 begins with a Latin C). The file names are those the page was written
// with, not the names the program opens.
inline constexpr std::array<std::string_view, 10> kInstructionLines = {
    "       Белемчек"_cp,
    "  Cезгә тәкъдим ителүче программа тестлар генерато-"_cp,
    "ры. Программа үзенә  сорауларны test.txt  файлыннан"_cp,
    "ала. Әлеге файлда барлык сораулар саны  һәм шул со-"_cp,
    "раулардан ничәсе укучыларга бирелергә тиешлеге күр-"_cp,
    "сәтелә. Сораулар очраклы рәвештә сайлап алына, шуңа"_cp,
    "күрә күчерүгә юл куелмый. Тестны  үзгәртү өчен гади"_cp,
    "текст редакторында яңа test.txt файлын язарга кирәк"_cp,
    "Тест нәтиҗәләре rezf.txt файлына языла."_cp,
    // The credit line, then the month and year of writing at the right, as wide as lines 2 to 8.
    "Информатика түгәрәге                   декабрь 2026"_cp,
};

inline constexpr std::size_t kInstructionWidth = 51;  // characters of a full line
static_assert(kInstructionLines[9].size() == kInstructionWidth);
static_assert(kInstructionLines[9].substr(0, kCreditLine.size()) == kCreditLine);

// The notices while the results log is written, one line each over the pupil's result at the text
// cursor's row; "{}" stands for the log's name. Given to the machine when the program starts.
inline constexpr platform::NoticeTexts kLogNotices = {
    // Another program holds the log's lock: the record waits until it lets go.
    .logHeld = "{} файлын башка программа тота; нәтиҗә ул бушагач язылачак."_cp,
    // The log's folder takes no locks: the record was written without one.
    .writtenWithoutLock = "{}: бу папкада файлларны бикләп булмый; нәтиҗә бикләүсез язылды."_cp,
    // Another computer wrote into the record: it was written again, whole, at the log's end.
    .writtenAgain = "{}: башка компьютер бер үк вакытта язды; нәтиҗә яңадан язылды."_cp,
};

// Each fits one text row without scrolling (79 columns) with an 8.3 name of twelve characters.
inline constexpr std::size_t kLongestLogName = 12;
constexpr bool fitsOneRow(std::string_view notice) {
    return notice.size() - 2 + kLongestLogName < static_cast<std::size_t>(platform::TextConsole::kColumns);
}
static_assert(fitsOneRow(kLogNotices.logHeld) && fitsOneRow(kLogNotices.writtenWithoutLock) &&
              fitsOneRow(kLogNotices.writtenAgain));

}  // namespace quiz::texts
