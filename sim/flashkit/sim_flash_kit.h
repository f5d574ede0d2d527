// Test helper: puts the simulated elxflash kit into a simulated server.
// The zip goes into the package directory (built fresh by make_kit.sh) and
// the scenario, which describes the server's adapters and the update's exit
// code, into /etc/elxflash-sim/scenario (format in sim/flashkit/README.md).
// The including test defines FC_SOURCE_DIR, the repository root.
#ifndef SIM_FLASHKIT_SIM_FLASH_KIT_H_
#define SIM_FLASHKIT_SIM_FLASH_KIT_H_

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "sim/sim_server.h"

#ifndef FC_SOURCE_DIR
#error "FC_SOURCE_DIR must name the repository root"
#endif

inline const char kKitZip[] = "elxflashStandalone-linux-sim.zip";
inline const char kKitDir[] = "elxflashStandalone-linux-sim";
inline const char kKitScenario[] = "/etc/elxflash-sim/scenario";
// The file in the package directory where the kit records its update calls.
inline const char kKitCalls[] = "elxflash.calls";

inline void PutFlashKit(SimServer& server, const std::string& scenario) {
  std::string command = std::string("bash '") + FC_SOURCE_DIR + "/sim/flashkit/make_kit.sh' '" +
                        server.WorkDir() + "'";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot build the kit");
  server.PutFile(kKitScenario, scenario);
}

#endif  // SIM_FLASHKIT_SIM_FLASH_KIT_H_
