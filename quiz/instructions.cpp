// The instructions page.
#include "quiz/instructions.h"

#include <cstddef>

#include "baze/style.h"
#include "baze/text.h"
#include "mouse/mouse.h"
#include "quiz/effects.h"
#include "quiz/texts.h"

namespace quiz {

namespace {

constexpr int kLineX = 115;
// Line i (from 1) stands at y = 18 i + 130: the first at 148, the last ending at 325 inside the box.
int lineY(std::size_t line) { return 18 * static_cast<int>(line) + 130; }

constexpr std::size_t kCreditLineNumber = 10;

}  // namespace

Next instructions() {
    mouse::Mousehide();
    clearContent();
    baze::Setcolor(3);
    baze::Settextstyle(1, 0, 0);
    // Always from the first line: the page has no reading position of its own.
    for (std::size_t line = 1; line <= texts::kInstructionLines.size(); ++line) {
        if (line == kCreditLineNumber) {
            // The slant has no effect at size 1: the credit line stands upright in another colour.
            baze::Setcolor(13);
            baze::Settextstyle(1, 0, 1);
        }
        baze::Typetextxy(kLineX, lineY(line), texts::kInstructionLines[line - 1]);
    }
    mouse::Mouseshow();
    Waitspace();
    Fadeoutall();
    return Next::Mainmenu;
}

}  // namespace quiz
