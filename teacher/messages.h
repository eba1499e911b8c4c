// The texts belemchek-teacher shows, in Tatar, Russian and English: one catalogue (catalogue.cpp)
// with every message in the three languages side by side, and the small formatter that fills them in.
//
// A text holds placeholders for its arguments, numbered from 1, so each language puts them where its
// word order wants them:
//   {2}          argument 2 as given;
//   {2|a|b|c}    a word form chosen by the number in argument 2, by the language's own rule:
//                  English  one|other              ({2|record|records})
//                  Russian  one|few|many           ({2|запись|записи|записей})
//                  Tatar    the ordinal ending, нче|нчы, by the vowel of the number's last word
//                           ("7нче", "6нчы", "40нчы"); or, given four forms, the possessive ending
//                           е|ы|се|сы, by that vowel and by whether the word ends in one ("3е",
//                           "2се", "6сы", "10ы"); nouns after a numeral stay singular in Tatar.
// A new command adds its messages to the enum and to the catalogue; the catalogue's tests check that
// every message is there once, in all three languages, with the same arguments in each.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace teacher {

enum class Language { Tatar, Russian, English };

enum class MessageId {
    // the command line
    GeneralHelp,
    ResultsSummaryLine,
    ResultsHelp,
    UnknownCommand,
    UnknownOption,
    OptionNeedsValue,
    ExtraArgument,
    UnexpectedFailure,
    OutOfMemory,
    // reading the log
    LogMissing,
    LogIsFolder,
    LogNotFile,
    LogNoPermission,
    LogUnreadable,
    LogTooLarge,
    LogBusy,
    LogWaitingForLock,
    LogWaitingHeldOpen,
    LogBinary,
    LogNotALog,
    LogChangedWhileRead,
    LogLettersLost,
    // the table file
    OutputBadExtension,
    OutputIsLog,
    OutputIsFolder,
    OutputCannotWrite,
    OutputWritten,
    // lines of the log that are not part of a whole record
    AtLine,
    AtLines,
    RecordCutShort,
    RecordBadLine,
    RecordBadValue,
    LinePupil,
    LineMark,
    LineErrors,
    LineRight,
    StrayLine,
    StrayLines,
    BlankLine,
    BlankLines,
    ProblemsMore,
    ProblemsAdvice,
    // the summary and the tables
    SummaryCounts,
    SummaryEmpty,
    SummaryNoWholeRecord,
    TestHeading,
    NoTitle,
    DecimalSeparator,
    ColumnTest,
    ColumnPupil,
    ColumnClass,
    ColumnMark,
    ColumnErrors,
    ColumnRight,
    ColumnLine,
    ColumnTaken,
    ColumnMean,
    SheetRecords,
    SheetSummary,
    ChartTitle,
    ChartAxisTaken,
    // the commands check and convert
    CheckSummaryLine,
    CheckHelp,
    ConvertSummaryLine,
    ConvertHelp,
    OneBankOnly,
    ConvertNeedsTwoFiles,
    // reading a bank or a file to convert
    BankMissing,
    FileMissing,
    FileIsFolder,
    FileNotFile,
    FileNoPermission,
    FileUnreadable,
    FileTooLarge,
    FileBusy,
    // check: how the bank was saved
    EncodingUtf8Bom,
    EncodingUtf8,
    EncodingCodepage,
    EncodingAscii,
    EncodingUtf16Le,
    EncodingUtf16Be,
    LooksLikeUtf16,
    LooksLikeForeign,
    LettersLost,
    MostlyUtf8,
    Utf8WithSignNoBankHolds,
    LooksLikeDocument,
    NotText,
    // check: the header
    AtColumn,
    FileEmpty,
    HeaderCutShort,
    TitleEmpty,
    TitleCut,
    LineTotal,
    LineToAsk,
    NumberMissing,
    NumberRounded,
    NumberOutOfRange,
    TotalBelowOne,
    ToAskBelowOne,
    MoreToAskThanTotal,
    QuestionsInFile,
    NoQuestionsInFile,
    // check: the questions
    RecordMissing,
    NoRecordAtAll,
    QuestionCutShort,
    FieldQuestion2,
    FieldAnswer,
    FieldCorrect,
    LineTooLong,
    QuestionCut,
    QuestionEmpty,
    AnswerCut,
    AnswerEmpty,
    CorrectNotNumber,
    CorrectOutOfRange,
    CorrectTooLarge,
    DuplicateQuestion,
    LinesNeverRead,
    LinesNeverReadQuestions,
    LinesNeverReadToEnd,
    ShiftBlankLine,
    ShiftBlankLines,
    ShiftEmptyLine,
    ShiftExtraLines,
    ShiftMissingLines,
    ShiftExtraLinesIn,
    ShiftMissingLinesIn,
    ShiftedQuestion,
    ShiftedQuestions,
    ShiftedBack,
    TabShown,
    ControlShown,
    // check: letters the code page lacks
    ReplacedCapital,
    ReplacedLookAlike,
    ReplacedPlain,
    ReplacedUnknown,
    ReplacedMalformed,
    ReplacedSpace,
    ReplacedInvisible,
    NameTab,
    NameNoBreakSpace,
    NameWideSpace,
    NameZeroWidth,
    NameDirectionMark,
    NameSoftHyphen,
    NameLineSeparator,
    NameControl,
    // check: what changes without hindering pupils, once for each kind
    NoticesHeading,
    NoticePlain,
    NoticeSpace,
    NoticeCapitals,
    NoticeLookAlike,
    NoticeAtLine,
    NoticeAtLines,
    NoticeAtLinesMore,
    // check: the verdict
    NothingToFix,
    VerdictRuns,
    VerdictRunsWithProblems,
    VerdictDataerror,
    VerdictStops,
    // convert
    ConvertedToUtf8,
    ConvertedLogToUtf8,
    ConvertedToCodepage,
    ConvertedReplaced,
    ConvertAsciiOnly,
    ConvertSameFile,
    ConvertOutputIsFolder,
    ConvertCannotWrite,
    ConvertForeign,
    ConvertMostlyUtf8,
    ConvertNotText,
    // the chart picture
    ChartNoResults,
    ChartFirstTests,
    // serve
    ServeSummaryLine,
    ServeHelp,
    ServeNeedsValue,
    ServeBadPort,
    ServeExtraFolder,
    ServeNoFolder,
    ServeNoBank,
    ServeBankRefused,
    ServeBankUnreadable,
    ServeNoFont,
    ServeNoPage,
    ServeJournalHeld,
    ServeJournalFailed,
    ServeSettled,
    ServeCannotListen,
    ServeReceiving,
    ServeOpenAddress,
    ServeEveryNetwork,
    ServeNoNetwork,
    ServeOnlyHere,
    ServeHowToEnd,
    ServeRecordWritten,
    ServeRecordOfAnotherTest,
    ServeLogBusy,
    ServeLogFailed,
    ServeEnded,  // the last: a message added at the end moves kMessageCount below with it
};
inline constexpr std::size_t kMessageCount = static_cast<std::size_t>(MessageId::ServeEnded) + 1;

struct CatalogueEntry {
    MessageId id;
    std::string_view tatar;
    std::string_view russian;
    std::string_view english;
};

// Every message, in the order of MessageId.
std::span<const CatalogueEntry> catalogue();

// Which of a language's word forms a number takes ({N|...} above): an index from 0.
std::size_t numberForm(Language language, long long number);

// The text of a message in one language with its placeholders filled in.
std::string formatMessage(std::string_view text, Language language, std::initializer_list<std::string_view> args);

// The messages in the language the tool speaks.
class Messages {
public:
    explicit Messages(Language language) : language_(language) {}
    [[nodiscard]] Language language() const { return language_; }
    [[nodiscard]] std::string operator()(MessageId id, std::initializer_list<std::string_view> args = {}) const;

private:
    Language language_;
};

}  // namespace teacher
