// The keys a belemchek-sim script names against the same keys pressed in the window: each must put
// the same pair into the keyboard buffer, or a scenario that passes on the simulated machine would
// press keys no pupil can press.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keycodes.h"
#include "platform/sdl/keymap.h"
#include "platform/sim/script.h"

namespace {

using platform::KeyPair;
using platform::sdl::pairForKeyDown;
using platform::sdl::pairsForText;
using platform::sdl::togglesFullscreen;
namespace hid = platform::sdl::hid;

std::string shown(const std::optional<KeyPair>& key) {
    if (!key) return "nothing";
    return "scan " + std::to_string(key->scan) + ", character " + std::to_string(key->character);
}

// Where the key each script name means sits on today's keyboard: its USB HID usage, which is the
// scan code SDL reports.
std::map<std::string, int> windowKeys() {
    std::map<std::string, int> usages = {
        {"Enter", hid::kEnter},   {"Esc", hid::kEscape},     {"Space", hid::kSpace}, {"Backspace", hid::kBackspace},
        {"Tab", hid::kTab},       {"Up", hid::kUp},          {"Down", hid::kDown},   {"Left", hid::kLeft},
        {"Right", hid::kRight},   {"Home", hid::kHome},      {"End", hid::kEnd},     {"PgUp", hid::kPageUp},
        {"PgDn", hid::kPageDown}, {"Ins", hid::kInsert},     {"Del", hid::kDelete},  {"F11", hid::kF11},
        {"F12", hid::kF12},
    };
    for (int n = 1; n <= 10; ++n) usages["F" + std::to_string(n)] = hid::kF1 + (n - 1);
    return usages;
}

TEST(ScriptKeysInTheWindow, TheScriptsNameTheKeysOfTheWindow) {
    std::set<std::string> scriptNames;
    for (const std::string_view name : simrun::keyNames()) scriptNames.emplace(name);
    std::set<std::string> windowNames;
    for (const auto& [name, usage] : windowKeys()) windowNames.insert(name);
    EXPECT_EQ(scriptNames, windowNames) << "a key name without its key here, or a key the scripts lost";
}

TEST(ScriptKeysInTheWindow, EveryNamedKeyGivesThePairOfItsKeyPressedInTheWindow) {
    const auto usages = windowKeys();
    for (const std::string_view name : simrun::keyNames()) {
        SCOPED_TRACE(std::string(name));
        const std::optional<KeyPair> scripted = simrun::namedKey(name);
        ASSERT_TRUE(scripted);
        const auto at = usages.find(std::string(name));
        ASSERT_NE(at, usages.end());
        const int usage = at->second;

        if (name == "F11") {
            // The window takes F11 for its full-screen switch, so the program never sees it there;
            // a script may still press it, as a DOS keyboard could.
            EXPECT_TRUE(togglesFullscreen(usage, {}));
            EXPECT_EQ(pairForKeyDown(usage, 0, {}), std::nullopt);
            continue;
        }
        EXPECT_FALSE(togglesFullscreen(usage, {}));
        if (name == "Space") {
            // The space is typed text in the window, which comes with scan code 0 like every typed
            // character. The program looks at a key's scan code only when its character is 0 or E0h,
            // so it reads both as the same one-character key.
            EXPECT_EQ(pairForKeyDown(usage, U' ', {}), std::nullopt);
            const std::vector<KeyPair> typed = pairsForText(" ");
            ASSERT_EQ(typed.size(), 1U);
            EXPECT_EQ(typed[0].character, scripted->character);
            EXPECT_NE(scripted->character, 0);
            EXPECT_NE(scripted->character, platform::keys::character::kEnhanced);
            continue;
        }
        // The symbol matters only with Ctrl, and no modifier is held.
        const std::optional<KeyPair> pressed = pairForKeyDown(usage, 0, {});
        EXPECT_EQ(pressed, scripted) << "the window gives " << shown(pressed) << ", the script " << shown(scripted);
    }
}

}  // namespace
