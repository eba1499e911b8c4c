// A failed file operation in English: the message of FileError, for standard error and the teachers'
// tool. The pupil's screen says the same in Tatar (platform/screen_messages.cpp).
#include <string>

#include "platform/error_words.h"
#include "platform/files.h"

namespace platform {

namespace {

// Lets a reason that has no errno number travel as an ordinary std::error_code in
// FileFailure::cause. errorWords() finds that the category is neither the generic nor the system
// one and so returns message() unchanged.
class NotAFileCategory final : public std::error_category {
public:
    [[nodiscard]] const char* name() const noexcept override { return "not a file"; }
    // The number is ignored, since this category has a single meaning.
    [[nodiscard]] std::string message(int) const override {
        return "it is not a file (a pipe or a device has its name)";
    }
};

// An std::error_code points to its category and categories compare by address, so there must be
// one object that outlives the codes made from it.
const NotAFileCategory kNotAFile;

// Each sentence starts with a line break so that it can follow the action's text directly; None
// adds nothing.
std::string whatBecameOfTheRecord(RecordFate record, const std::string& name) {
    switch (record) {
        case RecordFate::None: break;
        case RecordFate::Unchanged: return "\nThe record was not saved; " + name + " is as it was";
        case RecordFate::MadeEmpty: return "\nThe record was not saved; " + name + " was made for it and holds no part of it";
        case RecordFate::PartMayRemain: return "\nThe record was not saved; part of it may be left at the end of " + name;
        case RecordFate::TornCopiesAtEnd: return "\nThe record was not saved whole; torn copies of it are at the end of " + name;
    }
    return {};
}

std::string actionText(const FileFailure& f) {
    const std::string& name = f.fileName;
    // A cause of zero means no reason was recorded, and its own message would not describe a
    // failure, so a general reason stands in.
    const std::string why = f.cause ? errorWords(f.cause) : std::string("Input/output error");
    switch (f.action) {
        case FileAction::Open: return "Cannot open " + name + ": " + why;
        case FileAction::Find: return std::string(kFileNotFound) + "\n" + name;
        case FileAction::Read: return "Cannot read " + name + ": " + why;
        case FileAction::ReadPastEnd: return std::string(kInputPastEnd) + "\n" + name;
        case FileAction::ReadLongLine: return lineTooLongMessage(f.line, name);
        case FileAction::Measure: return "Cannot measure " + name + ": " + why;
        case FileAction::Lock: return "Cannot lock " + name + ": " + why;
        case FileAction::Write: return "Cannot write " + name + ": " + why;
        case FileAction::WriteWhole: return "Cannot write " + name + " whole: other computers wrote into it each time";
        case FileAction::Name: return "Bad file name\n" + name;
        case FileAction::RecordLength: return "Bad record length\n" + name;
        case FileAction::RecordNumber: return "Bad record number\n" + name;
        case FileAction::NoFileOpen: return "Bad file name or number\n" + f.operation + ": no file is open";
        case FileAction::WrongMode: return "Bad file mode\n" + f.operation + ": " + name;
    }
    return "Cannot use " + name;
}

}  // namespace

// The value must not be 0: such a code tests as no error, and actionText() would then say
// "Input/output error" instead of this category's message.
std::error_code notAFileError() { return {1, kNotAFile}; }

// A full disk during a write, with the record Unchanged, gives "Cannot write NAME: No space left
// on device" and, on the next line, "The record was not saved; NAME is as it was".
std::string englishText(const FileFailure& failure) {
    return actionText(failure) + whatBecameOfTheRecord(failure.record, failure.fileName);
}

}  // namespace platform
