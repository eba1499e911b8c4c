// UTF-16 units decoded into UTF-8, a whole text or a line at a time from blocks of a file.
#include "platform/text/utf16text.h"

#include <utility>

#include "platform/text/codepage.h"
#include "platform/files.h"
#include "platform/text/textencoding.h"

namespace platform::codepage {

namespace {

// The UTF-8 of one step, or the stand-in of a malformed piece.
std::string utf8Of(const Utf16Step& step) {
    return step.valid ? encodeUtf8(step.codepoint) : std::string(1, kMalformedUtf16);
}

}  // namespace

Utf16AsUtf8 utf16ToUtf8(std::string_view utf16, bool bigEndian) {
    Utf16AsUtf8 out;
    out.utf8.reserve(utf16.size());
    while (!utf16.empty()) {
        const Utf16Step step = nextUtf16(utf16, bigEndian);
        out.utf8 += utf8Of(step);
        if (!step.valid) out.malformed.emplace_back(utf16.substr(0, step.length));
        utf16.remove_prefix(step.length);
    }
    return out;
}

Utf16Lines::Utf16Lines(bool bigEndian, NextBlock nextBlock, std::string fileName)
    : bigEndian_(bigEndian), nextBlock_(std::move(nextBlock)), fileName_(std::move(fileName)) {}

bool Utf16Lines::have(std::size_t bytes) {
    while (buffer_.size() - at_ < bytes && !ended_) {
        std::string block = nextBlock_();
        if (block.empty()) {
            ended_ = true;
            break;
        }
        buffer_.erase(0, at_);
        at_ = 0;
        buffer_ += block;
    }
    return buffer_.size() - at_ >= bytes;
}

bool Utf16Lines::atEnd() { return !have(1); }

std::string Utf16Lines::readLine() {
    if (!have(1)) throw FileError({FileAction::ReadPastEnd, fileName_});
    malformed_.clear();
    std::string line;
    constexpr std::size_t kLongestStep = 4;  // a surrogate pair
    while (have(1)) {
        have(kLongestStep);
        const Utf16Step step = nextUtf16(unread(), bigEndian_);
        if (step.valid && (step.codepoint == '\n' || step.codepoint == '\r')) {
            at_ += step.length;
            // CR LF, a lone LF and a lone CR each end a line, as in a file of bytes.
            if (step.codepoint == '\r' && have(2)) {
                const Utf16Step next = nextUtf16(unread(), bigEndian_);
                if (next.valid && next.codepoint == '\n') at_ += next.length;
            }
            break;
        }
        const std::string piece = utf8Of(step);
        if (line.size() + piece.size() > FileChannel::kMaxLineLength) {
            throw FileError({.action = FileAction::ReadLongLine, .fileName = fileName_, .line = linesRead_ + 1});
        }
        if (!step.valid) malformed_.emplace_back(unread().substr(0, step.length));
        line += piece;
        at_ += step.length;
    }
    ++linesRead_;
    return line;
}

}  // namespace platform::codepage
