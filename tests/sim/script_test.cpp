// Reading belemchek-sim scripts: every command with its arguments, the key names and characters,
// comments and blank lines, the text of type kept to the end of the line, and the line number and
// message of every kind of bad line.
#include "platform/sim/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::KeyPair;
using platform::sim::MouseButton;
using simrun::Command;
using simrun::CommandKind;
using simrun::parseScript;
using simrun::ScriptError;

// Parses a script meant to hold one command and returns it. The count is only expected, since
// gtest's fatal ASSERT can't be used in a function that returns a value. An empty result gives a
// default Command, so front() is never called on an empty vector.
Command only(const std::string& text) {
    const auto commands = parseScript(text);
    EXPECT_EQ(commands.size(), 1u) << text;
    return commands.empty() ? Command{} : commands.front();
}

TEST(ScriptCommands, EachCommandWithItsArguments) {
    const auto commands = parseScript(
        "wait\n"
        "key Enter\n"
        "raw 0x41 30\n"
        "type ab\n"
        "mouse 639 479\n"
        "press left\n"
        "release right\n"
        "sleep 1.5\n"
        "shot out/menu 1.png\n"
        "end\n");
    ASSERT_EQ(commands.size(), 10u);
    // raw has no kind of its own: it yields a Key command, just as key does, and differs only in
    // where the codes come from.
    const std::vector<CommandKind> kinds = {CommandKind::Wait,  CommandKind::Key,     CommandKind::Key,
                                            CommandKind::Type,  CommandKind::Mouse,   CommandKind::Press,
                                            CommandKind::Release, CommandKind::Sleep, CommandKind::Shot,
                                            CommandKind::End};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(commands[i].kind, kinds[i]) << "command " << i;
        // Lines count from 1, and this script has no blank lines or comments, so command i stands
        // on line i + 1.
        EXPECT_EQ(commands[i].line, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(commands[1].keys, (std::vector<KeyPair>{{.scan = 0x1C, .character = 13}}));
    // The script gives the character code first and the scan code second, the reverse of the order
    // in KeyPair. Swapping them in the parser would give scan 0x41 and character 30.
    EXPECT_EQ(commands[2].keys, (std::vector<KeyPair>{{.scan = 30, .character = 0x41}}));
    // The whole text becomes one command with a key pair for each character, and the scan code is
    // 0 since no physical key is named.
    EXPECT_EQ(commands[3].keys, (std::vector<KeyPair>{{.scan = 0, .character = 'a'}, {.scan = 0, .character = 'b'}}));
    EXPECT_EQ(commands[4].x, 639);
    EXPECT_EQ(commands[4].y, 479);
    EXPECT_EQ(commands[5].button, MouseButton::Left);
    EXPECT_EQ(commands[6].button, MouseButton::Right);
    // An exact comparison is fine here because 1.5 has an exact binary form.
    EXPECT_EQ(commands[7].seconds, 1.5);
    EXPECT_EQ(commands[8].path, "out/menu 1.png");  // a file name may hold blanks
}

TEST(ScriptCommands, KeyNamesGiveTheirPcScanCodes) {
    struct Case {
        const char* name;
        KeyPair key;
    };
    // Each pair is the scan code and then the character. The cursor, editing and function keys
    // carry character 0, so only the scan code tells them apart.
    const Case cases[] = {
        {"Enter", {0x1C, 13}}, {"Esc", {0x01, 27}},  {"Space", {0x39, 32}}, {"Backspace", {0x0E, 8}},
        {"Tab", {0x0F, 9}},    {"Up", {0x48, 0}},    {"Down", {0x50, 0}},   {"Left", {0x4B, 0}},
        {"Right", {0x4D, 0}},  {"Home", {0x47, 0}},  {"End", {0x4F, 0}},    {"PgUp", {0x49, 0}},
        {"PgDn", {0x51, 0}},   {"Ins", {0x52, 0}},   {"Del", {0x53, 0}},    {"F1", {0x3B, 0}},
        {"F5", {0x3F, 0}},     {"F10", {0x44, 0}},   {"F11", {0x85, 0}},    {"F12", {0x86, 0}},
        {"esc", {0x01, 27}},   {"PGDN", {0x51, 0}},  // names are matched without regard to case
    };
    for (const auto& c : cases) {
        const Command command = only(std::string("key ") + c.name);
        ASSERT_EQ(command.keys.size(), 1u) << c.name;
        EXPECT_EQ(command.keys[0], c.key) << c.name;
    }
}

TEST(ScriptCommands, OneCharacterKeysTypeTheirCodePageCode) {
    struct Case {
        const char* character;
        std::uint8_t code;
    };
    // The names are UTF-8, so a Cyrillic letter is two bytes long but must still count as one
    // character and not as a key name.
    const Case cases[] = {
        {"a", 'a'},  {"A", 'A'},  {"7", '7'},  {"#", '#'},
        {"Б", 0x81}, {"р", 0xE0},  // р shares its code with the grey-key prefix; scan code 0 keeps it a letter
        {"ә", 0xF8}, {"Ә", 0xF2}, {"ө", 0xF9},
        {"Ө", 0xF9}, {"Ү", 0xFA},  // the page has no capital Ө Ү; they type the small letters
    };
    for (const auto& c : cases) {
        const Command command = only(std::string("key ") + c.character);
        ASSERT_EQ(command.keys.size(), 1u) << c.character;
        EXPECT_EQ(command.keys[0], (KeyPair{.scan = 0, .character = c.code})) << c.character;
    }
}

TEST(ScriptCommands, RawTakesDecimalAndHexCodes) {
    EXPECT_EQ(only("raw 0 0x48").keys[0], (KeyPair{.scan = 0x48, .character = 0}));
    // Both ends of the range are covered here and in the line above, along with the capital X of
    // the prefix. The first value over the range, 256, is among the error cases below.
    EXPECT_EQ(only("raw 255 0XFF").keys[0], (KeyPair{.scan = 255, .character = 255}));
    // This has the same character code as the letter р, but a scan code that isn't 0, so the two
    // stay distinct.
    EXPECT_EQ(only("raw 0xe0 0x50").keys[0], (KeyPair{.scan = 0x50, .character = 0xE0}));
}

TEST(ScriptCommands, TypeKeepsEveryCharacterToTheEndOfTheLine) {
    // One blank separates the word from the text; further blanks, '#' and a trailing blank are text.
    const Command command = only("type  Әлфия # 5 \r\n");
    // The first entry is the second of the two blanks after the word, and the last is the blank
    // before the line end. The carriage return isn't part of the text. Each two-byte letter gives
    // one code, so 11 keys are expected.
    const std::vector<std::uint8_t> expected = {' ', 0xF2, 0xAB, 0xE4, 0xA8, 0xEF, ' ', '#', ' ', '5', ' '};
    ASSERT_EQ(command.keys.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(command.keys[i], (KeyPair{.scan = 0, .character = expected[i]})) << "character " << i;
    }
}

TEST(ScriptCommands, CommentsBlankLinesAndLineEnds) {
    const auto commands = parseScript(
        "# start-up\r\n"
        "\n"
        "   \t\n"
        "  wait\r\n"
        "\t# the menu\n"
        "key\tDown   \n"
        "sleep 0");  // no line end after the last line
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, CommandKind::Wait);
    EXPECT_EQ(commands[0].line, 4);
    EXPECT_EQ(commands[1].keys[0], (KeyPair{.scan = 0x50, .character = 0}));
    EXPECT_EQ(commands[1].line, 6);
    EXPECT_EQ(commands[2].kind, CommandKind::Sleep);
    // Zero is a valid length for a sleep; only negative, infinite or malformed numbers are
    // refused.
    EXPECT_EQ(commands[2].seconds, 0.0);
    EXPECT_EQ(commands[2].line, 7);
    EXPECT_TRUE(parseScript("").empty());
    EXPECT_TRUE(parseScript("# nothing\n\n").empty());
}

