// The command line of belemchek-sim read into its options: the defaults, every option, the clock
// time's form, and "--" before a script whose name starts with a dash. The refusals are checked on
// the built command, with their messages, in cli_test.cpp.
#include "platform/sim/options.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using simrun::clockTime;
using simrun::parseCommandLine;

TEST(SimOptions, DefaultsAreThoseOfTheCommand) {
    const auto options = parseCommandLine({"run.sim"});
    EXPECT_EQ(options.script, "run.sim");
    EXPECT_EQ(options.directory, ".");
    EXPECT_EQ(options.startTimeOfDay_s, 8 * 3600.0);
    EXPECT_TRUE(options.mouseDriver);
    EXPECT_FALSE(options.tonesFile.has_value());
    EXPECT_EQ(options.limit_s, 3600.0);
    EXPECT_FALSE(options.help);
}

TEST(SimOptions, EveryOptionInAnyOrder) {
    const auto options = parseCommandLine(
        {"--limit", "90.5", "--no-mouse", "--dir", "class 5", "run.sim", "--tones", "t.log", "--clock", "7:05:09"});
    EXPECT_EQ(options.script, "run.sim");
    EXPECT_EQ(options.directory, "class 5");
    EXPECT_EQ(options.startTimeOfDay_s, 7 * 3600.0 + 5 * 60 + 9);
    EXPECT_FALSE(options.mouseDriver);
    EXPECT_EQ(options.tonesFile, std::optional<std::filesystem::path>("t.log"));
    EXPECT_EQ(options.limit_s, 90.5);

    EXPECT_EQ(parseCommandLine({"--", "--odd.sim"}).script, "--odd.sim");
    EXPECT_THROW(parseCommandLine({"--", "a.sim", "b.sim"}), simrun::UsageError);
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
}

TEST(SimOptions, ClockTimeIsHoursMinutesSeconds) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {"08:00:00", 28800}, {"8:00:00", 28800}, {"00:00:00", 0},   {"23:59:59", 86399},
        {"24:00:00", {}},    {"12:60:00", {}},   {"12:00:60", {}},  {"12:0:00", {}},
        {"12:00", {}},       {"120000", {}},     {"12:00:00:00", {}}, {"-1:00:00", {}},
        {"ab:cd:ef", {}},    {"", {}},           {"123:00:00", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(clockTime(c.text), c.seconds) << "'" << c.text << "'";
}

}  // namespace
