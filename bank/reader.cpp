// The bank's encoding judged from its bytes read in blocks over the file channel, then its lines read
// as usual and converted when the file is UTF-8, or read in blocks and converted when it is UTF-16.
#include "bank/reader.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/files.h"

namespace bank {

namespace {

using platform::codepage::TextEncoding;

constexpr int kBlockBytes = 4096;

// Block n (from 1) of a file of `length` bytes read as fixed-length records, without the zero bytes
// that fill the last one up behind the end of the file.
std::string blockOf(platform::FileChannel& files, std::int64_t n, std::int64_t length) {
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
TextEncoding judgeEncoding(platform::FileChannel& files, std::string_view name) {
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

Reader::Reader(platform::FileChannel& channel, std::string_view name)
    : channel_(channel), name_(name), encoding_(judgeEncoding(channel, name)) {
    open();
}

void Reader::open() {
    if (!platform::codepage::isUtf16(encoding_)) {
        channel_.openRead(name_);
        return;
    }
    channel_.openRecords(name_, kBlockBytes);
    const std::int64_t length = channel_.length();
    auto nextBlock = [&files = channel_, length, block = std::int64_t{0}]() mutable {
        if (block * kBlockBytes >= length) return std::string();
        return blockOf(files, ++block, length);
    };
    utf16_.emplace(encoding_ == TextEncoding::Utf16Be, std::move(nextBlock), name_);
}

std::string Reader::readRaw() {
    std::string raw = utf16_ ? utf16_->readLine() : channel_.readLine();
    // The mark of a UTF-16 bank comes out of it as the UTF-8 one.
    const bool marked = encoding_ == TextEncoding::Utf8WithBom || platform::codepage::isUtf16(encoding_);
    if (linesRead_ == 0 && marked && raw.starts_with(platform::codepage::kUtf8Bom)) {
        raw.erase(0, platform::codepage::kUtf8Bom.size());
    }
    ++linesRead_;
    return raw;
}

std::string Reader::line() {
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

void Reader::skip(int count) {
    for (int i = 0; i < count; ++i) readRaw();
}

bool Reader::atEnd() { return utf16_ ? utf16_->atEnd() : channel_.atEnd(); }

void Reader::close() {
    utf16_.reset();
    channel_.close();
}

}  // namespace bank
