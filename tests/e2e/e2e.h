// Shared pieces of the end-to-end tests: the executables under test and
// the texts every run prints.
#ifndef TESTS_E2E_E2E_H_
#define TESTS_E2E_E2E_H_

#include <string>

#include "sim/sim_server.h"

// The shipped executable and the test-only scenario component.
inline std::string BootFw() { return FC_BOOTFW_EXE; }
inline std::string ScenarioExe() { return FC_SCENARIO_EXE; }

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

#endif  // TESTS_E2E_E2E_H_
