// Output to the file descriptors, without the C++ streams (a million rows go out as a few large
// writes).
#include "cli/Output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/files/fileio.h"

namespace fylo::cli {

namespace {

std::string Printable(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
        else if (static_cast<unsigned char>(c) < 32 || c == 127)
            c = '?';
    return text;
}

}  // namespace

Output::~Output() {
    try {
        Flush();
    } catch (...) {
        // Reported already by the command's own Flush; nothing more to say while unwinding.
    }
}

void Output::Flush() {
    if (closed_) {
        buf_.clear();
        return;
    }
    const bool ok = WriteAll(fd_, buf_);
    const int err = errno;
    buf_.clear();
    if (ok) return;
    closed_ = true;
    if (err == EPIPE) return;
    throw CliError(ExitFailure, "standard output", std::strerror(err));
}

bool Output::ToTerminal() const { return ::isatty(fd_) == 1; }

void PrintToStderr(std::string_view text) { (void)WriteAll(2, text); }

void PrintError(const std::string& subject, const std::string& reason) {
    std::string line = std::string(ProgramName) + ": ";
    if (!subject.empty()) line += Printable(subject) + ": ";
    line += Printable(reason);
    line += '\n';
    PrintToStderr(line);
}

bool StderrIsTerminal() { return ::isatty(2) == 1; }

}  // namespace fylo::cli
