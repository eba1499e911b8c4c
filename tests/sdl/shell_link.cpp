// Reading a shell link: a 76-byte header whose flags say which parts follow, in this order: the
// target's item list, the link information (with the target's local path), then counted strings
// (name, relative path, working folder, arguments, icon).
#include "tests/sdl/shell_link.h"

#include <cstdint>

#include "platform/text/codepage.h"

namespace sdltest {

namespace {

constexpr std::size_t kHeaderSize = 0x4C;
constexpr std::uint32_t kHasTargetIdList = 1U << 0;
constexpr std::uint32_t kHasLinkInfo = 1U << 1;
constexpr std::uint32_t kHasName = 1U << 2;
constexpr std::uint32_t kHasRelativePath = 1U << 3;
constexpr std::uint32_t kHasWorkingDir = 1U << 4;
constexpr std::uint32_t kHasArguments = 1U << 5;
constexpr std::uint32_t kIsUnicode = 1U << 7;

// Little-endian reads that report running past the end instead of reading there.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    [[nodiscard]] bool has(std::size_t at, std::size_t size) const {
        return at <= bytes_.size() && size <= bytes_.size() - at;
    }
    [[nodiscard]] std::uint32_t number(std::size_t at, std::size_t size) const {
        std::uint32_t value = 0;
        for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes_[at + i]);
        return value;
    }
    [[nodiscard]] std::string_view slice(std::size_t at, std::size_t size) const { return bytes_.substr(at, size); }

private:
    std::string_view bytes_;
};

}  // namespace

std::string utf8FromUtf16le(std::string_view bytes) {
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') bytes.remove_prefix(2);
    const Reader in(bytes);
    std::string out;
    for (std::size_t at = 0; in.has(at, 2); at += 2) {
        std::uint32_t c = in.number(at, 2);
        if (c >= 0xD800 && c < 0xDC00 && in.has(at + 2, 2)) {
            const std::uint32_t low = in.number(at + 2, 2);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        out += platform::codepage::encodeUtf8(static_cast<char32_t>(c));
    }
    return out;
}

std::optional<ShellLink> readShellLink(std::string_view bytes) {
    const Reader in(bytes);
    if (!in.has(0, kHeaderSize) || in.number(0, 4) != kHeaderSize) return std::nullopt;
    const std::uint32_t flags = in.number(0x14, 4);
    std::size_t at = kHeaderSize;
    ShellLink link;
    if (flags & kHasTargetIdList) {
        if (!in.has(at, 2)) return std::nullopt;
        at += 2 + in.number(at, 2);
    }
    if (flags & kHasLinkInfo) {
        if (!in.has(at, 20)) return std::nullopt;
        const std::size_t size = in.number(at, 4);
        const std::size_t localPathAt = in.number(at + 16, 4);
        if (!in.has(at, size) || localPathAt >= size) return std::nullopt;
        const std::string_view info = in.slice(at, size);
        link.target = std::string(info.substr(localPathAt, info.find('\0', localPathAt) - localPathAt));
        at += size;
    }
    // Each string: a count of characters, then the characters. Some writers count a terminating null
    // as well; it is no part of the string.
    const std::size_t unit = (flags & kIsUnicode) ? 2 : 1;
    auto nextString = [&](std::string* into) {
        if (!in.has(at, 2)) return false;
        const std::size_t count = in.number(at, 2);
        if (!in.has(at + 2, count * unit)) return false;
        std::string text = unit == 2 ? utf8FromUtf16le(in.slice(at + 2, count * 2)) : std::string(in.slice(at + 2, count));
        while (!text.empty() && text.back() == '\0') text.pop_back();
        if (into) *into = std::move(text);
        at += 2 + count * unit;
        return true;
    };
    if ((flags & kHasName) && !nextString(nullptr)) return std::nullopt;
    if ((flags & kHasRelativePath) && !nextString(nullptr)) return std::nullopt;
    if ((flags & kHasWorkingDir) && !nextString(&link.workingFolder)) return std::nullopt;
    if ((flags & kHasArguments) && !nextString(&link.arguments)) return std::nullopt;
    return link;
}

}  // namespace sdltest
