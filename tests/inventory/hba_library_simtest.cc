// The HBA library layer: "/etc/hba.conf" rules, row status after
// registration, counting and naming with the table limits, the handle
// scheme and the forwarding of every entry point, and Debian's libhbalinux
// loaded through the layer.
#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "inventory/hba_library.h"
#include "tests/inventory/sim_env.h"
#include "tests/support/hba_world.h"

namespace {

const std::string kDir = "/usr/lib/fcsim/";

SimHbaAdapter Adapter(const std::string& name) {
  SimHbaAdapter a = hbaworld::Adapter(name);
  a.ports = {SimHbaPort()};
  return a;
}

class HbaLibraryTest : public SimEnvTest {};

TEST_F(HbaLibraryTest, ConfigurationLines) {
  const std::string so = kDir + "a.so";
  PutLibrary(so);
  PutScenario({{so, {}, {Adapter("hba0")}}});
  PutHbaConf("# comment " + so + "\n"
             "\n"
             " space.first " + so + "\n"
             "\ttab.first " + so + "\n"
             "no-separator\n"
             "org.name\n"
             + std::string("org.nul\0 ", 9) + so + "\n" +  // no separator before the NUL
             "org.space " + so + std::string("\0 junk\n", 7) +
             "org.tabs\t\t\t" + so + "\n"
             "org.mixed \t \t" + so + "\n"
             "org.third\t" + so + " third column\n"
             "org.semicolon " + so + ";touch /tmp/x\n"
             "org.quote " + so + "'q\n"
             "org.onlybad '" + so + "'\n"
             "org.last " + so);  // no line end
  ASSERT_EQ(HbaLoadLibraries(), 0);
  // A TAB is looked for first, so a space before it stays in the name. A
  // NUL byte ends a line.
  const char* names[] = {"org.space", "org.tabs", "org.mixed ", "org.third",
                         "org.semicolon", "org.quote", "org.last"};
  for (int r = 0; r < 7; ++r) {
    SCOPED_TRACE(names[r]);
    EXPECT_STREQ(HbaLibraryRow(r).name, names[r]);
    EXPECT_EQ(HbaLibraryRow(r).path, so);
    EXPECT_EQ(HbaLibraryRow(r).status, kLibraryLoaded);
  }
  EXPECT_STREQ(HbaLibraryRow(7).name, "");
  EXPECT_EQ(HbaLibraryRow(7).status, kLibraryNeverRegistered);
  // One library reporting one adapter on every row: the name resolves to
  // the first row.
  EXPECT_EQ(HbaGetNumberOfAdapters(), 7u);
  EXPECT_EQ(HbaOpenAdapter("hba0"), (0u << 16) | 1u);
}

// From a package directory, a relative path with a directory part would load
// a library planted beside the package: such lines take no row. A bare name
// is left to the loader's search path, an absolute path is taken as it is.
TEST_F(HbaLibraryTest, RelativePathsWithADirectoryPartAreIgnored) {
  const std::string package = kDir + "pkg/";
  const std::string absolute = kDir + "a.so";
  for (const std::string& so : {package + "lib.so", package + "sub/lib.so", absolute})
    PutLibrary(so);
  PutScenario({{package + "lib.so", {}, {Adapter("planted")}},
               {package + "sub/lib.so", {}, {Adapter("planted")}},
               {absolute, {}, {Adapter("hba0")}}});
  PutHbaConf("org.dot ./lib.so\n"
             "org.up ../pkg/lib.so\n"
             "org.sub sub/lib.so\n"
             "org.subdot\tsub/./lib.so\n"
             "org.abs " + absolute + "\n"
             "org.bare libfcsim-absent.so\n");
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(package.c_str()), 0);
  int loaded = HbaLoadLibraries();
  ASSERT_EQ(chdir(cwd), 0);
  ASSERT_EQ(loaded, 0);
  EXPECT_STREQ(HbaLibraryRow(0).name, "org.abs");
  EXPECT_EQ(HbaLibraryRow(0).status, kLibraryLoaded);
  EXPECT_STREQ(HbaLibraryRow(1).name, "org.bare");
  EXPECT_STREQ(HbaLibraryRow(1).path, "libfcsim-absent.so");
  // Later rows keep what earlier loads left there: no relative path among them.
  for (int r = 2; r < kHbaLibraryRows; ++r) {
    std::string path = HbaLibraryRow(r).path;
    EXPECT_TRUE(path.empty() || path[0] == '/') << r << ": " << path;
  }
  ASSERT_EQ(HbaGetNumberOfAdapters(), 1u);
  char name[64];
  ASSERT_EQ(HbaGetAdapterName(0, name), HBA_STATUS_OK);
  EXPECT_STREQ(name, "hba0");
}

