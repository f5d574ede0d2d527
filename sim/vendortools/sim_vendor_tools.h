// Test helper: puts the simulated vendor update tools into a simulated
// server. Each tool goes into the package directory with mode 644, so it
// runs only once the component has made it executable, and its scenario
// into the server's /etc (format in sim/vendortools/README.md). Linking
// fcsim defines FC_SIM_VENDORTOOLS_DIR. Tests: tests/sim/vendor_tools_test.cc.
#ifndef SIM_VENDORTOOLS_SIM_VENDOR_TOOLS_H_
#define SIM_VENDORTOOLS_SIM_VENDOR_TOOLS_H_

#include <stdexcept>
#include <string>

#include "sim/sim_server.h"

#ifndef FC_SIM_VENDORTOOLS_DIR
#error "FC_SIM_VENDORTOOLS_DIR must name sim/vendortools (link fcsim)"
#endif

// qlafwupdate: "/q" prints the scenario's query lines; the update call
// takes "/s" and "/f" in this order.
inline const char kQLogicTool[] = "qlafwupdate";
inline const char kQLogicScenario[] = "/etc/qlafwupdate-sim/scenario";
// The file in the package directory where the tool records its update calls.
inline const char kQLogicCalls[] = "qlafwupdate.calls";

// bcu_bootupdate: "boot --update bfa_boot_fw -a" is its one command line.
inline const char kBrocadeTool[] = "bcu_bootupdate";
inline const char kBrocadeImage[] = "bfa_boot_fw";
inline const char kBrocadeScenario[] = "/etc/bcu-sim/scenario";
inline const char kBrocadeCalls[] = "bcu_bootupdate.calls";

// Path of a file of sim/vendortools (the scripts and the image placeholder).
inline std::string VendorToolSource(const std::string& name) {
  return std::string(FC_SIM_VENDORTOOLS_DIR) + "/" + name;
}

// Copies a file of sim/vendortools into the package directory, mode 644.
inline void PutVendorToolFile(SimServer& server, const std::string& name) {
  std::string content = ReadFileText(VendorToolSource(name));
  if (content.empty()) throw std::runtime_error("cannot read " + VendorToolSource(name));
  server.PutWorkFile(name, content, 0644);
}

// The tool into the package directory, the scenario into its /etc file.
inline void PutQLogicTool(SimServer& server, const std::string& scenario) {
  PutVendorToolFile(server, kQLogicTool);
  server.PutFile(kQLogicScenario, scenario);
}

// The tool and the image placeholder into the package directory, the
// scenario into its /etc file.
inline void PutBrocadeTool(SimServer& server, const std::string& scenario) {
  PutVendorToolFile(server, kBrocadeTool);
  PutVendorToolFile(server, kBrocadeImage);
  server.PutFile(kBrocadeScenario, scenario);
}

#endif  // SIM_VENDORTOOLS_SIM_VENDOR_TOOLS_H_
