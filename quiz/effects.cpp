// Starfield, Waitspace and the four palette fades.
#include "quiz/effects.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "baze/style.h"
#include "baze/text.h"
#include "mouse/mouse.h"
#include "platform/text/codepage.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "quiz/input.h"
#include "quiz/texts.h"

namespace quiz {

namespace {

using namespace platform::literals;

// ---- the star field ----

constexpr int kStarPasses = 25;
constexpr int kDotsPerPass = 41;
constexpr int kDotColour = 8;    // dark grey
constexpr int kFrameLine = 13;   // light magenta outlines
constexpr int kFrameBand = 5;    // magenta band between them
constexpr int kCreditX = 230;
constexpr int kCreditY = 22;

// Both shapes: the 3 x 3 middle square and the four diagonal arms, drawn from the centre; they
// differ only in the lengths of the up and left arms.
constexpr std::string_view kStarA = "nu4nd4nr3nl3ng2nh2ne2nf2br1u1l2d2r2u1";  // even passes
constexpr std::string_view kStarB = "nu3nd4nr3nl4ng2nh2ne2nf2br1u1l2d2r2u1";  // odd passes

// The values are non-negative, so the whole part is the floor.
int wholePart(double value) { return static_cast<int>(std::floor(value)); }

// Strictly inside the outer frame; a dot on the frame line itself is kept and later covered by it.
bool insideFrame(int x, int y) {
    return kFrameOuter.x1 < x && x < kFrameOuter.x2 && kFrameOuter.y1 < y && y < kFrameOuter.y2;
}

struct Point {
    int x, y;
};

// One grey dot outside the frame; a point inside it is drawn again, x and y both.
Point greyDot() {
    Point p{};
    do {
        p.x = wholePart(platform::Randomvalue() * platform::kScreenWidth);
        p.y = wholePart(platform::Randomvalue() * platform::kScreenHeight);
    } while (insideFrame(p.x, p.y));
    platform::Putpixel(p.x, p.y, kDotColour);
    return p;
}

// The last dot of the pass becomes the star's centre. Putpixel sets the current point and colour
// that the path is drawn from.
void starPass(int pass) {
    Point last{};
    for (int dot = 0; dot < kDotsPerPass; ++dot) last = greyDot();
    const int colour = wholePart(platform::Randomvalue() * 15 + 1);
    platform::Putpixel(last.x, last.y, colour);
    platform::Drawpath(pass % 2 == 0 ? kStarA : kStarB);
}

void drawFrame() {
    // The filled box also cuts off the star arms that reach into the middle.
    platform::Fillbox(kFrameOuter.x1, kFrameOuter.y1, kFrameOuter.x2, kFrameOuter.y2, 0);
    platform::Drawbox(kFrameOuter.x1, kFrameOuter.y1, kFrameOuter.x2, kFrameOuter.y2, kFrameLine);
    platform::Drawbox(kFrameInner.x1, kFrameInner.y1, kFrameInner.x2, kFrameInner.y2, kFrameLine);
    platform::Floodfill(kFrameOuter.x1 + 5, kFrameOuter.y1 + 5, kFrameBand, kFrameLine);
}

// ---- the wait for Space ----

constexpr std::string_view kSpacePrompt = "<Пробел> клавишасына басыгыз>"_cp;
constexpr int kPromptColour = 12;
constexpr int kPromptX = 200;
constexpr int kPromptY = 420;
constexpr int kCursorX = 200;
constexpr int kCursorY = 400;

// ---- the fades ----

// What a fade step writes into one colour channel: the step number, the lower level, the counter of
// Fadeoutall, or nothing.
enum class Level { Zero, Step, Lower, Counter };

struct EntryRecipe {
    int entry;
    Level r, g, b;
};

struct StepLevels {
    int step;     // i
    int lower;    // k
    int counter;  // b
};

int levelValue(Level level, const StepLevels& levels) {
    switch (level) {
        case Level::Zero: return 0;
        case Level::Step: return levels.step;
        case Level::Lower: return levels.lower;
        case Level::Counter: return levels.counter;
    }
    return 0;
}

constexpr int kFadeSteps = 63;
// How far the darker colour of each text pair lags behind the brighter one.
constexpr int kMenuLag = 22;
constexpr int kQuestionLag = 25;

int lowerLevel(int step, int lag) { return std::max(1, step - lag); }

using enum Level;
constexpr EntryRecipe kMenuFadeIn[] = {
    {3, Zero, Lower, Lower}, {11, Zero, Step, Step}, {5, Lower, Zero, Lower},
    {13, Step, Zero, Step},  {7, Lower, Lower, Lower}, {15, Step, Step, Step},
};
constexpr EntryRecipe kFadeOutAll[] = {
    {4, Lower, Zero, Zero},  {12, Step, Counter, Counter}, {3, Zero, Lower, Lower}, {11, Zero, Step, Step},
    {5, Lower, Zero, Lower}, {13, Step, Zero, Step},       {7, Lower, Lower, Lower}, {15, Step, Step, Step},
};
// The question fades share their entries and order.
constexpr EntryRecipe kQuestionFade[] = {
    {4, Lower, Zero, Zero}, {11, Zero, Step, Step}, {3, Zero, Lower, Lower},
    {7, Lower, Lower, Lower}, {15, Step, Step, Step},
};

// Writes one step's entries, then waits for the display refresh so that every step is seen.
void fadeStep(std::span<const EntryRecipe> recipes, const StepLevels& levels) {
    for (const EntryRecipe& e : recipes) {
        platform::Setpalette(e.entry, levelValue(e.r, levels), levelValue(e.g, levels), levelValue(e.b, levels));
    }
    platform::waitRefresh();
}

void fadeIn(std::span<const EntryRecipe> recipes, int lag) {
    for (int i = 1; i <= kFadeSteps; ++i) fadeStep(recipes, {i, lowerLevel(i, lag), 0});
    platform::Resetpalette();
}

// Light red (entry 12) keeps its green and blue at 20 until the step falls below 21, then lowers them
// with it.
void fadeOut(std::span<const EntryRecipe> recipes, int lag) {
    int counter = 20;
    for (int i = kFadeSteps; i >= 1; --i) {
        if (i < 21) --counter;
        fadeStep(recipes, {i, lowerLevel(i, lag), counter});
    }
}

}  // namespace

void clearContent() { platform::Fillbox(kContentBox.x1, kContentBox.y1, kContentBox.x2, kContentBox.y2, 0); }

void Starfield() {
    platform::Clearscreen();
    baze::Setcolor(kDotColour);
    baze::Settextstyle(1, 0, 0);
    baze::Outtextxy(kCreditX, kCreditY, texts::kCreditLine);
    for (int pass = 1; pass <= kStarPasses; ++pass) starPass(pass);
    drawFrame();
}

void Waitspace() {
    mouse::Mousemove(kCursorX, kCursorY);
    emptyKeyboard();
    baze::Setcolor(kPromptColour);
    baze::Settextstyle(1, 0, 0);
    baze::Outtextxy(kPromptX, kPromptY, kSpacePrompt);
    float x = 0, y = 0, left = 0, right = 0;
    for (;;) {
        const std::string key = platform::Pollkey();
        mouse::Mousestate(x, y, left, right);
        if (key == " " || left == mouse::kButtonDown) break;
    }
    // Drawn again in colour 0 over the black below the frame, the prompt is gone.
    baze::Setcolor(0);
    mouse::Mousehide();
    baze::Outtextxy(kPromptX, kPromptY, kSpacePrompt);
}

void Menufadein() { fadeIn(kMenuFadeIn, kMenuLag); }

void Fadeoutall() { fadeOut(kFadeOutAll, kMenuLag); }

void Questionfadein() { fadeIn(kQuestionFade, kQuestionLag); }

void Questionfadeout() { fadeOut(kQuestionFade, kQuestionLag); }

}  // namespace quiz
