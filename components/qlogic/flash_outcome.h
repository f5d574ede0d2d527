// The update call of qlafwupdate and its outcome: the command line for the
// run's options, and the wait status turned into the component's result.
// Tests: tests/components/qlogic/flash_outcome_test.cc,
// tests/e2e/qlogic/qlogic_flash_test.cc.
#ifndef COMPONENTS_QLOGIC_FLASH_OUTCOME_H_
#define COMPONENTS_QLOGIC_FLASH_OUTCOME_H_

#include <string>

namespace QLogicComp {

// "./qlafwupdate", then " /s" when silent, then " /f" when forced.
std::string UpdateCommand(bool silent, bool force);

// The result for a tool's exit code: 0, 201 and 255 done (1); 1 nothing
// done (3); 2 to 10, 14, 16 and 17 failed (7); any other code itself.
int ResultForExitCode(int code);

// The result for the wait status `system` returned: 7 when the tool could
// not be started (-1), else ResultForExitCode of its exit code (a tool
// ended by a signal reads as 128 + the signal number).
int ResultForWaitStatus(int wait_status);

}  // namespace QLogicComp

#endif  // COMPONENTS_QLOGIC_FLASH_OUTCOME_H_
