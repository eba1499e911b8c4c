// What the bytes of a file that the program reads in its code page say about how it was really saved,
// so that the checker and the converter can tell a teacher what went wrong before the letters come
// out garbled on the screen:
//   - Cyrillic text in another single-byte encoding: Windows-1251 (the ANSI code page of Russian
//     Windows, which Notepad of old and many office programs saved) or KOI8-R (old Unix mail and
//     editors). It is judged by how Cyrillic letters are spread: read in the right encoding, text is
//     mostly small letters, and the frequent ones (о е а и н т ...) come first; read in a wrong one,
//     its bytes become rare letters, capitals or the box-drawing signs of the code page;
//   - a UTF-8 file with a few bytes that are not UTF-8 (text pasted in from an old file), which the
//     program reads whole in its code page, the UTF-8 letters as two signs each;
//   - UTF-16 text without its byte-order mark that the program cannot be sure of (platform/text/textencoding.h
//     says when it can), which it reads as its code page;
//   - in Windows-1251 or KOI8-R text, the Tatar letters ә ө ү җ ң һ that these encodings lack, which
//     the editor saved as "?": a "?" just before a Cyrillic letter stands inside a word, where no
//     question mark does;
//   - a UTF-8 file without a mark that the program takes for its code page because it holds a sign
//     no bank holds (≤, π) and no Cyrillic letter to outweigh it;
//   - a word processor's document or another binary file saved under the bank's name.
// These are guesses about a file the program reads anyway; they never change what it does.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace teacher {

enum class ForeignEncoding { None, Windows1251, Koi8r };

enum class FileKind {
    Text,
    Document,  // a word processor's file: .docx/.odt (a zip archive), .doc, .rtf or .pdf
    Utf16Like,  // zero bytes as UTF-16 text has them, but not plainly enough for the program to read it so
    Binary,     // bytes that no text holds (a picture, a program)
};

struct EncodingClues {
    ForeignEncoding foreign = ForeignEncoding::None;
    int firstNonUtf8Line = 0;  // > 0: the file is UTF-8 but for bytes that are not, the first on this line
    FileKind kind = FileKind::Text;
    long long lostLetters = 0;  // in a foreign encoding: the "?" that stand for lost letters
    int firstLostLetterLine = 0;
    // > 0: the whole file is UTF-8, but a sign in it on this line is one no bank holds (and no
    // Cyrillic letter says it is UTF-8), so the program takes it for its code page.
    int signNoBankHoldsLine = 0;
    std::string signNoBankHolds;  // that sign, in UTF-8
};

// The encoding's name as editors show it ("Windows-1251", "KOI8-R").
const char* foreignEncodingName(ForeignEncoding encoding);

// The clues in a file that the program reads as its code page (platform/text/textencoding.h).
EncodingClues encodingClues(std::string_view bytes);

// Which single-byte encoding Cyrillic text in these bytes is most likely in; None when it is the
// program's code page or when there are too few letters to tell.
ForeignEncoding foreignCyrillicEncoding(std::string_view bytes);

}  // namespace teacher
