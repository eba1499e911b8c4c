// belemchek-teacher: the teacher's command-line tool for Belemchek's files. Every failure ends with
// a message in the tool's language and exit status 2 (commands.h), never with a crash.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/arguments.h"
#include "platform/os/console_output.h"
#include "platform/os/file_size_limit.h"
#include "teacher/commands.h"
#include "teacher/language.h"
#include "teacher/system_language.h"

int main(int argc, char** argv) {
    const teacher::Messages messages(
        teacher::chooseLanguage([](const char* name) { return std::getenv(name); }, teacher::systemLanguage()));
    // A file-size limit would otherwise end the tool in the middle of writing a table, leaving its
    // temporary file behind; the failed write is told and cleaned up as any other.
    const platform::FileSizeLimitFailsWrites limitFailsWrites;
    platform::printToTheConsoleInUtf8();
    try {
        const std::vector<std::string> arguments = platform::commandLineArguments(argc, argv);
        const std::vector<std::string_view> args(arguments.begin(), arguments.end());
        const int status = teacher::runTeacher(args, {std::cout, std::cerr, messages});
        std::cout.flush();
        return status;
    } catch (const std::bad_alloc&) {
        std::cerr << messages(teacher::MessageId::UnexpectedFailure, {messages(teacher::MessageId::OutOfMemory)}) << '\n';
    } catch (const std::exception& error) {
        std::cerr << messages(teacher::MessageId::UnexpectedFailure, {error.what()}) << '\n';
    }
    return teacher::kExitFailed;
}