TEST_F(HbaLibraryTest, MissingConfigurationFileLeavesTablesAlone) {
  PutLibrary(kDir + "a.so");
  PutScenario({{kDir + "a.so", {}, {Adapter("hba0")}}});
  PutHbaConf("org.a " + kDir + "a.so\n");
  ASSERT_EQ(HbaLoadLibraries(), 0);
  unlink("/etc/hba.conf");
  EXPECT_EQ(HbaLoadLibraries(), 1);
  EXPECT_STREQ(HbaLibraryRow(0).name, "org.a");
  EXPECT_EQ(HbaLibraryRow(0).status, kLibraryLoaded);
}

TEST_F(HbaLibraryTest, RowStatusAfterRegistration) {
  struct Case {
    const char* file;
    SimHbaVariant variant;
    std::vector<std::string> failures;
    int32_t status;
  } cases[] = {
      {"good.so", SimHbaVariant::kFull, {}, kLibraryLoaded},
      {"register.so", SimHbaVariant::kFull, {"register"}, kLibraryFailedOrFreed},
      {"version.so", SimHbaVariant::kFull, {"version"}, kLibraryFailedOrFreed},
      {"load.so", SimHbaVariant::kFull, {"load"}, kLibraryFailedOrFreed},
      // No registration: the row keeps the status it had (-1 here).
      {"noregister.so", SimHbaVariant::kNoRegister, {}, -1},
      {"absent.so", SimHbaVariant::kFull, {}, -1},
  };
  std::vector<SimHbaLibrary> libraries;
  std::string conf;
  for (const Case& c : cases) {
    if (std::string(c.file) != "absent.so") PutLibrary(kDir + c.file, c.variant);
    libraries.push_back({kDir + c.file, c.failures, {Adapter(std::string("on ") + c.file)}});
    conf += std::string("org.") + c.file + " " + kDir + c.file + "\n";
  }
  PutScenario(libraries);
  PutHbaConf(conf);
  int32_t before[6];
  for (int r = 0; r < 6; ++r) before[r] = HbaLibraryRow(r).status;
  ASSERT_EQ(HbaLoadLibraries(), 0);
  for (int r = 0; r < 6; ++r)
    EXPECT_EQ(HbaLibraryRow(r).status, cases[r].status < 0 ? before[r] : cases[r].status)
        << cases[r].file;
  EXPECT_EQ(HbaLibraryRow(5).handle, nullptr);
  // Only the usable library's adapter is counted.
  ASSERT_EQ(HbaGetNumberOfAdapters(), 1u);
  char name[64];
  EXPECT_EQ(HbaGetAdapterName(0, name), HBA_STATUS_OK);
  EXPECT_STREQ(name, "on good.so");
  // Freeing calls FreeLibrary of the loaded one only and marks it freed.
  HbaFreeLibraries();
  EXPECT_EQ(CountLines(Journal(), "FreeLibrary"), 1);
  EXPECT_EQ(HbaLibraryRow(0).status, kLibraryFailedOrFreed);
  EXPECT_EQ(HbaLibraryRow(0).handle, nullptr);
  EXPECT_EQ(dlopen((kDir + "good.so").c_str(), RTLD_NOLOAD | RTLD_LAZY), nullptr);
}

TEST_F(HbaLibraryTest, TableLimits) {
  const std::string so = kDir + "a.so";
  PutLibrary(so);
  PutScenario({{so, {}, {Adapter("hba0")}}});
  std::string conf;
  conf += std::string(600, 'n') + " " + so + "\n";            // name cut, line not cut
  conf += "org.longpath /" + std::string(300, 'p') + "\n";     // path too long: no row
  for (int i = 1; i < 40; ++i) conf += "org.lib" + std::to_string(i) + " " + so + "\n";
  PutHbaConf(conf);
  ASSERT_EQ(HbaLoadLibraries(), 0);
  EXPECT_EQ(std::string(HbaLibraryRow(0).name), std::string(63, 'n'));
  EXPECT_EQ(HbaLibraryRow(0).status, kLibraryLoaded);
  EXPECT_STREQ(HbaLibraryRow(1).name, "org.lib1");
  EXPECT_STREQ(HbaLibraryRow(31).name, "org.lib31");
  // 32 rows, the lines after them ignored.
  EXPECT_EQ(HbaGetNumberOfAdapters(), 32u);
}

