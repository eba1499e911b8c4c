// The machine as the program sees it: the one interface the screens, the bitmap text and the mouse
// module call. The operations are free functions over the current machine, as the program's
// procedures expect; the Machine object holds the state they share and the backend they run on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/lockwait_notice.h"
#include "platform/lognotice_line.h"
#include "platform/mousedriver.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "platform/textconsole.h"

namespace platform {

struct MachineOptions {
    std::filesystem::path directory = ".";  // where the program's files are
    bool mouseDriver = true;                // false: a machine without a mouse driver
};

class Machine {
public:
    explicit Machine(Backend& backend, MachineOptions options = {});

    Backend& backend;
    Screen screen;
    TextConsole console;
    Keyboard keyboard;
    MouseDriver mouse;
    Speaker speaker;
    MusicState music;
    FileChannel files;
    Random random;
    // Whose record the lines written to the results log are (nameRecord), until the log is closed.
    std::string recordOwner;

    // One poll point of a waiting loop: input is pumped, a changed image presented (at most once per
    // refresh), and the backend may idle.
    void poll(PollKind kind);
    // Waits until the backend clock reaches t_s, pumping input and presenting meanwhile, never spinning.
    void waitUntil(double t_s);
    // The same for period_s while the program waits for something outside the machine (another
    // program's lock), which takes that long in real time on every backend.
    void waitOutside(double period_s);
    // Waits for the next display refresh, so that one palette step is seen per frame.
    void waitRefresh();
    // Presents the image if it changed and a refresh period has passed since the last present.
    void presentIfDue();
    // Presents the image now if it changed.
    void presentNow();

    // Puts one sound on the speaker after the one before it has ended; returns once it has started.
    void startSound(int frequency_hz, int duration_units, bool beep = false);

    // The words the notices about the results log show on the screen, which are the program's to
    // give (it does when it starts); copied. Until then, and for a text left empty, the screen shows
    // the English line that is printed.
    void setNoticeTexts(const NoticeTexts& texts);

private:
    enum class Awaited { Machine, Outside };
    void wait(double t_s, Awaited awaited);
    [[nodiscard]] bool changedSincePresent() const;
    // Called once per poll: whether a key taken since an earlier poll still waits for its effect.
    bool keyEffectPending(bool drawn);
    LockWaitNotice lockWait_{*this};
    LogNoticeLine logNotices_{*this};
    std::uint64_t seenPixelWrites_ = 0;
    std::uint64_t seenPaletteWrites_ = 0;
    bool seenCursorVisible_ = false;
    int seenCursorX_ = 0;
    int seenCursorY_ = 0;
    std::uint64_t pollPixelWrites_ = 0;
    std::uint64_t pollPaletteWrites_ = 0;
    std::uint64_t pollKeyTakes_ = 0;
    double keyTaken_s_ = 0;
    bool awaitingKeyEffect_ = false;  // a key was taken and nothing drawn since
    bool presentedOnce_ = false;
    double lastPresent_s_ = 0;
};

// The machine the operations below act on. A program run installs its machine for its duration.
Machine& machine();
class CurrentMachine {
public:
    explicit CurrentMachine(Machine& m);
    ~CurrentMachine();
    CurrentMachine(const CurrentMachine&) = delete;
    CurrentMachine& operator=(const CurrentMachine&) = delete;

private:
    Machine* previous_;
};

// How a program run ends: thrown by Endprogram and caught only at the program's entry.
struct ProgramEnd {
    int status = 0;  // 0 after a normal end, 1 after a fatal stop, 6 when a record was left unwritten
};
inline constexpr int kExitNormal = 0;
inline constexpr int kExitFatal = 1;
// Told to end (the window closed, a signal) while a record waited to be written, as it does while
// another program holds the log's lock: the record was not saved. A number that neither the window
// program nor belemchek-sim gives for anything else.
inline constexpr int kExitRecordUnsaved = 6;

// ---- screen ----
void Graphicsmode();
void Clearscreen();  // also puts the text cursor top left
void Setpalette(double entry, double r, double g, double b);
void Resetpalette();
void Putpixel(double x, double y, double colour);
void Drawline(double x1, double y1, double x2, double y2, double colour, std::uint16_t pattern = 0xFFFF);
void Drawbox(double x1, double y1, double x2, double y2, double colour);
void Fillbox(double x1, double y1, double x2, double y2, double colour);
void Floodfill(double x, double y, double colour, double border);
void Drawcircle(double x, double y, double radius, double colour);
void Drawpath(std::string_view commands);
void Printline(std::string_view text);  // built-in font; code 7 shows nothing and sounds Beep
// A message line the program has drawn in its own letters, passed on where Printline's lines go (the
// window program's standard error, the simulated machine's printed lines).
void Reportline(std::string_view text);
void waitRefresh();

// ---- keyboard ----
std::string Pollkey();  // "", one character, or code 0 and the scan code
void Waitkey();         // waits for a key and leaves it pending
KeyPair biosReadKey();  // BIOS function 10h: the next key with its scan code, waiting for one
bool biosStoreKey(KeyPair key);  // BIOS function 05h: put a key into the buffer; false when full

// ---- clock and random numbers ----
double Clockseconds();  // seconds since midnight, in hundredths
double Randomvalue();   // 0 <= v < 1
void Seedrandom(double x);

// ---- files: one channel; any failure is the fatal-error stop ----
void Openread(std::string_view name);
void Openappend(std::string_view name);
void Openrecords(std::string_view name, int recordLength);
std::string Readline();
bool Atend();
void Writeline(std::string_view text);
std::string Readrecord(std::int64_t n);
std::int64_t Filelength();
void Closefile();
// Whether a record could be appended to the file now, found without writing to it or making it: nothing
// when it could, else why not. The channel's open file, if any, stays as it is.
std::optional<FileFailure> Tryappend(std::string_view name);
// Names whose record the lines written since Openappend are (the pupil line), until Closefile: an end
// before they are written says whose record was not saved.
void nameRecord(std::string_view whose);

// ---- speaker ----
void Playtone(double frequency_hz, double duration_ticks);
void Beep();
void Playmelody(std::string_view music);

// ---- mouse driver ----
void mouseCall(MouseRegisters& regs);

// ---- ending ----
// A normal end while lines written to the results log still wait to be written (an end asked for
// while the log's lock is held) drops them, reports whose record was not saved and ends with
// kExitRecordUnsaved instead.
[[noreturn]] void Endprogram(int status = kExitNormal);
// The fatal-error stop: the message in the built-in font at the text cursor, then the end.
[[noreturn]] void fatalStop(std::string_view message);

}  // namespace platform
