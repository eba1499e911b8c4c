// The machine's messages in Tatar, composed from what failed rather than from the English words.
#include "platform/screen_messages.h"

#include <cerrno>
#include <initializer_list>
#include <string_view>

#include "platform/error_words.h"
#include "platform/os/disk_quota.h"
#include "platform/text/codepage.h"

namespace platform {

namespace {

using namespace platform::literals;

// On Windows a file that another program keeps open without sharing it fails with these codes
// (ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION), which keep the system's own category.
constexpr int kWindowsSharingViolation = 32;
constexpr int kWindowsLockViolation = 33;

// A file name as the code page writes it; the program's names are plain ASCII.
std::string shown(std::string_view utf8Name) { return codepage::fromUtf8(utf8Name); }

// The parts are only viewed, so temporaries such as the std::to_string results in actionSentence
// must last until the text is built; they do, because they live to the end of the full expression
// that holds the call.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text += part;
    return text;
}

std::string actionSentence(const FileFailure& f) {
    const std::string name = shown(f.fileName);
    // An error code of value 0 converts to false. It would otherwise reach the Other branch of
    // reasonWords and quote the system's text for a code that reports no error, so the words for
    // an unknown error stand in.
    const std::string why = f.cause ? reasonWords(f.cause) : std::string("билгесез хата"_cp);
    switch (f.action) {
        case FileAction::Open: return joined({name, " файлын ачып булмады: "_cp, why, "."});
        case FileAction::Find: return joined({name, " файлы табылмады."_cp});
        case FileAction::Read: return joined({name, " файлын укып булмады: "_cp, why, "."});
        case FileAction::ReadPastEnd: return joined({name, " файлы көтелгәннән иртәрәк бетте."_cp});
        case FileAction::ReadLongLine:
            return joined({name, " файлының "_cp, std::to_string(f.line), " номерлы юлы артык озын ("_cp,
                           std::to_string(FileChannel::kMaxLineLength), " байттан күбрәк)."_cp});
        case FileAction::Measure: return joined({name, " файлының зурлыгын белеп булмады: "_cp, why, "."});
        case FileAction::Lock: return joined({name, " файлын бикләп булмады: "_cp, why, "."});
        case FileAction::Write: return joined({name, " файлына язып булмады: "_cp, why, "."});
        // No cause is appended here, because the sentence itself gives the reason: other computers
        // wrote into the middle of the result at each attempt.
        case FileAction::WriteWhole:
            return joined({name, " файлына нәтиҗәне тулысынча язып булмады: башка компьютерлар һәр тапкыр аның "
                                 "эченә язды."_cp});
        // From here to WrongMode the sentences open by calling it an error in the program, and the
        // cause is left out.
        case FileAction::Name: return joined({"Программада хата: \""_cp, name, "\" дигән файл исеме ярамый."_cp});
        case FileAction::RecordLength:
            return joined({"Программада хата: "_cp, name, " файлының язма озынлыгы ярамый."_cp});
        case FileAction::RecordNumber:
            return joined({"Программада хата: "_cp, name, " файлында андый номерлы язма юк."_cp});
        case FileAction::NoFileOpen: return std::string("Программада хата: бер файл да ачылмаган."_cp);
        case FileAction::WrongMode:
            return joined({"Программада хата: "_cp, name, " файлы бу эш өчен ачылмаган."_cp});
    }
    // Reached only by an action that no case handles. With no default in the switch, a compiler
    // can warn when a new FileAction lacks its sentence.
    return joined({name, " файлы белән эшләп булмады."_cp});
}

std::string recordSentence(RecordFate record, const std::string& fileName) {
    const std::string name = shown(fileName);
    switch (record) {
        case RecordFate::None: break;
        case RecordFate::Unchanged: return joined({"Нәтиҗә сакланмады; "_cp, name, " файлы элеккечә калды."_cp});
        case RecordFate::MadeEmpty:
            return joined({"Нәтиҗә сакланмады; "_cp, name, " файлы аның өчен ясалды, ләкин анда нәтиҗә юк."_cp});
        case RecordFate::PartMayRemain:
            return joined({"Нәтиҗә сакланмады; "_cp, name, " файлы ахырында аның өлеше калырга мөмкин."_cp});
        case RecordFate::TornCopiesAtEnd:
            return joined({"Нәтиҗә тулысынча сакланмады; "_cp, name, " ахырында аның өзек күчермәләре бар."_cp});
    }
    // The empty string stands for nothing to say about the record, and fatalLines skips it.
    return {};
}

// The words the old run-time system stopped with, which stand first as it wrote them.
std::string_view runtimeWords(FileAction action) {
    if (action == FileAction::Find) return kFileNotFound;
    if (action == FileAction::ReadPastEnd) return kInputPastEnd;
    return {};
}

}  // namespace

