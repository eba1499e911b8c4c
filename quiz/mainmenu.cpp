// The main menu: drawing the items, the fade-in and the polling loop.
#include "quiz/mainmenu.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "baze/style.h"
#include "baze/text.h"
#include "mouse/mouse.h"
#include "platform/text/codepage.h"
#include "platform/machine.h"
#include "quiz/effects.h"
#include "quiz/input.h"
#include "quiz/quiz_state.h"

namespace quiz {

namespace {

using namespace platform::literals;

constexpr int kItems = 3;
constexpr int kTest = 1;
constexpr int kInstructions = 2;
constexpr int kQuit = 3;

constexpr std::array<std::string_view, kItems + 1> kItemTexts = {
    "", "Тест"_cp, "Инструкция"_cp, "Программадан чыгу"_cp,
};

// Two-character keys give their scan code, so the letters "H" and "P" have the key codes of the up
// and down arrows and move the selection too. A press on the current item stores Enter's key code,
// a press on another item this one.
constexpr std::int16_t kSelectionMoved = -5;

constexpr int kItemSize = 2;
constexpr int kCharacterWidth = 8 * kItemSize;  // pixels per character at size 2

// Item i stands on row 30 i: the face at (198, 30 i + 158), its shadow two pixels right and down.
constexpr int kFaceX = 198;
constexpr int kShadowX = 200;
int faceY(int item) { return 30 * item + 158; }
int shadowY(int item) { return 30 * item + 160; }

void drawTitle() {
    constexpr std::string_view kTitle = "Белемчек"_cp;
    baze::Settextstyle(kItemSize, 0, 0);
    baze::Setcolor(3);
    baze::Outtextxy(140, 140, kTitle);
    baze::Setcolor(11);
    baze::Outtextxy(143, 138, kTitle);
}

// The current item in light grey and white, the others in magenta and light magenta.
void drawItem(int item, int current) {
    const std::string& text = quizState().texts[item];
    const bool highlighted = item == current;
    baze::Setcolor(highlighted ? 7 : 5);
    baze::Outtextxy(kShadowX, shadowY(item), text);
    baze::Setcolor(highlighted ? 15 : 13);
    baze::Outtextxy(kFaceX, faceY(item), text);
}

void drawItems(int current) {
    for (int item = 1; item <= kItems; ++item) drawItem(item, current);
}

// The item's mouse box is open: its left edge x = 198 and right edge x = 200 + width are outside,
// as are the rows y = 30 i + 158 and 30 i + 186.
bool insideItem(int item, int width_px, float x, float y) {
    return kFaceX < x && x < kShadowX + width_px && faceY(item) < y && y < 30 * item + 186;
}

int itemAbove(int item) { return item == 1 ? kItems : item - 1; }
int itemBelow(int item) { return item == kItems ? 1 : item + 1; }

Next choose(int item) {
    switch (item) {
        case kTest: return Next::Registration;
        case kInstructions: return Next::Instructions;
        case kQuit:
        default:
            platform::Clearscreen();
            platform::Endprogram(platform::kExitNormal);
    }
}

using ItemWidths = std::array<int, kItems + 1>;  // entries 1 to 3, in pixels

// Steps before the fade-in: the content box cleared, the title and the items drawn with item 1
// current, and the widths the mouse boxes are measured with.
ItemWidths drawMenu() {
    QuizState& state = quizState();
    hideCursor();
    clearContent();
    drawTitle();
    for (int item = 1; item <= kItems; ++item) state.texts[item] = kItemTexts[item];
    hideCursor();
    baze::Settextstyle(kItemSize, 0, 0);
    ItemWidths width_px{};
    for (int item = 1; item <= kItems; ++item) {
        width_px[item] = kCharacterWidth * static_cast<int>(state.texts[item].size());
        drawItem(item, 1);
    }
    return width_px;
}

void redraw(int current) {
    hideCursor();
    baze::Settextstyle(kItemSize, 0, 0);
    drawItems(current);
    mouse::Mouseshow();
}

// One pass of the polling loop: the mouse, then the keyboard, into the key code. A press over an
// item decides the key code over a key read in the same pass.
std::int16_t pollOnce(const ItemWidths& width_px, int& current) {
    std::int16_t& code = quizState().keyCode;
    float x = 0, y = 0, left = 0, right = 0;
    mouse::Mousestate(x, y, left, right);
    code = keyCode(platform::Pollkey());
    if (left == mouse::kButtonDown) {
        for (int item = 1; item <= kItems; ++item) {
            if (!insideItem(item, width_px[item], x, y)) continue;
            if (item == current) {
                code = keycode::kEnter;
            } else {
                current = item;
                code = kSelectionMoved;
            }
        }
    }
    if (code == keycode::kUp) current = itemAbove(current);
    if (code == keycode::kDown) current = itemBelow(current);
    return code;
}

}  // namespace

Next Mainmenu() {
    const ItemWidths width_px = drawMenu();
    Menufadein();
    int current = 1;
    for (;;) {
        redraw(current);
        // No pause between polls; any key code but these leaves the menu as it is.
        for (;;) {
            const std::int16_t keyCode = pollOnce(width_px, current);
            if (keyCode == keycode::kEnter) return choose(current);
            if (keyCode == keycode::kUp || keyCode == keycode::kDown || keyCode == kSelectionMoved) break;
        }
    }
}

}  // namespace quiz
