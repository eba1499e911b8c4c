// Running a program on Windows: CreateProcessW with a command line quoted as the C runtime reads it
// back, and the output handles redirected to files.
#include "tests/support/run_program.h"

#include <windows.h>

#include <stdexcept>

#include "tests/support/temp_dir.h"

namespace testing_support {

namespace {

// Starts a program from UTF-8 arguments and collects what it printed. The arguments are widened to
// UTF-16 through a path, whatever the process's code page, then quoted and joined by spaces into
// one command line. The child inherits three handles, NUL for input and two scratch files for
// output, and the files are read only after it has ended.
std::wstring wideOf(const std::string& utf8) {
    const auto path = std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
    return path.wstring();
}

// One argument as CommandLineToArgvW and the C runtime split it back: in quotes, a quote escaped with
// a backslash, and backslashes doubled only where a quote follows them.
std::wstring quoted(const std::wstring& arg) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows their meaning: before a quote,
        // one becomes 2 * 1 + 1 = 3, the last escaping the quote; before a letter, one stays one.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

// The caller owns the handle and must close it; a failed open throws.
HANDLE inheritable(const std::filesystem::path& path, DWORD access, DWORD creation) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, creation,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path.string());
    return file;
}

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                      const std::filesystem::path& scratch) {
    std::wstring commandLine;
    for (const std::string& arg : argv) commandLine += (commandLine.empty() ? L"" : L" ") + quoted(wideOf(arg));
    const std::wstring program = std::filesystem::path(wideOf(argv.at(0))).make_preferred().wstring();
    const std::filesystem::path out = scratch / "out.txt";
    const std::filesystem::path err = scratch / "err.txt";

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritable("NUL", GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = inheritable(out, GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = inheritable(err, GENERIC_WRITE, CREATE_ALWAYS);
    PROCESS_INFORMATION process{};
    const std::wstring dir = directory.wstring();
    // CreateProcessW may write into the command line, hence data() of a string that is not const.
    // TRUE lets the child inherit the handles.
    const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        dir.c_str(), &startup, &process);
    CloseHandle(startup.hStdInput);
    CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);
    if (!started) throw std::runtime_error("cannot start " + argv.at(0) + " (error " + std::to_string(GetLastError()) + ")");
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ProgramRun run;
    // A crash code such as 0xC0000005 comes out as a negative status.
    run.status = static_cast<int>(code);
    run.out = printedText(TempDir::readFile(out));
    run.err = printedText(TempDir::readFile(err));
    return run;
}

}  // namespace testing_support
