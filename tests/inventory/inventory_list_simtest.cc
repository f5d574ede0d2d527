// The inventory build: FcHbaMRA's walk, one record per adapter in index
// order with its texts and PCI identity, the failed-status line, adapters
// without ports or PCI location, a second build, and memory running out
// while an adapter is made.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "inventory/hba_library.h"
#include "inventory/inventory_list.h"
#include "inventory/mra.h"
#include "tests/inventory/sim_env.h"
#include "tests/support/hba_world.h"

// Allocation failure on demand: the armed allocation of the adapter's size
// throws std::bad_alloc.
namespace {
int g_failAdapterAllocation = 0;  // fail the n-th adapter-sized allocation
}  // namespace

// The replacements pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  if (g_failAdapterAllocation > 0 && size == sizeof(FcHbaAdapter) &&
      --g_failAdapterAllocation == 0)
    throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

const std::string kSo = "/usr/lib/fcsim/a.so";
const char kFailed[] = "MRA get returned failed status!\n";

SimHbaAdapter Adapter(const std::string& name, const std::string& wwn, uint32_t ids,
                      unsigned bus) {
  SimHbaAdapter a = hbaworld::Adapter(name, wwn, ids, bus);
  a.texts = {{"Model", name + " model"},
             {"DriverVersion", "8.3.5.86"},
             {"FirmwareVersion", "2.01a12"},
             {"OptionROMVersion", "5.12a2"}};
  a.ports[0].wwn = "10000000C9A1B2" + wwn.substr(14);
  return a;
}