TEST_F(HbaLibraryTest, AdapterLimits) {
  const std::string so = kDir + "a.so";
  PutLibrary(so);
  std::vector<SimHbaAdapter> adapters;
  adapters.push_back(Adapter(std::string(64, 'x')));  // does not fit: not counted
  adapters.push_back(Adapter(std::string(63, 'y')));
  for (int i = 0; i < 300; ++i) adapters.push_back(Adapter("hba" + std::to_string(i)));
  PutScenario({{so, {}, adapters}});
  PutHbaConf("org.a " + so + "\n");
  ASSERT_EQ(HbaLoadLibraries(), 0);
  ASSERT_EQ(HbaGetNumberOfAdapters(), 256u);
  char name[64];
  ASSERT_EQ(HbaGetAdapterName(0, name), HBA_STATUS_OK);
  EXPECT_EQ(std::string(name), std::string(63, 'y'));
  ASSERT_EQ(HbaGetAdapterName(255, name), HBA_STATUS_OK);
  EXPECT_STREQ(name, "hba254");
  std::strcpy(name, "untouched");
  EXPECT_EQ(HbaGetAdapterName(256, name), HBA_STATUS_ERROR_ILLEGAL_INDEX);
  EXPECT_STREQ(name, "untouched");
}

// Two libraries (rows 0 and 1), the second with two adapters.
class HandleTest : public HbaLibraryTest {
 protected:
  void SetUp() override {
    HbaLibraryTest::SetUp();
    PutLibrary(kDir + "a.so");
    PutLibrary(kDir + "b.so");
    PutLibrary(kDir + "sparse.so");
    SimHbaAdapter refused = Adapter("refused");
    refused.failures = {"open"};
    SimHbaAdapter second = Adapter("b1");
    second.texts = {{"Model", "B-1"}};
    PutScenario({{kDir + "a.so", {}, {Adapter("a0")}},
                 {kDir + "b.so", {}, {Adapter("b0"), second, refused}},
                 {kDir + "sparse.so", {"sparse"}, {Adapter("s0")}}});
    PutHbaConf("org.a " + kDir + "a.so\norg.b " + kDir + "b.so\norg.s " + kDir + "sparse.so\n");
    ASSERT_EQ(HbaLoadLibraries(), 0);
    ASSERT_EQ(HbaGetNumberOfAdapters(), 5u);
  }
};

TEST_F(HandleTest, OpenCombinesLibraryRowAndOwnHandle) {
  EXPECT_EQ(HbaOpenAdapter("a0"), 0x00001u);
  EXPECT_EQ(HbaOpenAdapter("b1"), 0x10002u);  // the library's 0x5A0002 cut to 16 bits
  EXPECT_EQ(HbaOpenAdapter("s0"), 0x20001u);
  EXPECT_EQ(HbaOpenAdapter("refused"), 0u);  // the library's failure, also on row 1
  EXPECT_EQ(HbaOpenAdapter("unknown"), 0u);
  EXPECT_EQ(HbaGetVersion(), 1u);

  char path[256];
  void* handle = HbaGetLibraryOfAdapter(2, path);
  EXPECT_EQ(std::string(path), kDir + "b.so");
  void* same = dlopen(path, RTLD_NOLOAD | RTLD_LAZY);
  EXPECT_EQ(handle, same);
  dlclose(same);
  EXPECT_EQ(HbaGetLibraryOfAdapter(5, path), nullptr);
  EXPECT_STREQ(path, "");
}

