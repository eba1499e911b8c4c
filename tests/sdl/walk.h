// A walk through the program as a pupil takes it (the title, the menu, registration, the questions,
// the results, out through the menu), written once as a table of steps: the same table gives the
// belemchek-sim script that takes the simulated machine's shots and the keys the window test sends
// the real program once its window shows each shot (ProgramTest::walk), so that the two cannot go
// apart.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/sdl/rgb_image.h"

namespace sdltest {

// A key a pupil presses: as xdotool names it, and as the simulated machine's script gives it.
struct PupilKey {
    std::string xdotool;  // "shift+25", "Return"
    std::string script;   // "type Ө", "key Enter"
};

inline const PupilKey kSpaceKey{"space", "key Space"};
inline const PupilKey kEnterKey{"Return", "key Enter"};
inline const PupilKey kUpKey{"Up", "key Up"};
inline const PupilKey kDownKey{"Down", "key Down"};
inline const PupilKey kEscKey{"Escape", "key Esc"};

// One step: once the program waits for input, the simulated machine takes the shot and the window
// must come to show it (within the regions), then the key is pressed. A step without a shot only
// presses its key; in the window it goes with the keys before it, as the menu takes them from its
// buffer in turn.
struct WalkStep {
    std::string shot;                            // "": nothing to look at
    std::vector<ScreenRegion> regions;           // the parts of the shot compared; none: the whole
    bool taken = true;                           // false: a shot of an earlier step, looked at again
    std::optional<PupilKey> key;                 // nullopt: none
    std::optional<std::pair<int, int>> clickAt;  // the window chooses with a click on this screen pixel
};
using Walk = std::vector<WalkStep>;

// The walk's steps, then the next ones.
Walk operator+(Walk walk, const Walk& next);

// The shot taken here, then the key.
WalkStep at(std::string shot, PupilKey key);
// A shot an earlier step took, looked at again in `region`, then the key.
WalkStep again(std::string shot, ScreenRegion region, PupilKey key);
// Only the key.
WalkStep then(PupilKey key);
// Question q (the shot q<q>.png) once it waits for an answer, whatever question was drawn, then the
// answer's key.
WalkStep question(int q, PupilKey answer = kEnterKey);

// What tells a question screen that waits for an answer from one still fading in or showing its
// feedback, whatever question was drawn: its number at the top, the prompt in its first cycled
// colour, the pointer before answer 1 at full brightness, and no feedback yet.
inline const std::vector<ScreenRegion> kQuestionWaits = {
    {280, 0, 360, 22}, {200, 158, 440, 182}, {181, 232, 196, 300}, {111, 296, 529, 320}};
// The middle of the screen, where the menu and the results stand, without the prompt below the
// results.
inline constexpr ScreenRegion kMiddleBox{100, 120, 540, 360};

// The registration screen (registration.png), then the name's and the class's keys one at a time,
// each once the program shows what the one before brought (registration-1.png, ...): registration
// empties the keyboard buffer before it waits for each key, so a key that came while the program
// still echoed the one before would be lost. Enter ends it.
Walk registration(const std::vector<PupilKey>& keys);

// A name and a class on the US layout.
inline const std::vector<PupilKey> kRegistration = {{"shift+a", "type A"}, {"b", "type b"},   {"c", "type c"},
                                                    {"d", "type d"},       {"Return", "key Enter"}, {"7", "type 7"}};

// The title, "Тест" in the menu and registration with kRegistration: on to the first question.
Walk throughRegistration();
// From the menu out through its last item, "Программадан чыгу".
Walk outThroughTheMenu();

// The walk as a belemchek-sim script; `end` waits for the program to end by itself at its end.
std::string simScript(const Walk& walk, bool end = true);

}  // namespace sdltest
