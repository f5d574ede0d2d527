// The update command and the tool's exit-code table.
#include "components/qlogic/flash_outcome.h"

#include "base/shell.h"
#include "framework/status.h"

namespace QLogicComp {

std::string UpdateCommand(bool silent, bool force) {
  std::string command = "./qlafwupdate";
  if (silent) command += " /s";
  if (force) command += " /f";
  return command;
}

int ResultForExitCode(int code) {
  switch (code) {
    case 0: case 201: case 255: return kStatusDone;
    case 1: return kStatusNothingDone;
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10:
    case 14: case 16: case 17:
      return kStatusFailed;
    default: return code;
  }
}

int ResultForWaitStatus(int wait_status) {
  // No child process means no update: its -1 would otherwise read as the
  // tool's success code 255.
  if (wait_status == -1) return kStatusFailed;
  return ResultForExitCode(ExitCodeOf(wait_status));
}

}  // namespace QLogicComp
