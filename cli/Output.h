// What the commands write: a buffered standard output, messages on standard error in the form
// "fylo-cli: SUBJECT: REASON", and the error that ends a command with its exit status.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace fylo::cli {

inline constexpr const char* ProgramName = "fylo-cli";

// Exit statuses: 1 when nothing matched, an input was refused or a check found something;
// 2 for a wrong command line and for a file that could not be read or written.
enum ExitStatus : int { ExitOk = 0, ExitNo = 1, ExitFailure = 2 };

// Ends a command: the message goes to standard error, the status is the program's.
class CliError : public std::runtime_error {
public:
    CliError(int status, std::string subject, const std::string& reason)
        : std::runtime_error(reason), status_(status), subject_(std::move(subject)) {}
    int Status() const { return status_; }
    const std::string& Subject() const { return subject_; }

private:
    int status_;
    std::string subject_;
};

// Standard output through one large buffer. A failed write throws CliError; a reader that went
// away (a closed pipe) ends the output quietly.
class Output {
public:
    explicit Output(int fd = 1) : fd_(fd) { buf_.reserve(Capacity); }
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Append to the buffer, then call Written() now and then.
    std::string& Buffer() { return buf_; }
    void Written() {
        if (buf_.size() >= Capacity) Flush();
    }
    void Write(std::string_view text) {
        buf_.append(text);
        Written();
    }
    void Flush();
    bool Closed() const { return closed_; }
    // True when the output goes to a terminal, which must not get control characters.
    bool ToTerminal() const;

private:
    static constexpr std::size_t Capacity = std::size_t(1) << 20;
    int fd_;
    std::string buf_;
    bool closed_ = false;
};

// Writes "fylo-cli: SUBJECT: REASON" (or "fylo-cli: REASON" without a subject) and a line end to
// standard error. The subject is a file name or a command; control characters in it are shown
// as '?', and the line breaks of a message from the catalog rules become blanks.
void PrintError(const std::string& subject, const std::string& reason);
// Any other line on standard error, as it stands.
void PrintToStderr(std::string_view text);
bool StderrIsTerminal();

}  // namespace fylo::cli
