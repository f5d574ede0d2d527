// Exit code 0 is the one success.
#include "components/brocade/flash_result.h"

#include "base/shell.h"
#include "framework/status.h"

namespace BrocadeComp {

FlashResult FlashResultOf(int wait_status) {
  // A status of -1 (no child) reads as 255 and a signal as 128 + its
  // number: neither can pass for 0.
  int code = ExitCodeOf(wait_status);
  return {code, code == 0 ? kStatusDone : kStatusFailed};
}

}  // namespace BrocadeComp
