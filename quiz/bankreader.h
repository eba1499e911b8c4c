// The question bank's lines in the Tatar code page, whether the teacher saved the file in the code
// page or as UTF-8. The encoding is decided for the whole file each time it is opened, before its
// first line is read; a UTF-8 line is turned into the code page as soon as it is read, so that cuts
// count characters and nothing after the reader sees a difference. A code-page bank is read exactly
// as it stands.
#pragma once

#include <string>
#include <string_view>

#include "platform/textencoding.h"

namespace quiz {

class BankReader {
public:
    // Judges the whole file, then opens it for reading on the file channel. A bank that cannot be
    // opened or read ends the program with the platform's fatal stop, as any file does.
    explicit BankReader(std::string_view name);

    [[nodiscard]] platform::codepage::TextEncoding encoding() const { return encoding_; }

    std::string line();     // the next line in the code page; none left: the platform's fatal stop
    void skip(int count);   // lines read and thrown away
    bool atEnd();           // no byte left to read
    void close();

private:
    std::string readRaw();

    platform::codepage::TextEncoding encoding_;
    bool firstLine_ = true;
};

}  // namespace quiz
