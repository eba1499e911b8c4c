// Escbutton and Escpressed: the two looks of the on-screen Esc button.
#include <string_view>

#include "baze/style.h"
#include "baze/text.h"
#include "mouse/mouse.h"
#include "platform/machine.h"
#include "quiz/escbutton.h"

namespace quiz {

namespace {

constexpr std::string_view kLabel = "Esc";
constexpr int kLabelX = 495;
constexpr int kLabelY = 425;

// Two outlines; the flood fills start in the band between them and inside the inner one.
void drawButton(int outline, int band, int inside, int label) {
    platform::Drawbox(490, 422, 520, 444, outline);
    platform::Drawbox(487, 420, 523, 446, outline);
    platform::Floodfill(488, 430, band, outline);
    platform::Floodfill(kLabelX, kLabelY, inside, outline);
    baze::Setcolor(label);
    baze::Settextstyle(1, 0, 0);
    baze::Outtextxy(kLabelX, kLabelY, kLabel);
}

}  // namespace

void Escbutton() { drawButton(14, 13, 5, 8); }

void Escpressed() {
    mouse::Mousehide();
    drawButton(2, 5, 13, 15);
    mouse::Mouseshow();
}

}  // namespace quiz
