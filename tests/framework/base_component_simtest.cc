// Base component operations that need a constructed component (its log
// constructor creates /var/mox): runs inside a simulated server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base_component.h"

namespace {

// Exposes the protected catalogue, inventory, result and log so the tests can seed and read them.
// It replaces the firmware read with a counter, so the tests can check whether Discover reached
// it.
class Probe : public CBaseCmp {
 public:
  ReferenceCatalogue& catalogue() { return m_catalogue; }
  FcHbaInventoryList& inventory() { return m_inventory; }
  DiscoveryResult& result() { return m_result; }
  const ComponentLog& log() const { return m_log; }
  void ReadInstalledFirmware() override { ++reads; }
  int reads = 0;
};

// The exact text the parser prints to standard output when it meets /h or a /d with no path after
// it.
const std::string kUsage =
    "RQXXXXXX.pkrun [options]\n"
    "    options\n"
    "    --------------------------\n"
    "    /f = Force the installation\n"
    "    /s = Execute silently\n"
    "    /d [path] = Perform self-discovery and output to [path]\n";

TEST(BaseComponent, ParseCommandLineExaminesEveryArgument) {
  struct Case {
    std::vector<std::string> argv;  // argv[0] included
    int result;
    bool silent, force, discovery;
    const char* path;
    // From the rows: only lower-case options after / or - count, and argv[0] is examined too. /d
    // takes the next argument as its path even when that argument looks like an option, and a
    // later /d replaces the path. /e and /d also set force. /h gives 2, and a trailing /d prints
    // the usage and gives 0.
    bool usage;
  } cases[] = {
      {{"-s"}, 1, true, false, false, "", false},  // the program's own name counts
      {{"prog", "/d", "-g"}, 1, false, true, true, "-g", false},  // the path is an option too
      {{"prog", "-d", "a.xml", "/d", "b.xml", "/e"}, 1, false, true, true, "b.xml", false},
      {{"prog", "/S", "/F", "/D", "/H", "s"}, 1, false, false, false, "", false},
      {{"prog", "-f", "/h", "/d"}, 2, false, true, false, "", true},
      {{"prog", "/s", "-d"}, 0, true, false, true, "", true},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv;
    // ParseCommandLine takes char**. The strings in c.argv outlive this vector for the whole
    // iteration.
    for (const std::string& a : c.argv) argv.push_back(const_cast<char*>(a.c_str()));
    Probe probe;
    testing::internal::CaptureStdout();
    int result = probe.ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    const std::string name = c.argv.back();
    EXPECT_EQ(result, c.result) << name;
    EXPECT_EQ(probe.silent(), c.silent) << name;
    // The silent flag is passed on to the log as well as kept by the component.
    EXPECT_EQ(probe.log().silent(), c.silent) << name;
    EXPECT_EQ(probe.force(), c.force) << name;
    EXPECT_EQ(probe.discovery(), c.discovery) << name;
    EXPECT_EQ(probe.outputPath(), c.path) << name;
    EXPECT_EQ(out, c.usage ? kUsage : "") << name;
  }
}

// The simulated server has no Fibre Channel adapter, so the inventory holds
// only what the test puts there before discovery.
TEST(BaseComponent, DiscoverTakesTheFirstCatalogueTypeAndReadsFirmware) {
  // With an empty inventory, Discover warns, returns false and never reads firmware.
  Probe empty;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(empty.Discover());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARNING! : No supported adapters found.\n");
  EXPECT_EQ(empty.reads, 0);

  Probe probe;
  FcHbaInventoryRecord record;
  // One default record is enough to make Discover go on.
  probe.inventory().Append(record);
  ReferenceDevice a, b;
  a.type = L"Fibre Channel HBA";
  b.type = L"CNA";
  probe.catalogue().devices = {a, b};
  // These are set to non-empty values first so the test can see Discover clear them.
  probe.result().alt_name = probe.result().version = probe.result().takes_effect = L"x";
  EXPECT_TRUE(probe.Discover());
  EXPECT_EQ(probe.reads, 1);
  EXPECT_EQ(probe.result().type, L"Fibre Channel HBA");
  EXPECT_EQ(probe.result().alt_name, L"");
  EXPECT_EQ(probe.result().version, L"");
  EXPECT_EQ(probe.result().takes_effect, L"");

  // With no catalogue device, Discover still succeeds and leaves the type empty.
  probe.catalogue().devices.clear();
  EXPECT_TRUE(probe.Discover());
  EXPECT_EQ(probe.result().type, L"") << "no catalogue device";
}

// The lookup returns the index of the first match, ignoring case, so the duplicate at 2 is never
// returned. A bare prefix such as "10DF.F100" gives -1.
TEST(BaseComponent, FindReferenceDeviceIgnoresCase) {
  Probe probe;
  EXPECT_EQ(probe.FindReferenceDevice(L"10DF.F100.10DF.F100"), -1) << "empty catalogue";
  ReferenceDevice a, b;
  a.device_id = L"10df.0724.10df.0724";
  b.device_id = L"10df.f100.10df.f100";
  probe.catalogue().devices = {a, b, b};
  EXPECT_EQ(probe.FindReferenceDevice(L"10DF.F100.10DF.F100"), 1);
  EXPECT_EQ(probe.FindReferenceDevice(L"10DF.F100"), -1);
}

// Each eight-character id is split into two groups of four, for example "10dff10a" becomes
// "10df.f10a". An "N/A" in any case drops that half, and two of them give an empty id.
TEST(BaseComponent, MakeDeviceIdJoinsGroupsOfFour) {
  Probe probe;
  auto add = [&](const char* device, const char* subsystem) {
    FcHbaInventoryRecord r;
    // snprintf bounds the copy to the record's fixed char arrays.
    snprintf(r.pciDeviceId, sizeof r.pciDeviceId, "%s", device);
    snprintf(r.pciSubsystemId, sizeof r.pciSubsystemId, "%s", subsystem);
    probe.inventory().Append(r);
  };
  add("10df0724", "10df0724");
  add("10df0724", "N/A");
  add("n/A", "10dff10a");
  add("N/A", "n/a");
  EXPECT_EQ(probe.MakeDeviceId(0), L"10df.0724.10df.0724");
  EXPECT_EQ(probe.MakeDeviceId(1), L"10df.0724");
  EXPECT_EQ(probe.MakeDeviceId(2), L"10df.f10a");
  EXPECT_EQ(probe.MakeDeviceId(3), L"");
}

}  // namespace
