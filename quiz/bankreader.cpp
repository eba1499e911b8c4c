// The bank's encoding judged from its bytes read in blocks over the file channel, then its lines read
// as usual and converted when the file is UTF-8, or read in blocks and converted when it is UTF-16.
#include "quiz/bankreader.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/files.h"
#include "platform/machine.h"
#include "platform/screen_messages.h"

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

// Block n (from 1) of a file of `length` bytes read as fixed-length records, without the zero bytes
// that fill the last one up behind the end of the file.
std::string blockOf(Channel& files, std::int64_t n, std::int64_t length) {
    const std::int64_t at = (n - 1) * kBlockBytes;
    std::string bytes = files.readRecord(n);
    bytes.resize(static_cast<std::size_t>(std::clamp<std::int64_t>(length - at, 0, kBlockBytes)));
    return bytes;
}

// Reads the file as fixed-length records, so that line ends and bytes pass unchanged and no line is
// held whole; the judgement usually comes within the first block of a code-page bank, since its first
// Cyrillic word is seldom valid UTF-8. The first block is the sample that UTF-16 without a mark is
// judged by.
static_assert(kBlockBytes == platform::codepage::kUtf16SampleBytes);
TextEncoding judgeEncoding(Channel files, std::string_view name) {
    files.openRecords(name, kBlockBytes);
    const std::int64_t length = files.length();
    platform::codepage::TextEncodingDetector detector;
    for (std::int64_t block = 1, at = 0; at < length && !detector.settled(); ++block, at += kBlockBytes) {
        detector.feed(blockOf(files, block, length));
    }
    files.close();
    return detector.encoding();
}

}  // namespace

BankReader::BankReader(std::string_view name) : name_(name), encoding_(judgeEncoding(Channel(nullptr), name)) {
    open();
}

BankReader::BankReader(platform::FileChannel& channel, std::string_view name)
    : channel_(&channel), name_(name), encoding_(judgeEncoding(Channel(&channel), name)) {
    open();
}

void BankReader::open() {
    Channel files(channel_);
    if (!platform::codepage::isUtf16(encoding_)) {
        files.openRead(name_);
        return;
    }
    files.openRecords(name_, kBlockBytes);
    const std::int64_t length = files.length();
    auto nextBlock = [files, length, block = std::int64_t{0}]() mutable {
        if (block * kBlockBytes >= length) return std::string();
        return blockOf(files, ++block, length);
    };
    utf16_.emplace(encoding_ == TextEncoding::Utf16Be, std::move(nextBlock), name_);
}

// The machine's channel ends the program with the fatal stop where the channel's readLine would.
std::string BankReader::readUtf16() {
    try {
        return utf16_->readLine();
    } catch (const platform::FileError& error) {
        if (channel_ == nullptr) platform::fatalStop(platform::fatalText(error.failure()));
        throw;
    }
}

std::string BankReader::readRaw() {
    std::string raw = utf16_ ? readUtf16() : Channel(channel_).readLine();
    // The mark of a UTF-16 bank comes out of it as the UTF-8 one.
    const bool marked = encoding_ == TextEncoding::Utf8WithBom || platform::codepage::isUtf16(encoding_);
    if (linesRead_ == 0 && marked && raw.starts_with(platform::codepage::kUtf8Bom)) {
        raw.erase(0, platform::codepage::kUtf8Bom.size());
    }
    ++linesRead_;
    return raw;
}

std::string BankReader::line() {
    std::string raw = readRaw();
    replacements_.clear();
    if (encoding_ == TextEncoding::Codepage) return raw;
    platform::codepage::Conversion converted =
        platform::codepage::utf8ToCodepage(raw, linesRead_, platform::codepage::Tabs::AsSpaces,
                                           platform::codepage::NoBreakSpaces::AsBlanks);
    if (utf16_) platform::codepage::restoreUtf16Pieces(converted, utf16_->malformed());
    replacements_ = std::move(converted.replacements);
    return std::move(converted.codepage);
}

void BankReader::skip(int count) {
    for (int i = 0; i < count; ++i) readRaw();
}

bool BankReader::atEnd() { return utf16_ ? utf16_->atEnd() : Channel(channel_).atEnd(); }

void BankReader::close() {
    utf16_.reset();
    Channel(channel_).close();
}

}  // namespace quiz
