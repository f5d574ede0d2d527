// Shell commands: capturing a command's standard output, running one whose
// result is seen only through its effects, and reading a wait status. Both
// start their child through the runner of process.h.
// Tests: tests/base/shell_test.cc.
#ifndef BASE_SHELL_H_
#define BASE_SHELL_H_

#include <cstddef>
#include <string>

// The most of a command's output RunCommand keeps: 64 MiB.
constexpr size_t kCommandOutputLimit = size_t{64} << 20;

// Everything the command wrote to its standard output, through the shell,
// up to kCommandOutputLimit bytes; a command writing more has its pipe
// closed there (it ends on a broken pipe) and is awaited. "ERROR" when the
// command could not be started.
std::string RunCommand(const std::string& command);

// text as one shell word: inside single quotes, each quote written as '\''.
std::string ShellQuote(const std::string& text);

// Runs a shell command whose outcome is judged by its effects alone (a
// later step checks them); the wait status is deliberately ignored.
void RunUnchecked(const std::string& command);

// The exit code of a wait status as `system` returns it: bits 8 to 15.
// A child ended by a signal reads as 128 + the signal number, as the shell
// reports it, so a killed tool never passes for a successful one.
int ExitCodeOf(int wait_status);

#endif  // BASE_SHELL_H_
