// UTF-16 text in the UTF-8 form that the conversion into the code page takes (platform/text/utf8tocodepage.h):
// a whole text for the teachers' tool, or a question bank's lines read from its file in blocks, so
// that the bank is never held whole. A piece that is not UTF-16 (a surrogate without its partner, a
// last odd byte) stands in the UTF-8 as the byte FFh, which UTF-8 never uses, so that the conversion
// counts it as one malformed character; its own bytes are kept beside, in order, to be shown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::codepage {

inline constexpr char kMalformedUtf16 = '\xFF';

struct Utf16AsUtf8 {
    std::string utf8;
    std::vector<std::string> malformed;  // each malformed piece's UTF-16 bytes, in the order of the text
};

// The whole text, line ends and a leading mark (as U+FEFF) included.
Utf16AsUtf8 utf16ToUtf8(std::string_view utf16, bool bigEndian);

// A UTF-16 file's lines, read as FileChannel::readLine reads a file's: up to CR LF, LF or CR, or the
// end of the file; no line longer than FileChannel::kMaxLineLength bytes in UTF-8. A failure is a
// platform::FileError with the channel's own message, so that a bank stops at the same place and
// with the same words in whichever encoding it was saved.
class Utf16Lines {
public:
    // The file's next bytes, in blocks of any size; empty at its end.
    using NextBlock = std::function<std::string()>;

    Utf16Lines(bool bigEndian, NextBlock nextBlock, std::string fileName);

    std::string readLine();  // none left: "Input past end of file"
    bool atEnd();            // no byte left to read
    // The malformed pieces of the last line read.
    [[nodiscard]] const std::vector<std::string>& malformed() const { return malformed_; }

private:
    bool have(std::size_t bytes);  // at least this many unread bytes, unless the file ends first
    [[nodiscard]] std::string_view unread() const { return std::string_view(buffer_).substr(at_); }

    bool bigEndian_;
    NextBlock nextBlock_;
    std::string fileName_;
    std::string buffer_;
    std::size_t at_ = 0;
    bool ended_ = false;
    std::int64_t linesRead_ = 0;
    std::vector<std::string> malformed_;
};

}  // namespace platform::codepage
