// The convert command.
#include "teacher/convert_command.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/paths.h"
#include "platform/text/textencoding.h"
#include "platform/text/utf8tocodepage.h"
#include "teacher/check_report.h"
#include "teacher/cyrillic_encodings.h"
#include "teacher/encoding_clues.h"
#include "teacher/input_file.h"
#include "teacher/logfile.h"
#include "teacher/logtext.h"
#include "teacher/table_file.h"

namespace teacher {

namespace {

namespace fs = std::filesystem;
using platform::codepage::TextEncoding;

constexpr std::string_view kName = "convert";
constexpr LogReadLimits kLimits{};
constexpr std::size_t kShownReplacements = 200;

struct Files {
    std::string in;
    std::string out;
};

std::optional<Files> fileArguments(Arguments args, const Console& console) {
    const std::optional<std::vector<std::string>> names = fileNames(args, kName, console);
    if (!names) return std::nullopt;
    if (names->size() != 2 || (*names)[0].empty() || (*names)[1].empty()) {
        console.err << console.messages(MessageId::ConvertNeedsTwoFiles, {kName}) << '\n';
        return std::nullopt;
    }
    return Files{(*names)[0], (*names)[1]};
}

// Why IN may not be converted (its bytes would come out garbled either way); nullopt when it may.
std::optional<std::string> refusal(std::string_view bytes, TextEncoding encoding, const std::string& shown,
                                   const Messages& m) {
    if (encoding != TextEncoding::Codepage) return std::nullopt;
    const EncodingClues clues = encodingClues(bytes);
    if (clues.kind != FileKind::Text) return m(MessageId::ConvertNotText, {shown});
    if (clues.firstNonUtf8Line > 0) return m(MessageId::ConvertMostlyUtf8, {shown, std::to_string(clues.firstNonUtf8Line)});
    if (clues.foreign != ForeignEncoding::None) {
        return m(MessageId::ConvertForeign, {shown, foreignEncodingName(clues.foreign)});
    }
    return std::nullopt;
}

bool isAscii(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

std::string lineToUtf8(std::string_view raw, Encoding encoding) {
    switch (encoding) {
        case Encoding::CodePage: return codepageFileToUtf8(raw);
        case Encoding::Utf8: return std::string(raw);
        case Encoding::Windows1251: return cyrillicToUtf8(raw, ForeignEncoding::Windows1251);
        case Encoding::Koi8r: return cyrillicToUtf8(raw, ForeignEncoding::Koi8r);
    }
    return std::string(raw);
}

// A results log whose records were saved in more than one encoding (converted to UTF-8 and put back,
// then appended to by the program in its code page): each line in UTF-8 from the encoding of its own
// record, with the line ends as they stand. nullopt for any other file, which is one encoding or none.
std::optional<std::string> mixedLogToUtf8(std::string_view bytes) {
    const LogText text(bytes);
    bool isLog = false;
    bool mixed = false;
    std::optional<Encoding> first;
    for (std::size_t n = 0; n < text.lineCount(); ++n) {
        isLog = isLog || isRuleLine(text.raw(n));
        if (isAscii(text.raw(n))) continue;  // the same in every encoding
        if (first && *first != text.encoding(n)) mixed = true;
        first = text.encoding(n);
    }
    if (!isLog || !mixed) return std::nullopt;
    std::string out(platform::codepage::kUtf8Bom);
    const char* const end = bytes.data() + bytes.size();
    for (std::size_t n = 0; n < text.lineCount(); ++n) {
        const std::string_view raw = text.raw(n);
        out += lineToUtf8(raw, text.encoding(n));
        const char* const next = n + 1 < text.lineCount() ? text.raw(n + 1).data() : end;
        out.append(raw.data() + raw.size(), next);  // the line end
    }
    return out;
}

}  // namespace

std::string codepageFileToUtf8(std::string_view bytes) {
    // Not toUtf8 (platform/text/codepage.h), which shows control codes as the screen's symbols: a file's
    // line ends and tabs must stay what they are, and UTF-8 read back gives each of them its byte.
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            out += c;
        } else {
            out += platform::codepage::encodeUtf8(platform::codepage::kGlyphs[code]);
        }
    }
    return out;
}

