// The program's fixed texts that more than one screen shows: the credit line, which stands on the
// title screen and at the top of the star field, and the ten lines of the instructions page.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/text/codepage.h"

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

}  // namespace quiz::texts
