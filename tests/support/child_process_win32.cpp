// Starting, waiting for and stopping the programs a test runs, on Windows: CreateProcessW with a
// command line quoted as the C runtime splits it back, the output handles going to files, and every
// program in a job that ends with the test, however the test ends.
#include "tests/support/child_process.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <map>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/paths.h"

namespace testing_support {

namespace {

std::wstring wideOf(const std::string& utf8) { return platform::pathFromUtf8(utf8).wstring(); }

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
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

std::filesystem::path freshLogFile(const char* what) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = base / (std::string("belemchek-") + what + "-" + std::to_string(random() % 1'000'000'000));
        const HANDLE file = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return candidate;
        }
    }
    throw std::runtime_error("cannot make a log file");
}

HANDLE inheritable(const std::filesystem::path& path, DWORD access, DWORD creation) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                                    creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + platform::utf8Of(path));
    return file;
}

// Names of the environment are the same in any case on Windows.
struct CaseBlind {
    bool operator()(const std::wstring& a, const std::wstring& b) const {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            const auto x = std::towupper(a[i]), y = std::towupper(b[i]);
            if (x != y) return x < y;
        }
        return a.size() < b.size();
    }
};

// The test's own environment with the options' changes, as the block CreateProcessW takes.
std::wstring environmentFor(const ProcessOptions& options) {
    std::map<std::wstring, std::wstring, CaseBlind> merged;
    if (wchar_t* block = GetEnvironmentStringsW()) {
        for (const wchar_t* entry = block; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
            const std::wstring text = entry;
            // Entries such as "=C:=C:\dir" name a drive's folder; their name starts with the '='.
            const auto eq = text.find(L'=', 1);
            if (eq != std::wstring::npos) merged[text.substr(0, eq)] = text.substr(eq + 1);
        }
        FreeEnvironmentStringsW(block);
    }
    for (const auto& [name, value] : options.environment) merged[wideOf(name)] = wideOf(value);
    for (const auto& name : options.unset) merged.erase(wideOf(name));
    std::wstring block;
    for (const auto& [name, value] : merged) block += name + L"=" + value + L'\0';
    return block + L'\0';
}

// A job whose programs end when the test does: the job's last handle is the test's own.
HANDLE jobOfTheTest() {
    static const HANDLE job = [] {
        const HANDLE made = CreateJobObjectW(nullptr, nullptr);
        if (made != nullptr) {
            JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
            limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
            SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        }
        return made;
    }();
    return job;
}

HANDLE processOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ProcessOptions& options)
    : outputFile_(freshLogFile("out")), errorFile_(freshLogFile("err")) {
    std::wstring commandLine;
    for (const std::string& arg : argv) commandLine += (commandLine.empty() ? L"" : L" ") + quoted(wideOf(arg));
    // A program named with a folder part is started from there as it is; a bare name is looked for
    // as the system looks for commands.
    const std::string& name = argv.at(0);
    const bool hasFolder = name.find_first_of("/\\") != std::string::npos;
    const std::wstring program = platform::pathFromUtf8(name).make_preferred().wstring();
    const std::wstring directory = std::filesystem::absolute(options.directory).wstring();
    std::wstring environment = environmentFor(options);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritable("NUL", GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = inheritable(outputFile_, GENERIC_WRITE, TRUNCATE_EXISTING);
    startup.hStdError = inheritable(errorFile_, GENERIC_WRITE, TRUNCATE_EXISTING);
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(hasFolder ? program.c_str() : nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED, environment.data(),
                                        directory.c_str(), &startup, &process);
    const DWORD error = GetLastError();
    CloseHandle(startup.hStdInput);
    CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);
    if (!started) throw std::runtime_error("cannot start " + name + " (Windows error " + std::to_string(error) + ")");
    if (const HANDLE job = jobOfTheTest()) AssignProcessToJobObject(job, process.hProcess);
    ResumeThread(process.hThread);
    CloseHandle(process.hThread);
    process_ = reinterpret_cast<std::intptr_t>(process.hProcess);
    pid_ = static_cast<pid_t>(process.dwProcessId);
}

ChildProcess::~ChildProcess() {
    if (running()) {
        TerminateProcess(processOf(process_), 128 + 9);
        wait(5.0);
    }
    CloseHandle(processOf(process_));
    std::error_code ignored;
    std::filesystem::remove(outputFile_, ignored);
    std::filesystem::remove(errorFile_, ignored);
}

std::optional<int> ChildProcess::wait(double timeout_s) {
    if (status_) return status_;
    const auto ms = static_cast<DWORD>(std::min(timeout_s, 86400.0) * 1000);
    const DWORD waited = WaitForSingleObject(processOf(process_), ms);
    if (waited == WAIT_OBJECT_0) {
        DWORD code = 0;
        status_ = GetExitCodeProcess(processOf(process_), &code) ? static_cast<int>(code) : -1;
        FILETIME created{}, exited{}, kernel{}, user{};
        if (GetProcessTimes(processOf(process_), &created, &exited, &kernel, &user)) {
            // In units of 100 ns.
            const auto ticks = [](const FILETIME& t) {
                return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
            };
            processor_s_ = (ticks(kernel) + ticks(user)) / 1e7;
        }
    } else if (waited == WAIT_FAILED) {
        status_ = -1;
    }
    return status_;
}

bool ChildProcess::running() { return !wait(0.0).has_value(); }

void ChildProcess::signal(int signalNumber) const { TerminateProcess(processOf(process_), static_cast<UINT>(128 + signalNumber)); }

}  // namespace testing_support