TEST(ScriptErrors, NameTheLineAndWhatIsWrong) {
    struct Case {
        const char* script;
        int line;
        // The whole text of what(), without the line number, which the error carries separately in
        // line().
        const char* message;
    };
    const Case cases[] = {
        {"wait\n\nkey Foo\n", 3, "unknown key name 'Foo'"},
        {"jump 3\n", 1, "unknown command 'jump'"},
        {"Wait\n", 1, "unknown command 'Wait'"},
        {"key\n", 1, "key takes one key name or character"},
        {"key a b\n", 1, "key takes one key name or character"},
        {"key €\n", 1, "'€' has no code in the Tatar code page"},
        {"raw 256 0\n", 1, "bad character code '256' (0-255, decimal or 0x hex)"},
        {"raw 65 0x1G\n", 1, "bad scan code '0x1G' (0-255, decimal or 0x hex)"},
        {"raw -1 0\n", 1, "bad character code '-1' (0-255, decimal or 0x hex)"},
        {"raw 65\n", 1, "raw takes a character code and a scan code, each 0-255"},
        {"type\n", 1, "type needs a text to type"},
        {"type a€b\n", 1, "'€' has no code in the Tatar code page"},
        {"type a\xFF\n", 1, "type text is not valid UTF-8"},
        {"type a\xC0\x80\n", 1, "type text is not valid UTF-8"},       // an overlong zero
        {"type \xE0\x80\xBA\n", 1, "type text is not valid UTF-8"},    // an overlong colon
        {"type \xED\xA0\x80\n", 1, "type text is not valid UTF-8"},    // a surrogate
        {"type \xF4\x90\x80\x80\n", 1, "type text is not valid UTF-8"},  // above U+10FFFF
        {"type a\xD3\n", 1, "type text is not valid UTF-8"},           // a letter cut by the line end
        {"key \xE0\x80\xBA\n", 1, "unknown key name '\xE0\x80\xBA'"},  // not the colon it would be read as
        {"key \xED\xA0\x80\n", 1, "unknown key name '\xED\xA0\x80'"},
        {"type a\tb\n", 1, "type text holds a control character; press Tab, Enter and the like with key"},
        {"mouse 640 0\n", 1, "mouse position 640 0 is not a pixel of the 640 x 480 screen"},
        {"mouse 10 -1\n", 1, "mouse position 10 -1 is not a pixel of the 640 x 480 screen"},
        {"mouse 1.5 2\n", 1, "mouse position 1.5 2 is not a pixel of the 640 x 480 screen"},
        {"mouse 10\n", 1, "mouse takes a pixel position X Y"},
        {"press middle\n", 1, "press takes left or right, not 'middle'"},
        {"release\n", 1, "release takes left or right"},
        {"sleep -1\n", 1, "bad number of seconds '-1'"},
        {"sleep 2s\n", 1, "bad number of seconds '2s'"},
        {"sleep inf\n", 1, "bad number of seconds 'inf'"},
        {"shot   \n", 1, "shot needs a file name"},
        {"wait now\n", 1, "unexpected 'now' after wait"},
        {"end 0\n", 1, "unexpected '0' after end"},
        {"wait\nend\n# done\nkey Enter\n", 4, "nothing runs after 'end' on line 2"},
    };
    for (const auto& c : cases) {
        try {
            parseScript(c.script);
            // ADD_FAILURE records the failure and goes on, so one script that is wrongly accepted
            // doesn't hide the results of the cases after it.
            ADD_FAILURE() << "no error for: " << c.script;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line(), c.line) << c.script;
            // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
            // addresses.
            EXPECT_STREQ(error.what(), c.message) << c.script;
        }
    }
}

}  // namespace
