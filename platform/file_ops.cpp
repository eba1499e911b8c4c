// The file operations over the current machine's file channel. A file that cannot be used ends the
// program with the fatal-error stop, which tells the pupil in Tatar what failed.
#include "platform/os/appendprobe.h"
#include "platform/machine.h"
#include "platform/screen_messages.h"

namespace platform {

namespace {

template <typename Operation>
auto onChannel(Operation operation) {
    try {
        return operation(machine().files);
    } catch (const FileError& error) {
        fatalStop(fatalText(error.failure()));
    }
}

}  // namespace

void Openread(std::string_view name) {
    onChannel([&](FileChannel& files) { files.openRead(name); });
}

void Openappend(std::string_view name) {
    onChannel([&](FileChannel& files) { files.openAppend(name); });
}

void Openrecords(std::string_view name, int recordLength) {
    onChannel([&](FileChannel& files) { files.openRecords(name, recordLength); });
}

std::string Readline() {
    return onChannel([](FileChannel& files) { return files.readLine(); });
}

bool Atend() {
    return onChannel([](FileChannel& files) { return files.atEnd(); });
}

void Writeline(std::string_view text) {
    onChannel([&](FileChannel& files) { files.writeLine(text); });
}

std::string Readrecord(std::int64_t n) {
    return onChannel([n](FileChannel& files) { return files.readRecord(n); });
}

std::int64_t Filelength() {
    return onChannel([](FileChannel& files) { return files.length(); });
}

// Closing the results log writes its record; a failed write is the fatal stop like any other.
void Closefile() {
    onChannel([](FileChannel& files) { files.close(); });
    machine().recordOwner.clear();
}

std::optional<FileFailure> Tryappend(std::string_view name) {
    const FileChannel& files = machine().files;
    const std::filesystem::path path = files.resolve(name);
    std::error_code error{fileRefusal != nullptr ? fileRefusal(path, FileStep::OpenToWrite) : 0, std::generic_category()};
    if (!error) error = probeAppend(path);
    if (!error) return std::nullopt;
    return FileFailure{FileAction::Open, std::string(name), error};
}

void nameRecord(std::string_view whose) { machine().recordOwner = whose; }

}  // namespace platform
