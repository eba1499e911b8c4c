// The bank's encoding judged from its bytes read in blocks over the file channel, then its lines read
// as usual and converted when the file is UTF-8.
#include "quiz/bankreader.h"

#include <algorithm>
#include <cstdint>

#include "platform/files.h"
#include "platform/machine.h"

namespace quiz {

namespace {

using platform::codepage::TextEncoding;

constexpr int kBlockBytes = 4096;

// The file operations on the machine's channel (a failure is the fatal stop), or on a given one.
class Channel {
public:
    explicit Channel(platform::FileChannel* given) : given_(given) {}
    void openRead(std::string_view name) { given_ ? given_->openRead(name) : platform::Openread(name); }
    void openRecords(std::string_view name, int length) {
        given_ ? given_->openRecords(name, length) : platform::Openrecords(name, length);
    }
    std::string readLine() { return given_ ? given_->readLine() : platform::Readline(); }
    std::string readRecord(std::int64_t n) { return given_ ? given_->readRecord(n) : platform::Readrecord(n); }
    std::int64_t length() { return given_ ? given_->length() : platform::Filelength(); }
    bool atEnd() { return given_ ? given_->atEnd() : platform::Atend(); }
    void close() { given_ ? given_->close() : platform::Closefile(); }

private:
    platform::FileChannel* given_;
};

// Reads the file as fixed-length records, so that line ends and bytes pass unchanged and no line is
// held whole; the judgement usually comes within the first block of a code-page bank, since its first
// Cyrillic word is seldom valid UTF-8.
TextEncoding judgeEncoding(Channel files, std::string_view name) {
    files.openRecords(name, kBlockBytes);
    const std::int64_t length = files.length();
    platform::codepage::TextEncodingDetector detector;
    for (std::int64_t block = 1, at = 0; at < length && !detector.settled(); ++block, at += kBlockBytes) {
        std::string bytes = files.readRecord(block);
        // The last block is filled up with zero bytes behind the end of the file.
        bytes.resize(static_cast<std::size_t>(std::min<std::int64_t>(kBlockBytes, length - at)));
        detector.feed(bytes);
    }
    files.close();
    return detector.encoding();
}

}  // namespace

BankReader::BankReader(std::string_view name) : encoding_(judgeEncoding(Channel(nullptr), name)) {
    platform::Openread(name);
}

BankReader::BankReader(platform::FileChannel& channel, std::string_view name)
    : channel_(&channel), encoding_(judgeEncoding(Channel(&channel), name)) {
    channel.openRead(name);
}

std::string BankReader::readRaw() {
    std::string raw = Channel(channel_).readLine();
    if (linesRead_ == 0 && encoding_ == TextEncoding::Utf8WithBom) raw.erase(0, platform::codepage::kUtf8Bom.size());
    ++linesRead_;
    return raw;
}

std::string BankReader::line() {
    std::string raw = readRaw();
    replacements_.clear();
    if (encoding_ == TextEncoding::Codepage) return raw;
    platform::codepage::Conversion converted = platform::codepage::utf8ToCodepage(raw, linesRead_);
    replacements_ = std::move(converted.replacements);
    return std::move(converted.codepage);
}

void BankReader::skip(int count) {
    for (int i = 0; i < count; ++i) readRaw();
}

bool BankReader::atEnd() { return Channel(channel_).atEnd(); }

void BankReader::close() { Channel(channel_).close(); }

}  // namespace quiz
