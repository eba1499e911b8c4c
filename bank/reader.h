// The question bank's lines in the Tatar code page, whether the teacher saved the file in the code
// page, as UTF-8 or as UTF-16 (Notepad's "Unicode"). The encoding is decided for the whole file each
// time it is opened, before its first line is read; a UTF-8 or UTF-16 line is turned into the code
// page as soon as it is read, so that cuts count characters and nothing after the reader sees a
// difference. A code-page bank is read exactly as it stands.
//
// A UTF-16 bank is read in blocks, its lines split as those of a file of bytes are and handed to the
// same conversion as UTF-8 ones, so that it stops where and as the same bank saved as UTF-8 stops.
//
// The reader works on the file channel it is given, and a failure of the channel passes as the
// channel's platform::FileError, which carries the message the program's fatal stop shows: the
// program makes that stop of it (quiz/bank.cpp), the teachers' checker tells the teacher where the
// bank stopped and why.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bank/lines.h"
#include "platform/text/textencoding.h"
#include "platform/text/utf16text.h"
#include "platform/text/utf8tocodepage.h"

namespace platform {
class FileChannel;
}

namespace bank {

class Reader final : public Lines {
public:
    // Judges the whole file, then opens it for reading on the channel, which stays the reader's until
    // close.
    Reader(platform::FileChannel& channel, std::string_view name);

    [[nodiscard]] platform::codepage::TextEncoding encoding() const { return encoding_; }

    std::string line() override;     // the next line in the code page; none left: "Input past end of file"
    void skip(int count) override;   // lines read and thrown away
    bool atEnd() override;           // no byte left to read
    void close();

    // Lines read or skipped so far: the number of the last one.
    [[nodiscard]] int linesRead() const { return linesRead_; }
    // The characters of the last line read with line() that did not keep their own code (a UTF-8 or
    // UTF-16 bank's only), numbered by the line's place in the file.
    [[nodiscard]] const std::vector<platform::codepage::Replacement>& replacements() const { return replacements_; }

private:
    void open();
    std::string readRaw();

    platform::FileChannel& channel_;
    std::string name_;
    platform::codepage::TextEncoding encoding_;
    std::optional<platform::codepage::Utf16Lines> utf16_;  // a UTF-16 bank's lines, while it is open
    int linesRead_ = 0;
    std::vector<platform::codepage::Replacement> replacements_;
};

}  // namespace bank
