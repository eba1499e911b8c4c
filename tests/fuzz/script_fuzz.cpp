// Fuzzing the script reader of belemchek-sim. The input is a script's text. The reader either refuses
// it with a ScriptError (nothing else) that names a line holding a command, or reads it into
// commands such that:
// - there is one command for every line that is neither blank nor a comment, on that line, in order;
// - each command's values are usable as they stand (one key for key and raw, at least one for type,
//   a pixel of the screen, a finite number of seconds, a file name), and nothing follows end;
// - written back as a script (each command on the line it came from, keys as raw codes) they read
//   again into the very same commands.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/decimal.h"
#include "platform/text/codepage.h"
#include "platform/screen.h"
#include "tests/fuzz/fuzz_support.h"
#include "platform/sim/script.h"

namespace {

using simrun::Command;
using simrun::CommandKind;

// The script's lines as the reader splits them: at LF, with one CR before it dropped.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

bool holdsCommand(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line[first] != '#';
}

std::string number(double seconds) { return platform::decimalText(seconds); }

std::string buttonName(platform::sim::MouseButton b) { return b == platform::sim::MouseButton::Left ? "left" : "right"; }

// One command as a script line. A key is written as its two codes, so a named key, a character and a
// raw pair all come back the same; a typed character as the character its code shows.
std::string lineFor(const Command& c) {
    switch (c.kind) {
        case CommandKind::Wait: return "wait";
        case CommandKind::End: return "end";
        case CommandKind::Key:
            return "raw " + std::to_string(c.keys[0].character) + " " + std::to_string(c.keys[0].scan);
        case CommandKind::Type: {
            std::string line = "type ";
            for (const auto& key : c.keys) {
                line += key.character == 0 ? std::string(1, '\0')
                                           : platform::codepage::encodeUtf8(platform::codepage::kGlyphs[key.character]);
            }
            return line;
        }
        case CommandKind::Mouse: return "mouse " + std::to_string(c.x) + " " + std::to_string(c.y);
        case CommandKind::Press: return "press " + buttonName(c.button);
        case CommandKind::Release: return "release " + buttonName(c.button);
        case CommandKind::Sleep: return "sleep " + number(c.seconds);
        case CommandKind::Shot: return "shot " + c.path;
    }
    return "";
}

// CR LF after every line: a CR at the end of a file name survives, the reader drops only one.
std::string scriptFor(const std::vector<Command>& commands) {
    std::string text;
    int line = 1;
    for (const auto& c : commands) {
        for (; line < c.line; ++line) text += "\r\n";
        text += lineFor(c) + "\r\n";
        ++line;
    }
    return text;
}

bool sameKeys(const std::vector<platform::KeyPair>& a, const std::vector<platform::KeyPair>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].scan != b[i].scan || a[i].character != b[i].character) return false;
    }
    return true;
}

bool same(const Command& a, const Command& b) {
    return a.kind == b.kind && a.line == b.line && sameKeys(a.keys, b.keys) && a.x == b.x && a.y == b.y &&
           a.button == b.button && a.seconds == b.seconds && a.path == b.path;
}

void checkValues(const Command& c, bool last) {
    const std::string at = "line " + std::to_string(c.line) + ": ";
    switch (c.kind) {
        case CommandKind::Key: FUZZ_EXPECT(c.keys.size() == 1, at + "a key command with " + std::to_string(c.keys.size()) + " keys"); break;
        case CommandKind::Type:
            FUZZ_EXPECT(!c.keys.empty(), at + "type with nothing to type");
            for (const auto& key : c.keys) FUZZ_EXPECT(key.scan == 0, at + "a typed character with a scan code");
            break;
        case CommandKind::Mouse:
            FUZZ_EXPECT(c.x >= 0 && c.x < platform::kScreenWidth && c.y >= 0 && c.y < platform::kScreenHeight,
                        at + "mouse at " + std::to_string(c.x) + " " + std::to_string(c.y));
            break;
        case CommandKind::Sleep: FUZZ_EXPECT(std::isfinite(c.seconds) && c.seconds >= 0, at + "sleep " + number(c.seconds)); break;
        case CommandKind::Shot: {
            const bool trimmed = !c.path.empty() && c.path.front() != ' ' && c.path.front() != '\t' &&
                                 c.path.back() != ' ' && c.path.back() != '\t';
            FUZZ_EXPECT(trimmed, at + "shot '" + c.path + "'");
            break;
        }
        case CommandKind::End: FUZZ_EXPECT(last, at + "a command after end"); break;
        default: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = linesOf(text);

    std::vector<Command> commands;
    try {
        commands = simrun::parseScript(text);
    } catch (const simrun::ScriptError& error) {
        const int line = error.line();
        FUZZ_EXPECT(line >= 1 && static_cast<std::size_t>(line) <= lines.size(),
                    "an error on line " + std::to_string(line) + " of " + std::to_string(lines.size()));
        FUZZ_EXPECT(holdsCommand(lines[static_cast<std::size_t>(line - 1)]),
                    "an error on line " + std::to_string(line) + ", which holds no command");
        FUZZ_EXPECT(std::string_view(error.what()).size() > 0, "an error without a message");
        return 0;
    }

    std::vector<int> commandLines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (holdsCommand(lines[i])) commandLines.push_back(static_cast<int>(i + 1));
    }
    FUZZ_EXPECT(commands.size() == commandLines.size(), std::to_string(commands.size()) + " commands from " +
                                                            std::to_string(commandLines.size()) + " command lines");
    for (std::size_t i = 0; i < commands.size(); ++i) {
        FUZZ_EXPECT(commands[i].line == commandLines[i], "command " + std::to_string(i + 1) + " on line " +
                                                             std::to_string(commands[i].line) + ", not " +
                                                             std::to_string(commandLines[i]));
        checkValues(commands[i], i + 1 == commands.size());
    }

    const std::string again = scriptFor(commands);
    std::vector<Command> reread;
    try {
        reread = simrun::parseScript(again);
    } catch (const simrun::ScriptError& error) {
        FUZZ_EXPECT(false, "the script written back is refused on line " + std::to_string(error.line()) + ": " +
                               error.what());
    }
    FUZZ_EXPECT(reread.size() == commands.size(), "written back, " + std::to_string(reread.size()) + " commands");
    for (std::size_t i = 0; i < commands.size(); ++i) {
        FUZZ_EXPECT(same(commands[i], reread[i]), "written back, line " + std::to_string(commands[i].line) +
                                                      " reads differently: '" + lineFor(commands[i]) + "'");
    }
    return 0;
}