class InventoryListTest : public SimEnvTest {
 protected:
  // A library at the generic path that also carries the extension, listed
  // under a vendor name so the location is read through the layer.
  void Load(const std::vector<SimHbaAdapter>& adapters) {
    PutLibrary("/usr/lib/libemsdm.so");
    PutScenario({{"/usr/lib/libemsdm.so", {}, adapters}});
    PutHbaConf("com.emulex /usr/lib/libemsdm.so\n");
    PutSysfs({hbaworld::Device(hbaworld::PciDir("0000:05:00.0"), 0x10df, 0xf100, 0x10df,
                     0xf10a),
              hbaworld::Device(hbaworld::PciDir("0000:06:00.0"), 0x10df, 0xe200, 0x10df,
                     0xe282)});
  }
  // Builds the inventory and returns what it printed.
  std::string Build(FcHbaInventoryList& list) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(list.BuildAdapterInventory(), 1);
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(InventoryListTest, NoConfigurationOrNoAdapters) {
  FcHbaInventoryList list;
  unlink("/etc/hba.conf");
  {
    FcHbaMRA mra;
    EXPECT_FALSE(mra.loaded());
    EXPECT_EQ(mra.adapterCount(), 0u);
    int32_t status = 5;
    EXPECT_EQ(mra.GetFirstAdapter(status), nullptr);
    EXPECT_EQ(status, 0);
  }
  EXPECT_EQ(Build(list), "");
  EXPECT_EQ(list.size(), 0u);
  Load({});
  EXPECT_EQ(Build(list), "");
  EXPECT_EQ(list.size(), 0u);
}

TEST_F(InventoryListTest, TwoAdaptersInIndexOrder) {
  Load({Adapter("Emulex LPe12002", "2000000000000001", 0xF10A10DF, 5),
        Adapter("Emulex LPe16002", "2000000000000002", 0xE28210DF, 6)});
  FcHbaInventoryList list;
  EXPECT_EQ(Build(list), "");
  ASSERT_EQ(list.size(), 2u);
  const FcHbaInventoryRecord& first = list.at(0);
  EXPECT_STREQ(first.nodeWwnText, "20:00:00:00:00:00:00:01");
  EXPECT_STREQ(first.portWwnText, "10:00:00:00:C9:A1:B2:01");
  EXPECT_STREQ(first.pciDeviceId, "10dff100");
  EXPECT_STREQ(first.pciSubsystemId, "10dff10a");
  EXPECT_STREQ(first.driverVersion, "8.3.5.86");
  EXPECT_STREQ(first.firmwareVersion, "2.01a12");
  EXPECT_STREQ(first.optionRomVersion, "5.12a2");
  EXPECT_STREQ(first.model, "Emulex LPe12002 model");
  EXPECT_STREQ(list.at(1).nodeWwnText, "20:00:00:00:00:00:00:02");
  EXPECT_STREQ(list.at(1).pciDeviceId, "10dfe200");
  EXPECT_STREQ(list.at(1).pciSubsystemId, "10dfe282");
  // The libraries stay loaded until the adapters are released after the
  // last record; then they are unloaded.
  EXPECT_EQ(HbaLibraryRow(0).status, kLibraryFailedOrFreed);

  // A second build appends a second set.
  Build(list);
  EXPECT_EQ(list.size(), 4u);
  EXPECT_STREQ(list.at(3).pciDeviceId, "10dfe200");
}

TEST_F(InventoryListTest, FailedFillsStillGiveRecords) {
  SimHbaAdapter nostats = Adapter("Emulex A", "2000000000000001", 0xF10A10DF, 5);
  nostats.ports[0].failures = {"statistics"};
  SimHbaAdapter portless = Adapter("Emulex B", "2000000000000002", 0xE28210DF, 6);
  portless.ports.clear();
  SimHbaAdapter firstUnreadable = Adapter("Emulex C", "2000000000000003", 0xE28210DF, 6);
  firstUnreadable.ports.insert(firstUnreadable.ports.begin(), SimHbaPort());
  firstUnreadable.ports[0].failures = {"attributes"};
  SimHbaAdapter refused = Adapter("Emulex D", "2000000000000004", 0, 0);
  refused.failures = {"open"};
  Load({nostats, portless, firstUnreadable, refused});
  FcHbaInventoryList list;
  // One line for each adapter whose fill failed.
  EXPECT_EQ(Build(list), std::string(kFailed) + kFailed + kFailed);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_STREQ(list.at(0).portWwnText, "10:00:00:00:C9:A1:B2:01");
  EXPECT_STREQ(list.at(0).pciDeviceId, "10dff100");
  EXPECT_STREQ(list.at(0).model, "Emulex A model");
  EXPECT_STREQ(list.at(1).portWwnText, kNoPortWwnText);
  EXPECT_STREQ(list.at(2).portWwnText, "10:00:00:00:C9:A1:B2:03");  // first port read
  // Nothing read: "Undefined" texts, no PCI location.
  EXPECT_STREQ(list.at(3).model, "Undefined");
  EXPECT_STREQ(list.at(3).firmwareVersion, "Undefined");
  EXPECT_STREQ(list.at(3).nodeWwnText, "00:00:00:00:00:00:00:00");
  EXPECT_STREQ(list.at(3).portWwnText, kNoPortWwnText);
  EXPECT_STREQ(list.at(3).pciDeviceId, "N/A");
  EXPECT_STREQ(list.at(3).pciSubsystemId, "00000000");
}

TEST_F(InventoryListTest, UnreadLocationSearchesAddressZeroWithVendorSpecificId) {
  SimHbaAdapter a = Adapter("Emulex A", "2000000000000001", 0, 0);
  a.vendorSpecificId = 0x0001ABCD;
  a.moxWwn = "2000000000000099";  // the extension reports another adapter
  Load({a});
  FcHbaInventoryList list;
  Build(list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_STREQ(list.at(0).pciDeviceId, "N/A");
  EXPECT_STREQ(list.at(0).pciSubsystemId, "abcd0001");
}

TEST_F(InventoryListTest, MemoryRunningOutEndsTheWalk) {
  Load({Adapter("Emulex A", "2000000000000001", 0xF10A10DF, 5),
        Adapter("Emulex B", "2000000000000002", 0xE28210DF, 6),
        Adapter("Emulex C", "2000000000000003", 0xE28210DF, 6)});
  {
    FcHbaMRA mra;
    int32_t status = 0;
    auto first = mra.GetFirstAdapter(status);
    ASSERT_NE(first, nullptr);
    g_failAdapterAllocation = 1;
    EXPECT_EQ(mra.GetNextAdapter(*first, status), nullptr);
    EXPECT_EQ(status, 2);
    g_failAdapterAllocation = 0;
  }
  FcHbaInventoryList list;
  g_failAdapterAllocation = 2;
  EXPECT_EQ(Build(list), "");  // no line for the adapter that could not be made
  g_failAdapterAllocation = 0;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_STREQ(list.at(0).pciDeviceId, "10dff100");
}

TEST_F(InventoryListTest, NextPastTheLastLeavesStatus) {
  Load({Adapter("Emulex A", "2000000000000001", 0xF10A10DF, 5)});
  FcHbaMRA mra;
  EXPECT_TRUE(mra.loaded());
  EXPECT_EQ(mra.adapterCount(), 1u);
  int32_t status = -1;
  auto first = mra.GetFirstAdapter(status);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(status, 0);
  status = 9;
  EXPECT_EQ(mra.GetNextAdapter(*first, status), nullptr);
  EXPECT_EQ(status, 9);
}

}  // namespace
