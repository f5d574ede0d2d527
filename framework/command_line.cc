// The command line and the usage text.
#include <cstring>
#include <iostream>

#include "framework/base_component.h"
#include "framework/options.h"

void PrintUsage() {
  std::cout << "RQXXXXXX.pkrun [options]" << std::endl;
  std::cout << "    options" << std::endl;
  std::cout << "    --------------------------" << std::endl;
  std::cout << "    /f = Force the installation" << std::endl;
  std::cout << "    /s = Execute silently" << std::endl;
  std::cout << "    /d [path] = Perform self-discovery and output to [path]" << std::endl;
}

namespace {
bool IsOneOf(const char* arg, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (std::strcmp(arg, w) == 0) return true;
  return false;
}
}  // namespace

RunOptions ParseOptions(int argc, const char* const* argv) {
  RunOptions options;
  // With argv {"prog", "/d", "/s"}, the path word "/s" both becomes outputPath and, on the next
  // pass, turns on silent mode.
  for (int i = 0; i < argc; ++i) {
    const char* arg = argv[i];
    if (IsOneOf(arg, {"/s", "-s"})) {
      options.silent = true;
    } else if (IsOneOf(arg, {"/f", "-f", "/e", "-e", "/g", "-g"})) {
      options.force = true;
    } else if (IsOneOf(arg, {"/h", "-h"})) {
      options.outcome = RunOptions::kHelp;
      return options;
    } else if (IsOneOf(arg, {"/d", "-d"})) {
      options.discovery = true;
      // Trace of {"prog", "/s", "/d"}: silent is set, then "/d" at i = 2 has i + 1 = 3 >= argc, so
      // the options come back rejected with silent and discovery still true.
      if (i + 1 >= argc) {
        options.outcome = RunOptions::kRejected;
        return options;
      }
      options.outputPath = argv[i + 1];
    }
  }
  return options;
}

// 1 go on, 2 help printed, 0 command line rejected (usage printed).
int CBaseCmp::ParseCommandLine(int argc, char** argv) {
  RunOptions options = ParseOptions(argc, argv);
  m_silent = options.silent;
  m_discovery = options.discovery;
  m_force = options.force;
  m_outputPath = options.outputPath;
  // Silence reaches the log before the switch, but PrintUsage writes straight to standard output,
  // so usage text still shows in silent mode.
  if (m_silent) m_log.SetSilent(true);
  switch (options.outcome) {
    case RunOptions::kHelp: PrintUsage(); return 2;
    case RunOptions::kRejected: PrintUsage(); return 0;
    case RunOptions::kGo: break;
  }
  return 1;
}

int RunComponent(CBaseCmp& component, int argc, char** argv) {
  int r = component.ParseCommandLine(argc, argv);
  // A rejected line prints the usage and then this error line and ends with kStatusFailed; help
  // ends with kStatusNothingDone, and neither runs the component.
  if (r == 0) {
    std::cout << "ERROR! : Failed to parse command line" << std::endl;
    return kStatusFailed;
  }
  if (r == 2) return kStatusNothingDone;
  return component.Run();
}