// The category is settled before the value is read, since the same number means different things
// in different categories: 32 is a sharing violation among Windows codes but another error
// altogether as an errno value.
Reason reasonOf(const std::error_code& cause) {
    if (cause.category() == notAFileError().category()) return Reason::NotAFile;
    if (std::string_view(cause.category().name()) == "windows") {
        const bool inUse = cause.value() == kWindowsSharingViolation || cause.value() == kWindowsLockViolation;
        return inUse ? Reason::InUse : Reason::Other;
    }
    // The default condition translates a system code to its portable errno equivalent where the
    // category knows one, so a single switch serves several platforms.
    const std::error_condition condition = cause.default_error_condition();
    // A code without a portable equivalent keeps a category of its own, and its number must not be
    // compared with the errno constants below.
    if (condition.category() != std::generic_category()) return Reason::Other;
    if (os::isDiskQuotaFull(condition.value())) return Reason::NoSpace;
    switch (condition.value()) {
        case ENOSPC: return Reason::NoSpace;
        case EFBIG: return Reason::TooLarge;
        case EACCES:
        case EPERM: return Reason::NoPermission;
        case EROFS: return Reason::ReadOnly;
        case ENOENT:
        case ENOTDIR: return Reason::NotFound;
        case EBUSY:
        case ETXTBSY:
        case EAGAIN: return Reason::InUse;
        case EISDIR: return Reason::Folder;
        // A named pipe with no program at its other end, or a socket, opened without waiting.
        case ENXIO: return Reason::NotAFile;
        default: return Reason::Other;
    }
}

std::string reasonWords(const std::error_code& cause) {
    switch (reasonOf(cause)) {
        case Reason::NoSpace: return std::string("дискта урын калмаган"_cp);
        case Reason::TooLarge: return std::string("файл артык зур"_cp);
        case Reason::NoPermission: return std::string("рөхсәт юк"_cp);
        case Reason::ReadOnly: return std::string("диск укыр өчен генә"_cp);
        case Reason::NotFound: return std::string("андый файл яки папка юк"_cp);
        case Reason::InUse: return std::string("аны башка программа тота"_cp);
        case Reason::Folder: return std::string("бу исемдә папка тора"_cp);
        case Reason::NotAFile: return std::string("бу исемдә файл түгел, канал яки җайланма тора"_cp);
        case Reason::Other: break;
    }
    return joined({"система хәбәре: "_cp, codepage::fromUtf8(errorWords(cause))});
}

// Sizes count bytes, which are characters in the single-byte code page. columns must be at least
// 1, since with 0 a pass would remove nothing and the loop would not end.
std::vector<std::string> brokenToFit(std::string_view line, std::size_t columns) {
    std::vector<std::string> lines;
    while (line.size() > columns) {
        // The search includes the position just past a full line, so a word that ends exactly at
        // the limit stays whole: with 5 columns "abcde fgh" breaks at index 5 into "abcde" and
        // "fgh".
        std::size_t cut = line.rfind(' ', columns);
        // A blank at index 0 does not count, as breaking there would give an empty line; with 5
        // columns " abcdefgh" is cut into " abcd" and "efgh".
        const bool atBlank = cut != std::string_view::npos && cut > 0;
        if (!atBlank) cut = columns;
        lines.emplace_back(line.substr(0, cut));
        // The blank at a break is dropped, while a cut inside a word loses no character.
        line.remove_prefix(atBlank ? cut + 1 : cut);
    }
    // The remainder is added even when empty, so the result has at least one line, and an empty
    // input gives one empty line.
    lines.emplace_back(line);
    return lines;
}

std::vector<std::string> fatalLines(const FileFailure& failure) {
    std::vector<std::string> lines;
    if (const std::string_view words = runtimeWords(failure.action); !words.empty()) lines.emplace_back(words);
    for (const std::string& sentence : {actionSentence(failure), recordSentence(failure.record, failure.fileName)}) {
        // Without this check brokenToFit would turn the missing record sentence into a blank line
        // on the screen.
        if (sentence.empty()) continue;
        for (std::string& line : brokenToFit(sentence)) lines.push_back(std::move(line));
    }
    return lines;
}

std::string fatalText(const FileFailure& failure) {
    std::string text;
    for (const std::string& line : fatalLines(failure)) {
        // The first line is never empty, so empty text means that no line has been added yet, and
        // the result has no newline at either end.
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

std::vector<std::string> unwritableLogLines(const FileFailure& failure) {
    // The program's letters are 8 pixels wide at size 1: 76 of them leave a margin on each side.
    constexpr std::size_t kNoticeColumns = 76;
    // At 8 pixels a letter, 76 columns take 608 of the screen's 640 pixels. Only the file name and
    // the cause are used here, not the failure's action or record.
    std::vector<std::string> lines =
        brokenToFit(joined({shown(failure.fileName), " файлына язып булмый: "_cp, reasonWords(failure.cause), "."}),
                    kNoticeColumns);
    // Added without breaking, as its 48 characters are well within the 76 columns; a longer
    // wording would have to go through brokenToFit too.
    lines.emplace_back("Тест нәтиҗәләре сакланмаячак, укытучыга әйтегез!"_cp);
    return lines;
}

}  // namespace platform
