// Shared pieces of the end-to-end tests of the shipped executable with the
// simulated elxflash kit: a catalogue, adapter lines and the texts a run
// prints around the kit.
#ifndef TESTS_E2E_EMULEX_E2E_H_
#define TESTS_E2E_EMULEX_E2E_H_

#include <sys/stat.h>

#include <string>
#include <vector>

#include "sim/flashkit/sim_flash_kit.h"
#include "tests/e2e/e2e.h"

inline const std::string kPrepared = "Preparing the Emulex Kit...done\n";
inline const std::string kFlashing = "Performing flash -- DO NOT INTERRUPT!\n";

// The flash command as the run prints it.
inline std::string FlashCommand(const char* option) {
  return std::string("./elxflashStandalone*/lx/elxflash.sh  ") + option +
         " 1>> /var/mox/Component.log 2>> /var/mox/Component.log 3>> /var/mox/Component.log";
}

// The console from "Performing flash" on: the command, the code, the
// messages and the driver's closing line.
inline std::string FlashLines(const char* option, int code, const std::string& messages,
                              int result) {
  return kFlashing + "Executing flash engine: " + FlashCommand(option) + "\n" +
         "Flash Engine exit code: " + std::to_string(code) + "\n" + messages +
         "Flash complete [" + std::to_string(result) + "]\n";
}
inline const std::string kFlashedOk =
    FlashLines("/f", 0, "All updates were successful.  Reboot needed.\n", 1);

// Three adapters; the first model name carries markup characters, the
// third has no boot BIOS.
inline const std::string kCatalogue =
    "<?xml version=\"1.0\"?>\n"
    "<corvam_fchba_reference>\n"
    "  <devices>\n"
    "    <device><type value=\"Fibre Channel HBA\"/><device_id value=\"10df.f100.10df.f100\"/>"
    "<model value=\"LPe12002 &quot;8Gb&quot; &amp; 2-port\"/><firmware value=\"2.02A12\"/>"
    "<bios value=\"5.12a2\"/><duration value=\"120\"/></device>\n"
    "    <device><type value=\"Fibre Channel HBA\"/><device_id value=\"10DF.E200.10DF.E20C\"/>"
    "<model value=\"LPe16002B\"/><firmware value=\"11.0\"/><bios value=\"11.2a4\"/>"
    "<duration value=\"180\"/></device>\n"
    "    <device><type value=\"CNA\"/><device_id value=\"10DF.0720.10DF.E2A1\"/>"
    "<model value=\"OCe14102\"/><firmware value=\"10.7.110.34\"/><bios value=\"\"/>"
    "<duration value=\"300\"/></device>\n"
    "  </devices>\n"
    "</corvam_fchba_reference>\n";

// Query lines: firmware upgrade and boot code rewrite; firmware rewrite and
// boot code upgrade; firmware rewrite only; an adapter the catalogue does
// not list.
inline const std::string kNeedsUpgrade =
    "adapter HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, Firmware=XY2.01A12, "
    "Boot Code=XY5.12a2\n";
inline const std::string kBootUpgrade =
    "adapter HBA=LPe16002B-M6, PCI ID=E200, VID=10DF, SSID=E20C, SVID=10DF, "
    "Firmware=14.0.499.25, Boot Code=UB11.2a3\\r\n";
inline const std::string kUpToDate =
    "adapter HBA=OCe14102-UM, PCI ID=720, VID=10DF, SSID=E2A1, SVID=10DF, "
    "Firmware=10.7.110.34, Boot Code=10.7.110.34\n";
inline const std::string kUnlisted =
    "adapter HBA=LPe1250-F8, PCI ID=F180, VID=10DF, SSID=F180, SVID=10DF, Firmware=XY2.01A12, "
    "Boot Code=XY5.12a2\n";

// A package with the catalogue and the kit, on a server with these
// adapters; the kit's updates exit with code.
inline void SetUpPackage(SimServer& server, const std::string& adapters, int code = 0) {
  server.PutWorkFile("reference.xml", kCatalogue);
  PutFlashKit(server, adapters + "exit " + std::to_string(code) + "\n");
}

#endif  // TESTS_E2E_EMULEX_E2E_H_
