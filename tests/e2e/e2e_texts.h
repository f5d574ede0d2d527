// Texts every end-to-end run prints and the test's own small helpers,
// shared by the end-to-end tests of all three executables. The expected
// text is split with the test's own splitter, never with the code under
// test.
#ifndef TESTS_E2E_E2E_TEXTS_H_
#define TESTS_E2E_E2E_TEXTS_H_

#include <sys/stat.h>

#include <string>
#include <vector>

inline const std::string kSeparator =
    "---------------------------------------------------\n";
inline const std::string kLoaded =
    kSeparator + "Loading references...done.\nPerforming discovery...\n";

inline const std::string kUsage =
    "RQXXXXXX.pkrun [options]\n"
    "    options\n"
    "    --------------------------\n"
    "    /f = Force the installation\n"
    "    /s = Execute silently\n"
    "    /d [path] = Perform self-discovery and output to [path]\n";

// A small valid catalogue with one device.
inline const std::string kSmallCatalogue =
    "<?xml version=\"1.0\"?>\n"
    "<corvam_fchba_reference>\n"
    "  <devices>\n"
    "    <device><type value=\"FC HBA\"/><device_id value=\"10df.f100.10df.f100\"/>"
    "<model value=\"LPe12002\"/><firmware value=\"2.01a12\"/><bios value=\"5.12a2\"/>"
    "<duration value=\"120\"/></device>\n"
    "  </devices>\n"
    "</corvam_fchba_reference>\n";

// Pieces between "\n"; a last piece without one counts.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

// Permission bits of a host file, 0 when it is missing.
inline mode_t FileMode(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

#endif  // TESTS_E2E_E2E_TEXTS_H_
