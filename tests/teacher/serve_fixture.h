// What the tests of `serve` share: a folder to serve (a bank, the font, a pupils' page), and results
// records composed as grading writes them, from a title, a pupil and the errors of a test.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/numbers.h"
#include "platform/text/codepage.h"
#include "quiz/percentage.h"
#include "tests/support/temp_dir.h"

namespace teacher::testing {

inline std::string cp(std::string_view utf8) { return platform::codepage::fromUtf8(utf8); }

// A bank of `questions` questions whose right answer is the first, `toAsk` asked.
inline std::string bankBytes(std::string_view title, int questions, int toAsk) {
    std::string bank = cp(title) + "\r\n" + std::to_string(questions) + "\r\n" + std::to_string(toAsk) + "\r\n";
    for (int q = 1; q <= questions; ++q) {
        bank += "Question " + std::to_string(q) + "\r\nof the test\r\nright\r\nwrong\r\nwrong\r\nwrong\r\n1\r\n";
    }
    return bank;
}

// The six lines grading writes for a pupil (UTF-8 name) with `errors` of `toAsk` wrong.
inline std::string recordBytes(std::string_view title, std::string_view name, int classNumber, int errors, int toAsk) {
    const std::string ordinal = classNumber == 6 || classNumber == 9 || classNumber == 10 ? "нчы" : "нче";
    const int percentage = quiz::errorPercentage(errors, toAsk);
    std::string record = std::string(60, '-') + "\r\n" + cp(title) + "\r\n";
    record += cp(name) + " " + platform::Numbertext(classNumber) + cp(ordinal + " класс укучысы") + "\r\n";
    record += cp("Сезнең билгегез:") + platform::Numbertext(quiz::markFor(percentage)) + "\r\n";
    record += cp("Сез ") + platform::Numbertext(errors) + cp(" тапкыр ялгыштыгыз.") + "\r\n";
    record += cp("Сез ") + platform::Numbertext(quiz::rightPercentage(errors, toAsk)) + cp("% эшне дөрес эшләдегез.") + "\r\n";
    return record;
}

inline constexpr std::string_view kServedTitle = "Арифметика, \"кабатлау\"";
inline constexpr int kServedQuestions = 12;
inline constexpr int kServedToAsk = 10;

// A folder served: test4.TXT (kServedTitle), font9.tmf, and web/ with the page and a script.
struct ServeFolder {
    ServeFolder() {
        folder.write("test4.TXT", bankBytes(kServedTitle, kServedQuestions, kServedToAsk));
        std::filesystem::copy_file(std::filesystem::path(BELEMCHEK_SOURCE_DIR) / "data" / "font9.tmf", folder / "font9.tmf");
        std::filesystem::create_directory(folder / "web");
        folder.write("web/index.html", kPage);
        folder.write("web/belemchek.js", "// the program\n");
    }
    [[nodiscard]] std::filesystem::path path() const { return folder.path(); }
    [[nodiscard]] std::filesystem::path web() const { return folder / "web"; }
    [[nodiscard]] std::string log() const {
        return std::filesystem::exists(folder / "rezf.txt") ? folder.read("rezf.txt") : std::string();
    }

    static constexpr std::string_view kPage = "<!doctype html><title>Белемчек</title>\n";
    testing_support::TempDir folder;
};

}  // namespace teacher::testing
