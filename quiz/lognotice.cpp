// The title screen's warning about the results log: in the program's letters at size 1, white on the
// star field between the frame and the prompt for Space, each line centred.
#include "quiz/lognotice.h"

#include <cstddef>
#include <optional>

#include "baze/style.h"
#include "baze/text.h"
#include "platform/machine.h"
#include "platform/screen_messages.h"
#include "quiz/effects.h"
#include "quiz/grading.h"

namespace quiz {

namespace {

constexpr int kNoticeColour = 15;
constexpr int kFirstLineY = kFrameOuter.y2 + 6;  // below the frame's outer line
constexpr int kLineStep = 18;
constexpr int kLetterWidth = 8;  // at size 1
constexpr std::size_t kMostLines = 3;  // the third ends above the prompt at y 420

void drawLines(const std::vector<std::string>& lines, int colour) {
    baze::Setcolor(colour);
    baze::Settextstyle(1, 0, 0);
    for (std::size_t i = 0; i < lines.size() && i < kMostLines; ++i) {
        const int width = static_cast<int>(lines[i].size()) * kLetterWidth;
        const int x = (platform::kScreenWidth - width) / 2;
        baze::Outtextxy(x, kFirstLineY + static_cast<int>(i) * kLineStep, lines[i]);
    }
}

}  // namespace

std::vector<std::string> showUnwritableLog() {
    const std::optional<platform::FileFailure> failure = platform::Tryappend(kResultsLogName);
    if (!failure) return {};
    std::vector<std::string> lines = platform::unwritableLogLines(*failure);
    if (lines.size() > kMostLines) lines.erase(lines.begin() + kMostLines - 1, lines.end() - 1);
    drawLines(lines, kNoticeColour);
    for (const std::string& line : lines) platform::Reportline(line);
    return lines;
}

void eraseUnwritableLog(const std::vector<std::string>& lines) {
    if (!lines.empty()) drawLines(lines, 0);
}

}  // namespace quiz
