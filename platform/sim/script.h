// The scripts of belemchek-sim: one command a line, read into commands that keep their line number
// so that every later message can point at the line it is about.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "platform/sim/sim_backend.h"

namespace simrun {

enum class CommandKind {
    Wait,     // until the program waits for input
    Key,      // one key into the keyboard buffer (also `raw`)
    Type,     // a wait before each of its keys
    Mouse,    // the mouse to a screen pixel
    Press,    // a button goes down
    Release,  // a button goes up
    Sleep,    // let virtual time pass
    Shot,     // the screen into an indexed PNG
    End,      // until the program ends by itself
};

struct Command {
    CommandKind kind = CommandKind::Wait;
    int line = 0;                         // 1 for the first line of the script
    std::vector<platform::KeyPair> keys;  // Key: the one key; Type: one per character
    int x = 0, y = 0;                     // Mouse
    platform::sim::MouseButton button = platform::sim::MouseButton::Left;  // Press, Release
    double seconds = 0;                   // Sleep
    std::string path;                     // Shot
};

// A line the script reader cannot use.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    [[nodiscard]] int line() const { return line_; }

private:
    int line_;
};

// Reads a whole script. Blank lines and lines whose first non-blank is '#' are skipped; there are no
// comments behind a command, because `type` takes its text to the end of the line, '#' included.
// Throws ScriptError for the first bad line.
std::vector<Command> parseScript(std::string_view text);

// The key a script names: Enter, Esc, Space, ... F12 with their PC scan codes, matched without
// regard to case; nullopt for any other name.
std::optional<platform::KeyPair> namedKey(std::string_view name);
// Every name namedKey knows, as the script language writes it.
std::vector<std::string_view> keyNames();

// A key that types one character (UTF-8): its Tatar code-page code and scan code 0, as an
// Alt+keypad entry gives it; nullopt when the text is not one character or the page lacks it.
std::optional<platform::KeyPair> characterKey(std::string_view utf8Character);

}  // namespace simrun
