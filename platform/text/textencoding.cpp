// UTF-16 units, and the decision between UTF-8, UTF-16 and the Tatar code page.
#include "platform/text/textencoding.h"

#include <iterator>

namespace platform::codepage {

bool bankCanHold(char32_t c) {
    return (c >= 0x80 && c <= 0x24F) || c == 0x259 || c == 0x275 || (c >= 0x400 && c <= 0x52F) ||
           (c >= 0x2000 && c <= 0x206F) || c == 0x2116 || c == 0x20AC || c == 0x2212 || c == 0x2219 || c == 0x221A;
}

Utf16Step nextUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.empty()) return {};
    if (bytes.size() < 2) return {false, 0, 1};
    const auto unitAt = [&](std::size_t at) {
        const auto first = static_cast<std::uint8_t>(bytes[at]);
        const auto second = static_cast<std::uint8_t>(bytes[at + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    const char16_t unit = unitAt(0);
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (!high && !low) return {true, unit, 2};
    if (low || bytes.size() < 4) return {false, 0, 2};
    const char16_t next = unitAt(2);
    if (next < 0xDC00 || next > 0xDFFF) return {false, 0, 2};
    return {true, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (next - 0xDC00), 4};
}

void TextEncodingDetector::Utf16Reading::take(char16_t unit) {
    ++units;
    if (unit == '\n' || unit == '\r') lineEnd = true;
    if (unit < 0x80) ++asciiUnits;
    const bool plain = unit == '\t' || unit == '\n' || unit == '\r' || (unit >= 0x20 && unit < 0x7F);
    if (!plain && !bankCanHold(unit)) fits = false;
}

bool TextEncodingDetector::Utf16Reading::holds() const {
    constexpr std::size_t kUnitsPerAsciiUnit = 8;
    return fits && lineEnd && asciiUnits * kUnitsPerAsciiUnit >= units;
}

void TextEncodingDetector::feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (settled()) return;
        feedByte(static_cast<std::uint8_t>(c));
    }
}

void TextEncodingDetector::feedByte(std::uint8_t byte) {
    if (headSeen_ < std::size(head_)) {
        head_[headSeen_++] = byte;
        const std::string_view head(reinterpret_cast<const char*>(head_), headSeen_);
        if (head == kUtf16LeBom) marked_ = TextEncoding::Utf16Le;
        if (head == kUtf16BeBom) marked_ = TextEncoding::Utf16Be;
        if (head == kUtf8Bom) marked_ = TextEncoding::Utf8WithBom;
    }
    if (sampleSeen_ < kUtf16SampleBytes) feedSample(byte);
    feedUtf8(byte);
}

void TextEncodingDetector::feedSample(std::uint8_t byte) {
    if (sampleSeen_++ % 2 == 0) {
        pendingByte_ = byte;
        return;
    }
    littleEndian_.take(static_cast<char16_t>((byte << 8) | pendingByte_));
    bigEndian_.take(static_cast<char16_t>((pendingByte_ << 8) | byte));
}

// The open sequence is read again with each byte it gains, at most four, so that a file fed in pieces
// is judged by the same decoder as every other UTF-8.
void TextEncodingDetector::feedUtf8(std::uint8_t byte) {
    if (invalid_) return;
    open_[openBytes_++] = static_cast<char>(byte);
    const Utf8Step step = nextUtf8(std::string_view(open_, openBytes_));
    if (step.truncated) return;
    openBytes_ = 0;
    if (!step.valid) {
        invalid_ = true;
        return;
    }
    if (step.length == 1) return;
    multiByte_ = true;
    if (!bankCanHold(step.codepoint)) outsideBank_ = true;
    if (step.length == 2 && step.codepoint >= 0x400 && step.codepoint <= 0x52F) cyrillicLetter_ = true;
}

bool TextEncodingDetector::markStillPossible() const {
    if (headSeen_ >= std::size(head_)) return false;
    const std::string_view head(reinterpret_cast<const char*>(head_), headSeen_);
    return kUtf8Bom.starts_with(head) || (headSeen_ < 2 && (kUtf16LeBom.starts_with(head) || kUtf16BeBom.starts_with(head)));
}

bool TextEncodingDetector::utf16StillPossible() const {
    return sampleSeen_ < kUtf16SampleBytes && (littleEndian_.fits || bigEndian_.fits);
}

bool TextEncodingDetector::settled() const {
    if (marked_ != TextEncoding::Codepage) return true;
    if (markStillPossible() || utf16StillPossible()) return false;
    if (littleEndian_.holds() || bigEndian_.holds()) return true;  // the whole sample taken for UTF-16
    return utf8Ruled();
}

TextEncoding TextEncodingDetector::encoding() const {
    if (marked_ != TextEncoding::Codepage) return marked_;
    if (sampleSeen_ % 2 == 0) {
        if (littleEndian_.holds()) return TextEncoding::Utf16Le;
        if (bigEndian_.holds()) return TextEncoding::Utf16Be;
    }
    // A sequence still open at the end is a file cut inside a character.
    // A character no bank holds says the bytes only happen to be UTF-8, unless a Cyrillic letter
    // of two bytes says otherwise: the code page cannot write one without a box-drawing sign before
    // a letter, so a bank with it is UTF-8 and a sign such as "≤" in it is only a sign it lacks.
    if (!invalid_ && openBytes_ == 0 && multiByte_ && (!outsideBank_ || cyrillicLetter_)) return TextEncoding::Utf8;
    return TextEncoding::Codepage;
}

TextEncoding detectTextEncoding(std::string_view wholeFile) {
    TextEncodingDetector detector;
    detector.feed(wholeFile);
    return detector.encoding();
}

std::string_view withoutBom(std::string_view text) {
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    return text;
}

}  // namespace platform::codepage
