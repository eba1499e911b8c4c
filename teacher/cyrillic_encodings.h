// Text in the two single-byte Cyrillic encodings a teacher's file may have been saved in besides the
// program's code page (see encoding_clues.h): Windows-1251 and KOI8-R, byte by byte as UTF-8. Neither
// has the Tatar letters ә ө ү җ ң һ; an editor that saved Tatar text in one of them wrote "?" in
// their place, and that is what reads back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "teacher/encoding_clues.h"

namespace teacher {

// The character a byte stands for; bytes below 80h are ASCII in both encodings, and the one code
// Windows-1251 leaves unused (98h) is U+FFFD. encoding is not None.
char32_t cyrillicCharacter(ForeignEncoding encoding, std::uint8_t byte);

// The bytes as UTF-8, line ends and every byte below 80h as they stand.
std::string cyrillicToUtf8(std::string_view bytes, ForeignEncoding encoding);

}  // namespace teacher
