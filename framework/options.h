// The command line as plain data: the option words of one run read into an
// options record, without touching a component.
// Tests: tests/framework/decisions_test.cc, tests/e2e/command_line_test.cc.
#ifndef FRAMEWORK_OPTIONS_H_
#define FRAMEWORK_OPTIONS_H_

#include <string>

struct RunOptions {
  enum Outcome { kGo, kHelp, kRejected };
  Outcome outcome = kGo;
  bool silent = false;     // "/s", "-s"
  bool discovery = false;  // "/d", "-d"
  bool force = false;      // "/f", "-f", "/e", "-e", "/g", "-g"
  std::string outputPath;  // the word after "/d"; the last one wins
};

// Every argument is examined, the program's name included; the path after
// "/d" is not consumed, so it is tested as an option word too. Help stops
// the reading at once, as does a "/d" without a following word (rejected);
// the flags read before then stay set. Unknown words are ignored.
RunOptions ParseOptions(int argc, const char* const* argv);

// The usage text, straight to standard output.
void PrintUsage();

#endif  // FRAMEWORK_OPTIONS_H_
