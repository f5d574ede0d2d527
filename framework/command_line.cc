// The command line and the usage text.
#include <cstring>
#include <iostream>

#include "framework/base_component.h"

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

// Every argument is examined, the program's name included; the path after
// "/d" is not consumed, so it is tested as an option word too.
int CBaseCmp::ParseCommandLine(int argc, char** argv) {
  for (int i = 0; i < argc; ++i) {
    const char* arg = argv[i];
    if (IsOneOf(arg, {"/s", "-s"})) {
      m_silent = true;
      m_log.SetSilent(true);
    } else if (IsOneOf(arg, {"/f", "-f", "/e", "-e", "/g", "-g"})) {
      m_force = true;
    } else if (IsOneOf(arg, {"/h", "-h"})) {
      PrintUsage();
      return 2;
    } else if (IsOneOf(arg, {"/d", "-d"})) {
      m_discovery = true;
      if (i + 1 >= argc) {
        PrintUsage();
        return 0;
      }
      m_outputPath = argv[i + 1];
    }
  }
  return 1;
}

int RunComponent(CBaseCmp& component, int argc, char** argv) {
  int r = component.ParseCommandLine(argc, argv);
  if (r == 0) {
    std::cout << "ERROR! : Failed to parse command line" << std::endl;
    return 7;
  }
  if (r == 2) return 3;
  return component.Run();
}
