// belemchek-teacher.exe under Wine speaks Windows' display language when no locale variable is set,
// as on a Windows PC, which sets none. Wine takes its display language from the Linux locale it is
// started in (LANG, the locale made here with localedef); cmd clears LANG before it starts the tool,
// so that the tool sees no locale variable, as on Windows, and goes by the display language alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

// The tool's path as Wine's drive Z: shows the Linux root.
std::string windowsPath(std::string path) {
    for (char& c : path) c = c == '/' ? '\\' : c;
    return "Z:" + path;
}

class WindowsLanguage : public ::testing::Test {
protected:
    // Wine's display language from LANG=<locale>.UTF-8; the tool started with `toolEnvironment` set
    // (as "NAME=value" for cmd's set) and no other locale variable. The help's first line.
    std::string firstHelpLine(const std::string& locale, const std::string& toolEnvironment = "") {
        const testing_support::CommandResult made = testing_support::runCommand(
            {"localedef", "-i", locale, "-f", "UTF-8", (locales_ / (locale + ".UTF-8")).string()});
        EXPECT_EQ(made.status, 0) << "localedef " << locale << ": " << made.errors;
        testing_support::ProcessOptions options;
        options.environment = {{"LANG", locale + ".UTF-8"}, {"LOCPATH", locales_.path().string()}};
        options.unset = {"LC_ALL", "LC_MESSAGES", "LANGUAGE"};
        std::string line = "set LANG=& ";
        if (!toolEnvironment.empty()) line += "set " + toolEnvironment + "& ";
        line += windowsPath(BELEMCHEK_TEACHER_EXE) + " --help";
        const testing_support::CommandResult run =
            testing_support::runCommand({BELEMCHEK_WINE, "cmd", "/c", line}, options);
        EXPECT_EQ(run.status, 0) << run.errors;
        return run.output.substr(0, run.output.find_first_of("\r\n"));
    }

    testing_support::TempDir locales_;
};

constexpr char kTatar[] =
    "belemchek-teacher — укытучы өчен корал: Белемчек тестларының сораулар һәм нәтиҗәләр файллары белән эшләү.";
constexpr char kRussian[] =
    "belemchek-teacher — инструмент учителя для работы с файлами вопросов и результатами тестов Белемчек.";
constexpr char kEnglish[] = "belemchek-teacher — the teacher's tool for Belemchek's question banks and results.";

TEST_F(WindowsLanguage, WithNoLocaleVariableTheToolSpeaksWindowsDisplayLanguage) {
    EXPECT_EQ(firstHelpLine("ru_RU"), kRussian);
    EXPECT_EQ(firstHelpLine("tt_RU"), kTatar);
    EXPECT_EQ(firstHelpLine("en_US"), kEnglish);
    EXPECT_EQ(firstHelpLine("de_DE"), kTatar) << "a language the tool lacks";
}

TEST_F(WindowsLanguage, ALocaleVariableSetForTheToolWinsOverWindowsLanguage) {
    EXPECT_EQ(firstHelpLine("ru_RU", "LANGUAGE=en"), kEnglish);
    EXPECT_EQ(firstHelpLine("en_US", "LANG=tt_RU.UTF-8"), kTatar);
}

}  // namespace