int runConvert(Arguments args, const Console& console) {
    const Messages& m = console.messages;
    const auto files = fileArguments(args, console);
    if (!files) return kExitFailed;

    const FoundFile in = findFile(files->in);
    const fs::path out = platform::pathFromUtf8(files->out);
    std::error_code error;
    if (fs::is_directory(out, error)) {
        console.err << m(MessageId::ConvertOutputIsFolder, {files->out, platform::utf8Of(out / in.path.filename())}) << '\n';
        return kExitFailed;
    }
    if (sameFile(in.path, out)) {
        console.err << m(MessageId::ConvertSameFile, {files->out}) << '\n';
        return kExitFailed;
    }
    const LogFile file = readLogFile(in.path, kLimits, waitNotice(in, kLimits, console.err, m));
    if (const auto failure = inputFailure(file, in, kLimits, m, MessageId::FileMissing)) {
        console.err << *failure << '\n';
        return kExitFailed;
    }

    const std::string_view bytes = file.bytes;
    const TextEncoding encoding = platform::codepage::detectTextEncoding(bytes);
    // Before the file's own encoding, which a byte-order mark at its start decides.
    if (const auto mixed = mixedLogToUtf8(bytes)) {
        if (const std::string failure = writeReplacing(out, [&](const fs::path& t) { return writeBytes(t, *mixed); });
            !failure.empty()) {
            console.err << m(MessageId::ConvertCannotWrite, {files->out, failure}) << '\n';
            return kExitFailed;
        }
        console.out << m(MessageId::ConvertedLogToUtf8, {in.shown, files->out, std::to_string(LogText(bytes).lineCount())})
                    << '\n';
        return kExitOk;
    }
    if (const auto refused = refusal(bytes, encoding, in.shown, m)) {
        console.err << *refused << '\n';
        return kExitFailed;
    }
    const std::string lines = std::to_string(LogText(bytes).lineCount());

    if (encoding == TextEncoding::Codepage) {
        const std::string utf8 = std::string(platform::codepage::kUtf8Bom) + codepageFileToUtf8(bytes);
        if (const std::string failure = writeReplacing(out, [&](const fs::path& t) { return writeBytes(t, utf8); });
            !failure.empty()) {
            console.err << m(MessageId::ConvertCannotWrite, {files->out, failure}) << '\n';
            return kExitFailed;
        }
        if (isAscii(bytes)) console.out << m(MessageId::ConvertAsciiOnly, {in.shown}) << '\n';
        console.out << m(MessageId::ConvertedToUtf8, {in.shown, files->out, lines}) << '\n';
        return kExitOk;
    }

    // UTF-8 or UTF-16; of UTF-16, the lines counted are those of the text in the code page.
    // A no-break space keeps its FFh, so a file converted to UTF-8 and back is the file it was.
    const platform::codepage::Conversion converted =
        platform::codepage::fileToCodepage(bytes, platform::codepage::NoBreakSpaces::Kept).text;
    const std::string convertedLines =
        platform::codepage::isUtf16(encoding) ? std::to_string(LogText(converted.codepage).lineCount()) : lines;
    if (const std::string failure =
            writeReplacing(out, [&](const fs::path& t) { return writeBytes(t, converted.codepage); });
        !failure.empty()) {
        console.err << m(MessageId::ConvertCannotWrite, {files->out, failure}) << '\n';
        return kExitFailed;
    }
    const auto& replaced = converted.replacements;
    for (std::size_t i = 0; i < replaced.size() && i < kShownReplacements; ++i) {
        console.out << replacementText(replaced[i], in.shown, m) << '\n';
    }
    if (replaced.size() > kShownReplacements) {
        console.out << m(MessageId::ProblemsMore, {std::to_string(replaced.size() - kShownReplacements)}) << '\n';
    }
    console.out << m(MessageId::ConvertedToCodepage, {in.shown, files->out, convertedLines}) << '\n';
    if (replaced.empty()) return kExitOk;
    console.out << m(MessageId::ConvertedReplaced, {std::to_string(replaced.size())}) << '\n';
    return kExitProblems;
}

}  // namespace teacher
