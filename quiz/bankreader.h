// The question bank's lines in the Tatar code page, whether the teacher saved the file in the code
// page, as UTF-8 or as UTF-16 (Notepad's "Unicode"). The encoding is decided for the whole file each
// time it is opened, before its first line is read; a UTF-8 or UTF-16 line is turned into the code
// page as soon as it is read, so that cuts count characters and nothing after the reader sees a
// difference. A code-page bank is read exactly as it stands.
//
// A UTF-16 bank is read in blocks, its lines split as those of a file of bytes are and handed to the
// same conversion as UTF-8 ones, so that it stops where and as the same bank saved as UTF-8 stops.
//
// The program reads on the machine's file channel, where a failure is the platform's fatal stop. The
// teacher's checker reads on a channel of its own, where the same failure is a platform::FileError
// with the message the fatal stop would show, and looks at what each line became.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/textencoding.h"
#include "platform/text/utf16text.h"
#include "platform/text/utf8tocodepage.h"
#include "quiz/bankverdict.h"

namespace platform {
class FileChannel;
}

namespace quiz {

class BankReader final : public BankLines {
public:
    // Judges the whole file, then opens it for reading on the machine's file channel. A bank that
    // cannot be opened or read ends the program with the platform's fatal stop, as any file does.
    explicit BankReader(std::string_view name);
    // The same on the given channel, whose failures are thrown as they are.
    BankReader(platform::FileChannel& channel, std::string_view name);

    [[nodiscard]] platform::codepage::TextEncoding encoding() const { return encoding_; }

    std::string line() override;     // the next line in the code page; none left: the fatal stop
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
    std::string readUtf16();

    platform::FileChannel* channel_ = nullptr;  // nullptr: the machine's, through the file operations
    std::string name_;
    platform::codepage::TextEncoding encoding_;
    std::optional<platform::codepage::Utf16Lines> utf16_;  // a UTF-16 bank's lines, while it is open
    int linesRead_ = 0;
    std::vector<platform::codepage::Replacement> replacements_;
};

}  // namespace quiz
