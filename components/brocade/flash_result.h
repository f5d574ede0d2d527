// The update tool's wait status turned into the exit code the component
// writes and the result that becomes the process exit status.
// Tests: tests/components/brocade/flash_result_test.cc,
// tests/e2e/brocade/brocade_flash_test.cc.
#ifndef COMPONENTS_BROCADE_FLASH_RESULT_H_
#define COMPONENTS_BROCADE_FLASH_RESULT_H_

namespace BrocadeComp {

struct FlashResult {
  int exit_code;  // bits 8 to 15; 255 when no shell started; 128 + n for signal n
  int result;     // 1 done (reboot needed), 7 failed
};

// Only a tool that ran and exited with 0 counts as done.
FlashResult FlashResultOf(int wait_status);

}  // namespace BrocadeComp

#endif  // COMPONENTS_BROCADE_FLASH_RESULT_H_
