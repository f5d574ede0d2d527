// Test helpers for the simulated vendor library: the scenario it serves,
// written as the text of its scenario file, and where its built variants
// are. Tests: tests/inventory/*.
#ifndef SIM_HBALIB_SIM_HBA_SCENARIO_H_
#define SIM_HBALIB_SIM_HBA_SCENARIO_H_

#include <cstdint>
#include <string>
#include <vector>

// Where the simulated library reads its scenario.
constexpr const char* kSimHbaScenarioPath = "/etc/fcsimhba.conf";

// Built variants of the simulated library (host paths).
enum class SimHbaVariant {
  kFull,              // HBA_RegisterLibrary and every MOXFC_ entry point
  kNoRegister,        // MOXFC_ entry points only
  kNoExtension,       // HBA_RegisterLibrary only
  kNoAttributes2,     // everything but MOXFC_GetAdapterAttributes2
};
std::string SimHbaLibraryFile(SimHbaVariant variant = SimHbaVariant::kFull);

struct SimHbaPort {
  std::string wwn = "1000000000000000";  // 16 hex digits
  uint32_t fcId = 0;
  uint32_t type = 5;
  uint32_t state = 2;
  uint32_t speed = 0x10;
  uint32_t supportedSpeed = 0x1a;
  uint32_t maxFrameSize = 2048;
  std::string fabric = "0000000000000000";
  std::string symbolicName = "port";
  std::string osDeviceName = "/dev/fc0";
  std::vector<int64_t> statistics;  // up to 15 counters, the rest 0
  std::vector<std::string> failures;  // "attributes", "statistics"
};

struct SimHbaAdapter {
  std::string name;
  std::string nodeWwn = "2000000000000000";
  std::string moxWwn;  // node WWN the extension reports; empty: nodeWwn
  // Attribute texts by standard field name (Manufacturer, Model, ...).
  std::vector<std::pair<std::string, std::string>> texts;
  uint32_t vendorSpecificId = 0;
  int numberOfPorts = -1;  // -1: the number of ports below
  uint32_t pciSubsystemIds = 0;
  unsigned pciBus = 0, pciFunction = 0, pciDomain = 0;
  std::vector<SimHbaPort> ports;
  std::vector<std::string> failures;  // "open", "attributes"
};

struct SimHbaLibrary {
  std::string path;  // the path it is loaded from
  // "register", "version", "load", "moxload", "moxname", "moxopen", "moxattr"
  std::vector<std::string> failures;
  std::vector<SimHbaAdapter> adapters;
};

// The scenario file text; journal, when given, is the file to which every
// copy of the library appends one line per call.
std::string SimHbaScenarioText(const std::vector<SimHbaLibrary>& libraries,
                               const std::string& journal = std::string());

#endif  // SIM_HBALIB_SIM_HBA_SCENARIO_H_