TEST_F(HandleTest, ForwardingReachesTheOwningLibraryWithItsOwnHandle) {
  HBA_HANDLE h = HbaOpenAdapter("b1");
  HBA_ADAPTERATTRIBUTES attributes{};
  EXPECT_EQ(HbaGetAdapterAttributes(h, &attributes), HBA_STATUS_OK);
  EXPECT_STREQ(attributes.Model, "B-1");
  HBA_PORTATTRIBUTES port{};
  EXPECT_EQ(HbaGetAdapterPortAttributes(h, 0, &port), HBA_STATUS_OK);
  EXPECT_EQ(HbaGetAdapterPortAttributes(h, 1, &port), HBA_STATUS_ERROR_ILLEGAL_INDEX);
  HBA_PORTSTATISTICS statistics{};
  EXPECT_EQ(HbaGetPortStatistics(h, 0, &statistics), HBA_STATUS_OK);

  // The entry points the inventory does not use: the simulated library
  // answers 40 plus the entry's place in the table.
  HBA_WWN wwn{};
  char buffer[64];
  HBA_UINT32 size = sizeof buffer;
  HBA_FCPTARGETMAPPING mapping{};
  HBA_FCPBINDING binding{};
  HBA_EVENTINFO events[1];
  HBA_MGMTINFO info{};
  EXPECT_EQ(HbaGetDiscoveredPortAttributes(h, 0, 0, &port), 50u);
  EXPECT_EQ(HbaGetPortAttributesByWWN(h, wwn, &port), 51u);
  EXPECT_EQ(HbaSendCTPassThru(h, buffer, 8, buffer, 8), 52u);
  HbaRefreshInformation(h);
  HbaResetStatistics(h, 7);
  EXPECT_EQ(HbaGetFcpTargetMapping(h, &mapping), 55u);
  EXPECT_EQ(HbaGetFcpPersistentBinding(h, &binding), 56u);
  EXPECT_EQ(HbaGetEventBuffer(h, events, &size), 57u);
  EXPECT_EQ(HbaSetRNIDMgmtInfo(h, &info), 58u);
  EXPECT_EQ(HbaGetRNIDMgmtInfo(h, &info), 59u);
  EXPECT_EQ(HbaSendRNID(h, wwn, NODE_WWN, buffer, &size), 60u);
  EXPECT_EQ(HbaScsiInquiry(h, wwn, 0, 0, 0, buffer, 8, buffer, 8), 61u);
  EXPECT_EQ(HbaReportLUNs(h, wwn, buffer, 8, buffer, 8), 62u);
  EXPECT_EQ(HbaReadCapacity(h, wwn, 0, buffer, 8, buffer, 8), 63u);
  HbaCloseAdapter(h);
  std::string journal = Journal();
  for (const char* call : {"GetDiscoveredPortAttributes 2", "GetPortAttributesByWWN 2",
                           "SendCTPassThru 2", "RefreshInformation 2", "ResetStatistics 2 port 7",
                           "GetFcpTargetMapping 2", "GetFcpPersistentBinding 2",
                           "GetEventBuffer 2", "SetRNIDMgmtInfo 2", "GetRNIDMgmtInfo 2",
                           "SendRNID 2", "ScsiInquiry 2", "ReportLUNs 2", "ReadCapacity 2",
                           "CloseAdapter 2"})
    EXPECT_EQ(CountLines(journal, kDir + "b.so " + call), 1) << call;
}

TEST_F(HandleTest, BadHandlesAndMissingEntryPoints) {
  HBA_ADAPTERATTRIBUTES attributes{};
  HBA_PORTATTRIBUTES port{};
  HBA_PORTSTATISTICS statistics{};
  HBA_FCPBINDING binding{};
  // Library row 32 and up: invalid handle.
  for (HBA_HANDLE h : {0x200001u, 0xFFFF0001u}) {
    EXPECT_EQ(HbaGetAdapterAttributes(h, &attributes), HBA_STATUS_ERROR_INVALID_HANDLE);
    EXPECT_EQ(HbaGetPortStatistics(h, 0, &statistics), HBA_STATUS_ERROR_INVALID_HANDLE);
    EXPECT_EQ(HbaGetFcpPersistentBinding(h, &binding), HBA_STATUS_ERROR_INVALID_HANDLE);
    HbaCloseAdapter(h);
    HbaResetStatistics(h, 0);
  }
  // A row whose library is not loaded: error.
  EXPECT_EQ(HbaGetAdapterAttributes(0x30001u, &attributes), HBA_STATUS_ERROR);
  // A library without the entry point: OK, nothing filled.
  HBA_HANDLE sparse = HbaOpenAdapter("s0");
  std::memset(&attributes, 0, sizeof attributes);
  EXPECT_EQ(HbaGetAdapterAttributes(sparse, &attributes), HBA_STATUS_OK);
  EXPECT_EQ(HbaGetAdapterPortAttributes(sparse, 0, &port), HBA_STATUS_OK);
  EXPECT_EQ(HbaGetFcpPersistentBinding(sparse, &binding), HBA_STATUS_OK);
  EXPECT_EQ(attributes.NumberOfPorts, 0u);
  // After freeing, the rows are not loaded: error, and nothing is opened.
  HBA_HANDLE b0 = HbaOpenAdapter("b0");
  HbaFreeLibraries();
  EXPECT_EQ(HbaGetAdapterAttributes(b0, &attributes), HBA_STATUS_ERROR);
  EXPECT_EQ(HbaOpenAdapter("b0"), 0u);
  HbaCloseAdapter(b0);
}

TEST_F(HbaLibraryTest, DebianLibhbalinuxLoadsAndReportsNoAdapters) {
  PutHbaConf("org.libhbalinux /usr/lib/libhbalinux.so.2\n");
  ASSERT_EQ(HbaLoadLibraries(), 0);
  EXPECT_EQ(HbaLibraryRow(0).status, kLibraryLoaded);
  EXPECT_NE(HbaLibraryRow(0).handle, nullptr);
  EXPECT_EQ(HbaGetNumberOfAdapters(), 0u);
  char path[256];
  EXPECT_EQ(HbaGetLibraryOfAdapter(0, path), nullptr);
}

}  // namespace
