// Strict UTF-8 and the decision between it and the Tatar code page.
#include "platform/textencoding.h"

namespace platform::codepage {

namespace {

// What a first byte opens: how many continuation bytes follow and the range the first of them must
// lie in (the later ones are always 80h-BFh). The narrow ranges after E0h, EDh, F0h and F4h shut out
// overlong forms, surrogates and values above U+10FFFF.
struct Lead {
    int continuations = -1;  // -1: the byte cannot begin a sequence
    std::uint8_t lowest = 0x80, highest = 0xBF;
    char32_t bits = 0;
};

Lead leadOf(std::uint8_t b) {
    if (b < 0x80) return {0, 0x80, 0xBF, b};
    if (b < 0xC2) return {};
    if (b < 0xE0) return {1, 0x80, 0xBF, static_cast<char32_t>(b & 0x1F)};
    if (b == 0xE0) return {2, 0xA0, 0xBF, 0};
    if (b == 0xED) return {2, 0x80, 0x9F, 0x0D};
    if (b < 0xF0) return {2, 0x80, 0xBF, static_cast<char32_t>(b & 0x0F)};
    if (b == 0xF0) return {3, 0x90, 0xBF, 0};
    if (b < 0xF4) return {3, 0x80, 0xBF, static_cast<char32_t>(b & 0x07)};
    if (b == 0xF4) return {3, 0x80, 0x8F, 4};
    return {};
}

}  // namespace

Utf8Step nextUtf8(std::string_view bytes) {
    if (bytes.empty()) return {};
    const Lead lead = leadOf(static_cast<std::uint8_t>(bytes[0]));
    if (lead.continuations < 0) return {false, 0, 1};
    char32_t codepoint = lead.bits;
    std::uint8_t lowest = lead.lowest, highest = lead.highest;
    for (int i = 1; i <= lead.continuations; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at >= bytes.size()) return {false, 0, at};
        const auto b = static_cast<std::uint8_t>(bytes[at]);
        if (b < lowest || b > highest) return {false, 0, at};
        codepoint = (codepoint << 6) | (b & 0x3F);
        lowest = 0x80;
        highest = 0xBF;
    }
    return {true, codepoint, static_cast<std::size_t>(lead.continuations) + 1};
}

void TextEncodingDetector::feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (settled()) return;
        feedByte(static_cast<std::uint8_t>(c));
    }
}

void TextEncodingDetector::feedByte(std::uint8_t byte) {
    if (bytesSeen_ < kUtf8Bom.size()) {
        bomMatched_ = bomMatched_ && byte == static_cast<std::uint8_t>(kUtf8Bom[bytesSeen_]);
        ++bytesSeen_;
    }
    if (invalid_) return;
    if (continuationsDue_ > 0) {
        if (byte < lowest_ || byte > highest_) {
            invalid_ = true;
            return;
        }
        --continuationsDue_;
        lowest_ = 0x80;
        highest_ = 0xBF;
        return;
    }
    const Lead lead = leadOf(byte);
    if (lead.continuations < 0) {
        invalid_ = true;
        return;
    }
    if (lead.continuations > 0) multiByte_ = true;
    continuationsDue_ = lead.continuations;
    lowest_ = lead.lowest;
    highest_ = lead.highest;
}

bool TextEncodingDetector::settled() const {
    if (beginsWithBom()) return true;
    const bool markStillPossible = bytesSeen_ < kUtf8Bom.size() && bomMatched_;
    return invalid_ && !markStillPossible;
}

TextEncoding TextEncodingDetector::encoding() const {
    if (beginsWithBom()) return TextEncoding::Utf8WithBom;
    // A sequence still open at the end is a file cut inside a character.
    if (!invalid_ && continuationsDue_ == 0 && multiByte_) return TextEncoding::Utf8;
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
