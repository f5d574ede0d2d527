// The kit script's exit code turned into the component's result: the
// messages to write and the value that becomes the process exit status.
// Tests: tests/components/emulex/flash_outcome_test.cc,
// tests/e2e/emulex_flash_test.cc.
#ifndef COMPONENTS_EMULEX_FLASH_OUTCOME_H_
#define COMPONENTS_EMULEX_FLASH_OUTCOME_H_

#include <string>
#include <vector>

namespace EmulexComp {

// Host name of the server maker's support site, named at the end of the
// notice about adapters the kit skips.
extern const char kSupportHost[];

struct FlashOutcome {
  std::vector<std::string> messages;  // in order, each with its line end
  int result;                         // 1 done, 3 nothing done, 7 failed, or the code itself
};

FlashOutcome InterpretExitCode(int code);

}  // namespace EmulexComp

#endif  // COMPONENTS_EMULEX_FLASH_OUTCOME_H_
