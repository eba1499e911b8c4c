// hold-file PATH lock|unshared EVENTS: holds a file for a test, as another program on a school PC
// would, until the test lets it go (lock_holder_win32.cpp).
//   lock      opens it with every kind of sharing and takes the program's exclusive lock over all of it;
//   unshared  opens it for reading and writing, letting others read it but not write it, as a
//             spreadsheet that shows the file does.
// It sets the event EVENTS-held once it holds the file, and lets go when EVENTS-release is set.
#include <windows.h>
#include <shellapi.h>

#include <string>

int main() {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (args == nullptr || count != 4) return 2;
    const std::wstring path = args[1], how = args[2], events = args[3];
    const bool lock = how == L"lock";
    if (!lock && how != L"unshared") return 2;

    const HANDLE held = OpenEventW(EVENT_MODIFY_STATE, FALSE, (events + L"-held").c_str());
    const HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, (events + L"-release").c_str());
    if (held == nullptr || release == nullptr) return 3;

    const DWORD sharing = lock ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE : FILE_SHARE_READ;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, sharing, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 4;
    OVERLAPPED whole{};
    if (lock && !LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) return 5;

    SetEvent(held);
    WaitForSingleObject(release, INFINITE);
    CloseHandle(file);  // and with it the lock
    return 0;
}
