// What the PNG writer and reader share of the format: the signature, the indexed colour type and a
// chunk's CRC.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string_view>

namespace platform::sim::png_format {

inline constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
inline constexpr std::uint8_t kColourTypeIndexed = 3;

// The CRC a chunk ends with: of its type and its data.
inline std::uint32_t crcOf(std::string_view typeAndData) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), static_cast<uInt>(typeAndData.size())));
}

}  // namespace platform::sim::png_format
