// Reading belemchek-sim scripts: commands, key names, numbers, and the messages for bad lines.
#include "platform/sim/script.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "platform/decimal.h"
#include "platform/text/codepage.h"
#include "platform/keycodes.h"
#include "platform/screen.h"
#include "platform/text/textencoding.h"

namespace simrun {

namespace {

using platform::KeyPair;
using platform::sim::MouseButton;

// Turns script text into a list of commands, each carrying its line number, and stops with a
// ScriptError at the first bad line. parseScript cuts the text into lines, skips blanks and
// comments, and hands the command word and the untouched rest to a LineReader. The reader picks a
// method by the word, and that method checks its arguments with the small parsers here, which
// return nullopt for malformed text so that the reader can word the error. Text is passed along as
// views, so the script must outlive the parsing.
struct NamedKey {
    std::string_view name;
    KeyPair key;
};

// The keys a script can name, with the pairs the BIOS stores for them.
namespace keys = platform::keys;
// The count must match the entries: more would not compile, and fewer would leave entries with
// empty names at the end, which keyNames would list.
constexpr std::array<NamedKey, 27> kNamedKeys = {{
    {"Enter", keys::kEnter},   {"Esc", keys::kEsc},   {"Space", keys::kSpace},   {"Backspace", keys::kBackspace},
    {"Tab", keys::kTab},       {"Up", keys::kUp},     {"Down", keys::kDown},     {"Left", keys::kLeft},
    {"Right", keys::kRight},   {"Home", keys::kHome}, {"End", keys::kEnd},       {"PgUp", keys::kPgUp},
    {"PgDn", keys::kPgDn},     {"Ins", keys::kIns},   {"Del", keys::kDel},
    {"F1", keys::functionKey(1)},   {"F2", keys::functionKey(2)},   {"F3", keys::functionKey(3)},
    {"F4", keys::functionKey(4)},   {"F5", keys::functionKey(5)},   {"F6", keys::functionKey(6)},
    {"F7", keys::functionKey(7)},   {"F8", keys::functionKey(8)},   {"F9", keys::functionKey(9)},
    {"F10", keys::functionKey(10)}, {"F11", keys::functionKey(11)}, {"F12", keys::functionKey(12)},
}};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Changes A to Z only and ignores the locale; bytes of other UTF-8 characters pass unchanged and
// so must match exactly.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The words are views into s, not copies. Runs of blanks count as one separator, so no word is
// empty.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    for (;;) {
        s = trimmed(s);
        if (s.empty()) return out;
        std::size_t end = 0;
        while (end < s.size() && !isBlank(s[end])) ++end;
        out.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
}

// Accepts text only when the number fills it: "12x" stops before the end, and a value too large
// for T sets ec. from_chars skips no blanks and takes no plus sign.
template <typename T>
std::optional<T> wholeNumber(std::string_view text, int base = 10) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A code of 0-255, written in decimal or with 0x in hexadecimal.
std::optional<std::uint8_t> byteValue(std::string_view text) {
    // "0x1B" is read as 1B in base 16, which is 27. A bare "0x" is too short for this branch and
    // fails as decimal.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const auto value = hex ? wholeNumber<int>(text.substr(2), 16) : wholeNumber<int>(text);
    // The number is read as an int so that 256 is seen and refused here; the cast below would wrap
    // it to 0.
    if (!value || *value < 0 || *value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

// Zero is allowed, a negative number is not, and nothing may follow the number.
std::optional<double> secondsValue(std::string_view text) {
    const auto reading = platform::readDecimal(text);
    if (!reading || !reading->inRange || reading->length != text.size() || reading->value < 0) return std::nullopt;
    return reading->value;
}

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// One line's reader: the command word, what follows it, and errors that name the line.
class LineReader {
public:
    LineReader(int line, std::string_view word, std::string_view rest) : line_(line), word_(word), rest_(rest) {}

    // Command words must match in exact case, unlike key names. The last line needs no return,
    // because fail always throws.
    Command read() {
        if (word_ == "wait") return noArguments(CommandKind::Wait);
        if (word_ == "end") return noArguments(CommandKind::End);
        if (word_ == "key") return key();
        if (word_ == "raw") return raw();
        if (word_ == "type") return type();
        if (word_ == "mouse") return mouse();
        if (word_ == "press") return button(CommandKind::Press);
        if (word_ == "release") return button(CommandKind::Release);
        if (word_ == "sleep") return sleep();
        if (word_ == "shot") return shot();
        fail("unknown command " + quoted(word_));
    }

private:
    [[noreturn]] void fail(const std::string& message) const { throw ScriptError(line_, message); }

    Command make(CommandKind kind) const {
        Command c;
        c.kind = kind;
        c.line = line_;
        return c;
    }

    // Demands exactly count words, so callers can index the result without checking its size.
    std::vector<std::string_view> arguments(std::size_t count, std::string_view usage) const {
        auto args = words(rest_);
        if (args.size() != count) fail(std::string(word_) + " takes " + std::string(usage));
        return args;
    }

    // Even a trailing "# note" is refused here, as a comment needs a line of its own.
    Command noArguments(CommandKind kind) const {
        if (!trimmed(rest_).empty()) fail("unexpected " + quoted(trimmed(rest_)) + " after " + std::string(word_));
        return make(kind);
    }

    Command key() const {
        const auto name = arguments(1, "one key name or character")[0];
        // The character reading comes first, so "key a" gives the letter; the name table is tried
        // only when that fails.
        auto key = characterKey(name);
        if (!key) key = namedKey(name);
        if (!key) {
            // Decodes again only to choose the message: a single valid character lacks a code,
            // while anything longer is taken for a misspelt name.
            const platform::codepage::Utf8Step step = platform::codepage::nextUtf8(name);
            const bool oneCharacter = step.valid && step.length == name.size();
            fail(oneCharacter ? quoted(name) + " has no code in the Tatar code page"
                              : "unknown key name " + quoted(name));
        }
        Command c = make(CommandKind::Key);
        c.keys = {*key};
        return c;
    }

    Command raw() const {
        const auto args = arguments(2, "a character code and a scan code, each 0-255");
        const auto character = byteValue(args[0]);
        const auto scan = byteValue(args[1]);
        if (!character) fail("bad character code " + quoted(args[0]) + " (0-255, decimal or 0x hex)");
        if (!scan) fail("bad scan code " + quoted(args[1]) + " (0-255, decimal or 0x hex)");
        Command c = make(CommandKind::Key);
        // The script gives the character before the scan code, the reverse of the field order in
        // KeyPair, so the fields are set by name.
        c.keys = {KeyPair{.scan = *scan, .character = *character}};
        return c;
    }

    // The text begins after the one blank behind "type" and runs to the end of the line.
    Command type() const {
        // Only the separating blank is dropped. Further blanks belong to the text, at the end of
        // the line too: two blanks before "a" type a blank and then "a".
        std::string_view text = rest_.empty() ? rest_ : rest_.substr(1);
        if (text.empty()) fail("type needs a text to type");
        Command c = make(CommandKind::Type);
        while (!text.empty()) {
            const platform::codepage::Utf8Step step = platform::codepage::nextUtf8(text);
            if (!step.valid) fail("type text is not valid UTF-8");
            // Refused before the code lookup, so a tab inside the text gets this message with its
            // hint instead of the code page one.
            if (step.codepoint < 0x20 || step.codepoint == 0x7F) {
                fail("type text holds a control character; press Tab, Enter and the like with key");
            }
            const auto code = platform::codepage::keyCode(step.codepoint);
            if (!code) {
                fail(quoted(text.substr(0, step.length)) + " has no code in the Tatar code page");
            }
            c.keys.push_back(KeyPair{.scan = 0, .character = *code});
            // Steps over the whole UTF-8 sequence, so a two-byte letter adds one key, not two.
            text.remove_prefix(step.length);
        }
        return c;
    }

    Command mouse() const {
        const auto args = arguments(2, "a pixel position X Y");
        const auto x = wholeNumber<int>(args[0]);
        const auto y = wholeNumber<int>(args[1]);
        // Positions count from 0, so the last pixel is 639 479; 640 is already outside.
        if (!x || !y || *x < 0 || *x >= platform::kScreenWidth || *y < 0 || *y >= platform::kScreenHeight) {
            fail("mouse position " + std::string(args[0]) + " " + std::string(args[1]) +
                 " is not a pixel of the 640 x 480 screen");
        }
        Command c = make(CommandKind::Mouse);
        c.x = *x;
        c.y = *y;
        return c;
    }

    Command button(CommandKind kind) const {
        const auto which = arguments(1, "left or right")[0];
        Command c = make(kind);
        if (which == "left") c.button = MouseButton::Left;
        else if (which == "right") c.button = MouseButton::Right;
        else fail(std::string(word_) + " takes left or right, not " + quoted(which));
        return c;
    }

    Command sleep() const {
        // The argument vector is gone after this line, but the view copied out of it points into
        // the script text and stays valid.
        const auto arg = arguments(1, "a number of seconds")[0];
        const auto seconds = secondsValue(arg);
        if (!seconds) fail("bad number of seconds " + quoted(arg));
        Command c = make(CommandKind::Sleep);
        c.seconds = *seconds;
        return c;
    }

    Command shot() const {
        // The rest of the line is one path, so a file name may hold blanks inside; those around it
        // are removed.
        const auto path = trimmed(rest_);
        if (path.empty()) fail("shot needs a file name");
        Command c = make(CommandKind::Shot);
        c.path = std::string(path);
        return c;
    }

    int line_;
    std::string_view word_;
    std::string_view rest_;
};

}  // namespace

// Ignores ASCII case, so "pgup" finds PgUp. An unknown or empty name gives nullopt.
std::optional<KeyPair> namedKey(std::string_view name) {
    for (const auto& k : kNamedKeys) {
        if (sameIgnoringCase(k.name, name)) return k.key;
    }
    return std::nullopt;
}

std::vector<std::string_view> keyNames() {
    std::vector<std::string_view> names;
    for (const auto& k : kNamedKeys) names.push_back(k.name);
    return names;
}

std::optional<KeyPair> characterKey(std::string_view utf8Character) {
    const platform::codepage::Utf8Step step = platform::codepage::nextUtf8(utf8Character);
    // The one character must fill the text, so "Up" is turned away here and left to namedKey.
    if (!step.valid || step.length != utf8Character.size()) return std::nullopt;
    const auto code = platform::codepage::keyCode(step.codepoint);
    // Code 0 is no character at all; control characters are not typed this way.
    if (!code || *code < 0x20) return std::nullopt;
    return KeyPair{.scan = 0, .character = *code};
}

std::vector<Command> parseScript(std::string_view text) {
    std::vector<Command> commands;
    // 0 means no end command yet, which works because lines are numbered from 1.
    int endLine = 0;
    int line = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // Counted before any line is skipped, so blank and comment lines keep the numbers in
        // messages right.
        ++line;
        const auto newline = text.find('\n', pos);
        const auto lineEnd = newline == std::string_view::npos ? text.size() : newline;
        std::string_view content = text.substr(pos, lineEnd - pos);
        // Steps past the newline. On a last line without one, pos becomes text.size() + 1 and the
        // loop ends.
        pos = lineEnd + 1;
        // Takes off the CR of a CRLF line end; otherwise "end" would be an unknown command and
        // type would meet a control character.
        if (!content.empty() && content.back() == '\r') content.remove_suffix(1);

        while (!content.empty() && isBlank(content.front())) content.remove_prefix(1);
        // A '#' starts a comment only as the first character after blanks; later in a line it is
        // ordinary text, so type can send it.
        if (content.empty() || content.front() == '#') continue;
        // Tested after the skip above, so blank lines and comments may still follow end.
        if (endLine != 0) throw ScriptError(line, "nothing runs after 'end' on line " + std::to_string(endLine));

        std::size_t wordEnd = 0;
        while (wordEnd < content.size() && !isBlank(content[wordEnd])) ++wordEnd;
        // The rest keeps its leading blank, which type relies on when it drops exactly one
        // character.
        commands.push_back(LineReader(line, content.substr(0, wordEnd), content.substr(wordEnd)).read());
        if (commands.back().kind == CommandKind::End) endLine = line;
    }
    return commands;
}

}  // namespace simrun
