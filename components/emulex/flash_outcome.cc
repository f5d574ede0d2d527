// The kit's exit-code table and the wait status reading.
#include "components/emulex/flash_outcome.h"

namespace EmulexComp {

const char kSupportHost[] = "support.example.com";

namespace {

const char kSkipped[] = "  Skipped any KT770SFP or ZR2200M CNAs.\n";

std::string OfflineNotice() {
  return std::string("For KT770SFP or ZR2200M CNAs, please use the \"Firmware image for offline "
                     "update\" (OneConnect ISO) tool available on ") +
         kSupportHost + "\n";
}

// Codes 11 to 16: the kit skipped the converged adapters it cannot update.
FlashOutcome Skipped(const char* summary) {
  // Each skip code yields the summary with the skip line, then the offline notice, and result 7
  // whatever the summary says: even code 11, "All updates were successful.", counts as failed.
  return {{std::string(summary) + kSkipped, OfflineNotice()}, 7};
}

}  // namespace

FlashOutcome InterpretExitCode(int code) {
  switch (code) {
    // Only code 0 gives 1, done with a reboot needed; code 1 gives 3.
    case 0: return {{"All updates were successful.  Reboot needed.\n"}, 1};
    case 1:
      return {{"No operation performed.  No updates needed or discovery command executed.\n"}, 3};
    case 2: case 3: case 4: case 5: case 6: return {{"All updates failed.\n"}, 7};
    case 11: return Skipped("All updates were successful.");
    case 12: return Skipped("No updates needed.");
    case 13: return Skipped("All updates failed.");
    case 14: return Skipped("Some updates failed.");
    case 15: return Skipped("No supported hardware found.");
    case 16: return Skipped("No updates available.");
    // Any other code, such as 7 to 10 or 17, comes back with no message as the result itself, so
    // it becomes the exit status unchanged.
    default: return {{}, code};
  }
}

}  // namespace EmulexComp
