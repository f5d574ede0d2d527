// Shared pieces of the end-to-end tests of the default executable: the
// executables under test, and the texts every run prints (e2e_texts.h).
#ifndef TESTS_E2E_E2E_H_
#define TESTS_E2E_E2E_H_

#include <string>

#include "sim/sim_server.h"
#include "tests/e2e/e2e_texts.h"

// The shipped executable and the test-only scenario component.
inline std::string BootFw() { return FC_BOOTFW_EXE; }
inline std::string ScenarioExe() { return FC_SCENARIO_EXE; }

#endif  // TESTS_E2E_E2E_H_
