// A bank's lines in the code page, read one after another from the first: what the verdict reads.
// The reader of the file is one; the teachers' checker wraps it to look at every line as it passes.
#pragma once

#include <string>

namespace bank {

class Lines {
public:
    virtual ~Lines() = default;
    virtual std::string line() = 0;    // the next line
    virtual void skip(int count) = 0;  // lines read and thrown away
    virtual bool atEnd() = 0;          // no byte left to read
};

}  // namespace bank
