// FcHbaAdapter::ReadAttributes through the simulated library: the fields
// and their tidying, the ports in index order, and each failure with what
// the adapter keeps.
#include <cstring>
#include <memory>
#include <string>

#include "inventory/adapter.h"
#include "inventory/hba_library.h"
#include "tests/inventory/sim_env.h"

namespace {

// One path serves as the hba.conf entry and as the scenario's key.
const std::string kSo = "/usr/lib/fcsim/a.so";

// The middle statistic is -1, which ReadAttributes reports as 0.
SimHbaPort Port(const std::string& wwn, std::vector<std::string> failures = {}) {
  SimHbaPort p;
  p.wwn = wwn;
  p.failures = failures;
  p.statistics = {10, -1, 30};
  return p;
}

// Load plants one library, a scenario giving it these adapters and a one-line hba.conf, then loads
// the libraries. The asserts stop the test unless exactly these adapters are counted.
class AdapterTest : public SimEnvTest {
 protected:
  // One library with the given adapters.
  void Load(const std::vector<SimHbaAdapter>& adapters) {
    PutLibrary(kSo);
    PutScenario({{kSo, {}, adapters}});
    PutHbaConf("org.a " + kSo + "\n");
    ASSERT_EQ(HbaLoadLibraries(), 0);
    ASSERT_EQ(HbaGetNumberOfAdapters(), adapters.size());
  }
};

// Tidying differs by field. Manufacturer, serial number, model description, hardware, option ROM
// and firmware versions lose trailing spaces, tabs and '~', and runs of inner spaces in the
// description shrink to one. The model, node symbolic name, driver version and driver name are
// kept as given.
TEST_F(AdapterTest, FieldsPortsAndTidying) {
  SimHbaAdapter a;
  a.name = "Emulex LPe12002";
  a.nodeWwn = "200000E08B010203";
  a.texts = {{"Manufacturer", "Emulex Corporation  "},
             {"SerialNumber", "VM12345678   "},
             {"Model", "LPe12002  "},
             {"ModelDescription", "Emulex  LightPulse   8Gb  2-port"},
             {"NodeSymbolicName", "node  sym "},
             {"HardwareVersion", "31004549~"},
             {"DriverVersion", "8.3.5.86  "},
             {"OptionROMVersion", "5.12a2\t"},
             {"FirmwareVersion", "2.01a12 \t"},
             {"DriverName", "lpfc "}};
  // Returned unchanged by pciSubsystemIds.
  a.vendorSpecificId = 0xF10010DF;
  a.ports = {Port("10000000C9A1B2C3"), Port("10000000C9A1B2C4")};
  // StateText renders state 6 as "Link Down".
  a.ports[1].state = 6;
  Load({a});
  FcHbaAdapter adapter(0);
  EXPECT_EQ(adapter.ReadAttributes(), 0);
  EXPECT_EQ(adapter.name(), "Emulex LPe12002");
  EXPECT_EQ(adapter.manufacturer(), "Emulex Corporation");
  EXPECT_EQ(adapter.serialNumber(), "VM12345678");
  EXPECT_EQ(adapter.modelDescription(), "Emulex LightPulse 8Gb 2-port");
  EXPECT_EQ(adapter.hardwareVersion(), "31004549");
  EXPECT_EQ(adapter.optionRomVersion(), "5.12a2");
  EXPECT_EQ(adapter.firmwareVersion(), "2.01a12");
  // Taken as they are.
  EXPECT_EQ(adapter.model(), "LPe12002  ");
  EXPECT_EQ(adapter.nodeSymbolicName(), "node  sym ");
  EXPECT_EQ(adapter.driverVersion(), "8.3.5.86  ");
  EXPECT_EQ(adapter.driverName(), "lpfc ");
  // A WWN prints as eight colon-separated hex pairs.
  EXPECT_EQ(adapter.NodeWwnText(), "20:00:00:E0:8B:01:02:03");
  EXPECT_EQ(adapter.pciSubsystemIds(), 0xF10010DFu);
  EXPECT_EQ(adapter.numberOfPorts(), 2u);
  ASSERT_EQ(adapter.ports().size(), 2u);
  EXPECT_EQ(adapter.ports()[0].PortWwnText(), "10:00:00:00:C9:A1:B2:C3");
  EXPECT_EQ(adapter.ports()[1].portIndex(), 1);
  EXPECT_EQ(adapter.ports()[1].StateText(), "Link Down");
  EXPECT_EQ(adapter.ports()[0].statistics()[0], 10);
  EXPECT_EQ(adapter.ports()[0].statistics()[1], 0);  // -1: not supported
  EXPECT_EQ(adapter.ports()[0].statistics()[2], 30);
  // Every adapter opened during the fill is closed again.
  EXPECT_EQ(CountLines(Journal(), "OpenAdapter"), CountLines(Journal(), "CloseAdapter"));
}

// A text filling its whole field is cut one byte short: 256 model bytes keep 255, and 64 serial
// bytes keep 63.
TEST_F(AdapterTest, FullLengthTextIsCutInsideItsField) {
  SimHbaAdapter a;
  a.name = "hba";
  a.texts = {{"Model", std::string(256, 'M')}, {"SerialNumber", std::string(64, 'S')}};
  Load({a});
  FcHbaAdapter adapter(0);
  EXPECT_EQ(adapter.ReadAttributes(), 0);
  EXPECT_EQ(adapter.model(), std::string(255, 'M'));
  EXPECT_EQ(adapter.serialNumber(), std::string(63, 'S'));
}

TEST_F(AdapterTest, Failures) {
  SimHbaAdapter good;
  good.name = "good";
  good.texts = {{"Model", "G"}};
  good.ports = {Port("1000000000000001"), Port("1000000000000002")};
  SimHbaAdapter refused = good;
  refused.name = "refused";
  refused.failures = {"open"};
  SimHbaAdapter unreadable = good;
  unreadable.name = "unreadable";
  unreadable.failures = {"attributes"};
  SimHbaAdapter portless = good;
  portless.name = "first port unreadable";
  portless.ports[0].failures = {"attributes"};
  SimHbaAdapter nostats = good;
  nostats.name = "no statistics";
  nostats.ports[1].failures = {"statistics"};
  SimHbaAdapter extra = good;
  extra.name = "more ports than the library has";
  extra.numberOfPorts = 3;
  Load({refused, unreadable, portless, nostats, extra});

  // After a failed fill an adapter keeps what was read before the failure. An open or attribute
  // failure keeps the name and leaves the model "Undefined". An unreadable port is skipped and the
  // later port kept. A statistics failure keeps the port with zeroed statistics. A port count
  // above the library's keeps only the ports that exist. An index at or past the adapter count
  // leaves even the name "Undefined".
  struct Case {
    uint32_t index;
    std::string name, model;
    std::vector<std::string> ports;
  } cases[] = {
      {0, "refused", "Undefined", {}},
      {1, "unreadable", "Undefined", {}},
      {2, "first port unreadable", "G", {"10:00:00:00:00:00:00:02"}},
      {3, "no statistics", "G", {"10:00:00:00:00:00:00:01", "10:00:00:00:00:00:00:02"}},
      {4, "more ports than the library has", "G",
       {"10:00:00:00:00:00:00:01", "10:00:00:00:00:00:00:02"}},
      {5, "Undefined", "Undefined", {}},  // index not below the count
  };
  // Destroying an adapter unloads the libraries: all live until the end.
  std::vector<std::unique_ptr<FcHbaAdapter>> adapters;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    adapters.push_back(std::make_unique<FcHbaAdapter>(c.index));
    FcHbaAdapter& adapter = *adapters.back();
    EXPECT_EQ(adapter.ReadAttributes(), 1);
    EXPECT_EQ(adapter.name(), c.name);
    EXPECT_EQ(adapter.model(), c.model);
    ASSERT_EQ(adapter.ports().size(), c.ports.size());
    for (size_t i = 0; i < c.ports.size(); ++i)
      EXPECT_EQ(adapter.ports()[i].PortWwnText(), c.ports[i]);
    // The failing second port reads 0, while the first keeps its 10.
    if (c.index == 3) {
      EXPECT_EQ(adapter.ports()[1].statistics()[0], 0);
      EXPECT_EQ(adapter.ports()[0].statistics()[0], 10);
    }
    // A fill can run again after a failure: the mutex was released.
    EXPECT_EQ(adapter.ReadAttributes(), 1);
  }
  std::string journal = Journal();
  // Each case fills twice. The refused adapter's two failed opens are journalled with no matching
  // close, while every other open is closed.
  EXPECT_EQ(CountLines(journal, " OpenAdapter"), CountLines(journal, " CloseAdapter") + 2);
}

// The destructor frees the libraries: the row goes from loaded to kLibraryFailedOrFreed, and the
// library's FreeLibrary runs once.
TEST_F(AdapterTest, DestroyingAnAdapterUnloadsTheLibraries) {
  SimHbaAdapter a;
  a.name = "hba";
  Load({a});
  {
    FcHbaAdapter adapter(0);
    EXPECT_EQ(adapter.ReadAttributes(), 0);
    EXPECT_EQ(HbaLibraryRow(0).status, kLibraryLoaded);
  }
  EXPECT_EQ(HbaLibraryRow(0).status, kLibraryFailedOrFreed);
  EXPECT_EQ(CountLines(Journal(), "FreeLibrary"), 1);
}

}  // namespace
