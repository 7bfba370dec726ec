// Runs fylo-cli as a process, as a shell would, in a temporary folder of catalogs that each test
// writes byte for byte; its exit status, standard output and standard error come back. Standard
// input may be given, standard output may be a terminal.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace fylo::testing {

struct CliResult {
    int status = -1;  // the exit status, or -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// How a run differs from a plain one with an empty standard input and files for its output.
struct RunOptions {
    std::string input;                 // what standard input reads
    bool terminal = false;             // standard output is a terminal (a raw pseudo-terminal)
    bool withoutReadOverride = false;  // no right to read past permissions, even as root
};

class CliTest : public ::testing::Test {
protected:
    CliTest() {
        char name[] = "/tmp/fylo-cli-test.XXXXXX";
        dir_ = ::mkdtemp(name);
    }
    ~CliTest() override {
        std::error_code ec;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir_, ec);
    }

    // A path in the test's folder.
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Lines joined with CR LF after each, as the program writes them.
    static std::string Lines(const std::vector<std::string>& lines) {
        std::string s;
        for (const std::string& l : lines) s += l + "\r\n";
        return s;
    }

    // Runs fylo-cli with the arguments in the test's folder.
    CliResult Run(const std::vector<std::string>& args) const { return Run(args, RunOptions{}); }
    CliResult Run(const std::vector<std::string>& args, const RunOptions& options) const {
        const std::string inPath = Path(".stdin"), outPath = Path(".stdout"), errPath = Path(".stderr");
        Write(inPath, options.input);
        std::vector<std::string> all{FYLO_CLI_PROGRAM};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);

        CliResult result;
        int master = -1, slave = -1;
        if (options.terminal) {
            master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
            if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
                (slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY)) < 0) {
                ADD_FAILURE() << "no pseudo-terminal";
                return result;
            }
            termios raw{};
            ::tcgetattr(slave, &raw);
            ::cfmakeraw(&raw);
            ::tcsetattr(slave, TCSANOW, &raw);
            ::fcntl(master, F_SETFL, O_NONBLOCK);
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Only calls that are safe between fork and exec.
            const int in = ::open(inPath.c_str(), O_RDONLY);
            const int out = slave >= 0 ? slave : ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
                ::chdir(dir_.c_str()) != 0)
                ::_exit(127);
            if (options.withoutReadOverride &&
                (::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
                 ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0) &&
                ::geteuid() == 0)
                ::_exit(126);
            ::execve(FYLO_CLI_PROGRAM, argv.data(), environ);
            ::_exit(127);
        }
        if (pid < 0) {
            ADD_FAILURE() << "cannot start " << FYLO_CLI_PROGRAM;
            return result;
        }
        int wstatus = 0;
        for (;;) {
            if (master >= 0) {
                pollfd wait{master, POLLIN, 0};
                ::poll(&wait, 1, 20);
                char buf[4096];
                for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) result.out.append(buf, std::size_t(n));
            }
            const pid_t done = ::waitpid(pid, &wstatus, master >= 0 ? WNOHANG : 0);
            if (done == pid) break;
        }
        if (master >= 0) {
            char buf[4096];
            for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) result.out.append(buf, std::size_t(n));
            ::close(slave);
            ::close(master);
        } else {
            result.out = Read(outPath);
        }
        result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        result.err = Read(errPath);
        return result;
    }

private:
    std::string dir_;
};

// The lines of a text, without their line ends.
inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return lines;
}

}  // namespace fylo::testing
