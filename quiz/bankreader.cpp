// The bank's encoding judged from its bytes read in blocks over the file channel, then its lines read
// as usual and converted when the file is UTF-8.
#include "quiz/bankreader.h"

#include <algorithm>
#include <cstdint>

#include "platform/machine.h"
#include "platform/utf8tocodepage.h"

namespace quiz {

namespace {

using platform::codepage::TextEncoding;

constexpr int kBlockBytes = 4096;

// Reads the file as fixed-length records, so that line ends and bytes pass unchanged and no line is
// held whole; the judgement usually comes within the first block of a code-page bank, since its first
// Cyrillic word is seldom valid UTF-8.
TextEncoding judgeEncoding(std::string_view name) {
    platform::Openrecords(name, kBlockBytes);
    const std::int64_t length = platform::Filelength();
    platform::codepage::TextEncodingDetector detector;
    for (std::int64_t block = 1, at = 0; at < length && !detector.settled(); ++block, at += kBlockBytes) {
        std::string bytes = platform::Readrecord(block);
        // The last block is filled up with zero bytes behind the end of the file.
        bytes.resize(static_cast<std::size_t>(std::min<std::int64_t>(kBlockBytes, length - at)));
        detector.feed(bytes);
    }
    platform::Closefile();
    return detector.encoding();
}

}  // namespace

BankReader::BankReader(std::string_view name) : encoding_(judgeEncoding(name)) { platform::Openread(name); }

std::string BankReader::readRaw() {
    std::string raw = platform::Readline();
    if (firstLine_ && encoding_ == TextEncoding::Utf8WithBom) raw.erase(0, platform::codepage::kUtf8Bom.size());
    firstLine_ = false;
    return raw;
}

std::string BankReader::line() {
    std::string raw = readRaw();
    if (encoding_ == TextEncoding::Codepage) return raw;
    return platform::codepage::utf8ToCodepage(raw).codepage;
}

void BankReader::skip(int count) {
    for (int i = 0; i < count; ++i) readRaw();
}

bool BankReader::atEnd() { return platform::Atend(); }

void BankReader::close() { platform::Closefile(); }

}  // namespace quiz
