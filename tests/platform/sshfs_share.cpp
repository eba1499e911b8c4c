// The sshfs share: ssh-keygen makes the keys, sshd serves in the foreground as a child of the test
// (killed with it), sshfs mounts in the background and fusermount takes the mounts down.
#include "tests/platform/sshfs_share.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace testing_support {

namespace {

namespace fs = std::filesystem;

constexpr char kSshd[] = "/usr/sbin/sshd";  // sshd re-executes itself, so it must be named in full

// Walks the PATH entries by hand, cutting at each colon. The last entry has no colon behind it, so
// find gives npos and std::min turns that into the string's length. With "/usr/bin:/bin" (13
// characters) the entries are 0 to 8 and 9 to 13; start then becomes 14 and the loop ends. An
// unset PATH falls back to the two usual folders.
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        if (::access((fs::path(dirs.substr(start, end - start)) / program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

std::string fusermount() { return onPath("fusermount3") ? "fusermount3" : "fusermount"; }

// A port on 127.0.0.1 that nothing listens on now.
int freeLoopbackPort() {
    // The address keeps port 0, which makes the kernel pick an unused port at bind; getsockname
    // then reads the choice back. The socket is closed before returning, since sshd has to bind
    // the same port itself.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) throw std::runtime_error("cannot make a socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                       ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    ::close(s);
    if (!bound) throw std::runtime_error("cannot find a free port on 127.0.0.1");
    return ntohs(address.sin_port);
}

// Probes with a real connection and drops it at once. Failing to get a socket also counts as "not
// yet", so the constructor's wait loop simply tries again until its deadline.
bool accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool connected = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return connected;
}

// Turns a non-zero exit status into an exception that carries the command's own error output.
// unmountAll, which the destructor calls, uses runCommand directly instead, so a failing unmount
// does not throw from here.
void run(const std::vector<std::string>& argv, const char* what) {
    const CommandResult result = runCommand(argv);
    if (result.status != 0) {
        throw std::runtime_error(std::string(what) + " failed (status " + std::to_string(result.status) + "): " +
                                 result.errors);
    }
}

}  // namespace

std::string SshfsShare::whyNotHere() {
    if (::geteuid() != 0) return "needs root: the share's sshd logs root in with a key of its own";
    if (::access(kSshd, X_OK) != 0) return "no /usr/sbin/sshd (Debian openssh-server, from scripts/bootstrap)";
    if (!onPath("sshfs")) return "no sshfs (Debian sshfs, from scripts/bootstrap)";
    if (!onPath("ssh-keygen")) return "no ssh-keygen (Debian openssh-client)";
    if (!onPath("fusermount3") && !onPath("fusermount")) return "no fusermount (Debian fuse3)";
    // Opened rather than only looked up, because the device node can exist and still refuse to
    // open.
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) return "no usable /dev/fuse on this machine (a container without FUSE)";
    ::close(fuse);
    return {};
}

SshfsShare::SshfsShare() {
    const fs::path hostKey = temp_ / "host_key";
    const fs::path clientKey = temp_ / "client_key";
    run({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", hostKey.string()}, "ssh-keygen");
    run({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", clientKey.string()}, "ssh-keygen");
    // ssh-keygen puts the public half beside the private key under the added suffix .pub. This
    // copy makes the client key the one key that the server accepts.
    fs::copy_file(clientKey.string() + ".pub", temp_ / "authorized_keys");
    fs::create_directory(onServer());
    fs::create_directory(mount(0));
    fs::create_directory(mount(1));
    // sshd will not start without its privilege-separation folder, which a system that never ran
    // the system's own sshd may lack.
    ::mkdir("/run/sshd", 0755);

    // Chosen before the configuration is written, because the same number goes into that file, the
    // readiness probe and both sshfs commands.
    const int port = freeLoopbackPort();
    {
        // The inner block closes the stream, so the whole file is on disk before sshd reads it.
        std::ofstream config(temp_ / "sshd_config");
        config << "ListenAddress 127.0.0.1\n"
               << "Port " << port << "\n"
               << "HostKey " << hostKey.string() << "\n"
               << "AuthorizedKeysFile " << (temp_ / "authorized_keys").string() << "\n"
               << "PidFile " << (temp_ / "sshd.pid").string() << "\n"
               << "PermitRootLogin prohibit-password\n"
               << "AllowUsers root\n"
               << "PubkeyAuthentication yes\n"
               << "PasswordAuthentication no\n"
               << "KbdInteractiveAuthentication no\n"
               << "UsePAM no\n"
               << "UseDNS no\n"
               << "StrictModes no\n"  // the temporary folder is not root's home
               << "Subsystem sftp internal-sftp\n";
        if (!config) throw std::runtime_error("cannot write sshd_config");
    }
    ProcessOptions inTemp;
    inTemp.directory = temp_.path();
    // -D keeps sshd in the foreground, so the child process is the server itself and can be
    // watched and stopped. -e sends its log to standard error, which the failure message below
    // quotes.
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{kSshd, "-D", "-e", "-f", (temp_ / "sshd_config").string()}, inTemp);
    const double deadline = monotonic_s() + kPatience_s;
    while (!accepts(port)) {
        // Checked on every round, so an sshd that exits early is reported with its own message
        // instead of after the full wait.
        if (!server_->running()) throw std::runtime_error("sshd did not start: " + server_->errors());
        if (monotonic_s() > deadline) throw std::runtime_error("sshd does not answer on 127.0.0.1");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    for (int computer = 0; computer < 2; ++computer) {
        // BatchMode makes ssh fail rather than stop at a prompt. The host key is new for each
        // share, so it is neither checked nor recorded, and -F /dev/null keeps the user's own ssh
        // settings out.
        run({"sshfs", "-F", "/dev/null", "-p", std::to_string(port), "-o",
             "IdentityFile=" + clientKey.string() +
                 ",IdentitiesOnly=yes,BatchMode=yes,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,LogLevel=ERROR",
             "root@127.0.0.1:" + onServer().string(), mount(computer).string()},
            "sshfs");
        // Set only after sshfs has succeeded, so unmountAll leaves alone a mount that never came
        // up.
        mounted_[computer] = true;
    }
}

SshfsShare::~SshfsShare() {
    // The mounts go first, while the server behind them still answers.
    unmountAll();
    server_.reset();
}

fs::path SshfsShare::mount(int computer) const { return temp_ / ("computer" + std::to_string(computer + 1)); }

void SshfsShare::unmountAll() {
    for (int computer = 0; computer < 2; ++computer) {
        if (!mounted_[computer]) continue;
        // A mount still in use (a writer that did not end) is taken down lazily instead.
        if (runCommand({fusermount(), "-u", mount(computer).string()}).status != 0) {
            runCommand({fusermount(), "-u", "-z", mount(computer).string()});
        }
        // Cleared even if the lazy unmount failed too, so a second call does not try again.
        mounted_[computer] = false;
    }
}

}  // namespace testing_support
