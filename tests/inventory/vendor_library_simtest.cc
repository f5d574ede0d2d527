// The vendor extension: which vendor library an adapter name selects,
// looking the extension up in the owning library, reading the PCI location
// through the layer and directly from the vendor library at its fixed
// paths (every result and status text), and FcHbaAdapter::ReadPciLocation
// choosing between the two.
#include <dlfcn.h>

#include <cstring>
#include <string>

#include "inventory/adapter.h"
#include "inventory/hba_library.h"
#include "inventory/vendor_library.h"
#include "tests/inventory/sim_env.h"
#include "tests/support/hba_world.h"

namespace {

// The same WWN as kWantedWwn, written as hexadecimal text.
const char kWanted[] = "2000000000000002";
const HBA_WWN kWantedWwn = {{0x20, 0, 0, 0, 0, 0, 0, 0x02}};

// The domain of 2 and the vendorSpecificId of 0x11112222 let the tests tell a location read from
// the library from the adapter's values before the read.
SimHbaAdapter Adapter(const std::string& name, const std::string& wwn, uint32_t ids,
                      unsigned bus) {
  SimHbaAdapter a = hbaworld::Adapter(name, wwn, ids, bus, 1);
  a.pciDomain = 2;
  a.vendorSpecificId = 0x11112222;
  a.ports = {SimHbaPort()};
  return a;
}

// Two Emulex adapters; the second is the wanted one.
std::vector<SimHbaAdapter> TwoAdapters() {
  // The second adapter supplies the expected results of successful reads: subsystem IDs
  // 0xF10A10DF, bus 5, function 1, domain 2.
  return {Adapter("Emulex LPe0", "2000000000000001", 0x0001AAAA, 3),
          Adapter("Emulex LPe1", kWanted, 0xF10A10DF, 5)};
}

class VendorLibraryTest : public SimEnvTest {};

TEST_F(VendorLibraryTest, ChoiceByName) {
  // Matching is case-sensitive: lowercase "qlogic" and capitalised "Emulex" are recognised,
  // "qlogic" wins when both appear, and anything else falls back to bfahbaapi.
  const std::pair<const char*, const char*> cases[] = {
      {"qlogic QLE2562", "libqlsdm"},   {"Emulex LPe12002", "libemsdm"},
      {"qlogic and Emulex", "libqlsdm"}, {"emulex lpe", "bfahbaapi"},
      {"QLogic QLE", "bfahbaapi"},       {"Brocade-1020", "bfahbaapi"}};
  for (const auto& c : cases) EXPECT_STREQ(ChooseVendorLibrary(c.first).name, c.second) << c.first;
  // Each choice carries an array of fixed paths; these checks pin single entries of them.
  EXPECT_STREQ(ChooseVendorLibrary("qlogic").paths[1], "/usr/lib64/libqlsdm-x86_64.so");
  EXPECT_STREQ(ChooseVendorLibrary("Emulex").paths[2], "/lib/cim/libemsdm.so");
  EXPECT_STREQ(ChooseVendorLibrary("x").paths[0], "/usr/lib/bfahbaapi.so");
}

TEST_F(VendorLibraryTest, ResolveInTheOwningLibrary) {
  // The same library name in two directories, the second lacking the attributes entry. Both can be
  // open at once for the checks below.
  PutLibrary("/usr/lib/fcsim/libqlsdm.so");
  PutLibrary("/usr/lib/fcsim/noattr/libqlsdm.so", SimHbaVariant::kNoAttributes2);
  void* full = dlopen("/usr/lib/fcsim/libqlsdm.so", RTLD_LAZY);
  void* lacking = dlopen("/usr/lib/fcsim/noattr/libqlsdm.so", RTLD_LAZY);
  ASSERT_NE(full, nullptr);
  ASSERT_NE(lacking, nullptr);
  char text[kStatusTextSize] = "";
  int32_t flag = -1;
  // With a path that is not the vendor library's, the call returns 0 and leaves text and flag
  // untouched.
  EXPECT_EQ(ResolveAdapterAttributes2("qlogic QLE", "/usr/lib/generic.so", full, text, &flag), 0);
  EXPECT_EQ(flag, -1);
  EXPECT_STREQ(text, "");
  // For a vendor path the call returns 1. The flag becomes 0 only when the symbol was found; a
  // null handle or a missing symbol sets it to 1, each with its own text.
  EXPECT_EQ(ResolveAdapterAttributes2("qlogic QLE", "/x/libqlsdm.so", nullptr, text, &flag), 1);
  EXPECT_EQ(flag, 1);
  EXPECT_STREQ(text, "libHandle is NULL; cannot dlsym");
  EXPECT_EQ(ResolveAdapterAttributes2("qlogic QLE", "/x/libqlsdm.so", full, text, &flag), 1);
  EXPECT_EQ(flag, 0);
  EXPECT_STREQ(text, "dlsym for MOXFC_GetAdapterAttributes2 success!");
  EXPECT_EQ(ResolveAdapterAttributes2("qlogic QLE", "/x/libqlsdm.so", lacking, text, &flag), 1);
  EXPECT_EQ(flag, 1);
  EXPECT_STREQ(text, "unable to dlsym for MOXFC_GetAdapterAttributes2");
  dlclose(full);
  dlclose(lacking);
}

TEST_F(VendorLibraryTest, DirectReadResults) {
  // failures names simulated calls the scenario makes fail; result and text are the expected
  // return value and status text.
  struct Case {
    const char* name;
    const char* path;  // where the vendor library is placed; null: nowhere
    SimHbaVariant variant;
    std::vector<std::string> failures;
    std::vector<SimHbaAdapter> adapters;
    int result;
    std::string text;
  } cases[] = {
      {"found on the first path", "/usr/lib/libemsdm.so", SimHbaVariant::kFull, {}, TwoAdapters(),
       0, "pass"},
      {"found on the third path", "/lib/cim/libemsdm.so", SimHbaVariant::kFull, {}, TwoAdapters(),
       0, "pass"},
      {"no library", nullptr, SimHbaVariant::kFull, {}, {}, -1, "unable to load emsdm"},
      {"no extension", "/usr/lib64/libemsdm.so", SimHbaVariant::kNoExtension, {}, TwoAdapters(),
       -2, "unable to dlsym for MOXFC_LoadLibrary"},
      {"no attributes entry", "/usr/lib/libemsdm.so", SimHbaVariant::kNoAttributes2, {},
       TwoAdapters(), -2, "unable to dlsym for MOXFC_GetAdapterAttributes2"},
      {"load fails", "/usr/lib/libemsdm.so", SimHbaVariant::kFull, {"moxload"}, TwoAdapters(), -7,
       "fail to load library"},
      {"name fails", "/usr/lib/libemsdm.so", SimHbaVariant::kFull, {"moxname"}, TwoAdapters(), -5,
       "fail to get adapter number"},
      {"open fails", "/usr/lib/libemsdm.so", SimHbaVariant::kFull, {"moxopen"}, TwoAdapters(), -4,
       "fail to open adapter"},
      {"attributes fail", "/usr/lib/libemsdm.so", SimHbaVariant::kFull, {"moxattr"},
       TwoAdapters(), -3, "fail to read adapter attribs, adapterHandle 0x5a0001, retStatus 0x9"},
      {"no adapters", "/usr/lib/libemsdm.so", SimHbaVariant::kFull, {}, {}, -6,
       "could not find WWNN match"},
      {"no match", "/usr/lib/libemsdm.so", SimHbaVariant::kFull, {},
       {TwoAdapters()[0]}, -6, "could not find WWNN match"},
  };
  // Each case places and removes its own library and journal, so one case's library on another
  // path cannot be found by the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.path != nullptr) PutLibrary(c.path, c.variant);
    // A case with no library still gets a scenario, with an empty path.
    PutScenario({{c.path != nullptr ? c.path : "", c.failures, c.adapters}});
    PciLocation location;
    // A preset value that shows whether a failed read left the location untouched.
    location.subsystemIds = 0x11112222;
    char text[kStatusTextSize];
    // "Emulex LPe1" selects libemsdm, whose fixed paths are tried in turn.
    EXPECT_EQ(ReadPciLocationFromVendorLibrary(kWantedWwn, "Emulex LPe1", &location, text),
              c.result);
    EXPECT_STREQ(text, c.text.c_str());
    if (c.result == 0) {
      EXPECT_EQ(location.subsystemIds, 0xF10A10DFu);
      EXPECT_EQ(location.bus, 5);
      EXPECT_EQ(location.function, 1);
      EXPECT_EQ(location.domain, 2);
    } else {
      // No failure writes any part of the location.
      EXPECT_EQ(location.subsystemIds, 0x11112222u);
      EXPECT_EQ(location.bus, 0);
    }
    // Every handle opened is closed, the library freed when loaded, and
    // unloaded in every case.
    std::string journal = Journal();
    int opened = CountLines(journal, "MOXFC_OpenAdapter");
    // When the open fails, its journal line is written but no close is due.
    if (c.result == -4) opened = 0;
    EXPECT_EQ(CountLines(journal, "MOXFC_CloseAdapter"), opened);
    // Results 0 and -3 to -7 come after MOXFC_LoadLibrary was called. Of these, only -7, where the
    // load itself failed, needs no MOXFC_FreeLibrary; -1 and -2 never reach the load.
    bool loaded = c.result == 0 || c.result <= -3;
    EXPECT_EQ(CountLines(journal, "MOXFC_FreeLibrary"), loaded && c.result != -7 ? 1 : 0);
    if (c.path != nullptr) {
      // RTLD_NOLOAD gives null when the library is no longer loaded, so this checks that the read
      // unloaded it.
      EXPECT_EQ(dlopen(c.path, RTLD_NOLOAD | RTLD_LAZY), nullptr);
      // Removed now so the next case starts clean; TearDown's later unlink of the same path just
      // fails.
      unlink(c.path);
    }
    unlink("/etc/fcsimhba.journal");
  }
}

// The owning library is the vendor's management library, listed in
// "/etc/hba.conf": an HBA adapter handle reaches the extension.
class ThroughLayerTest : public VendorLibraryTest {
 protected:
  // Two adapters behind the vendor library, listed in hba.conf, with the wanted one at index 1.
  // moxWwn is the node WWN the extension reports: empty matches kWanted, and another value does
  // not.
  void Load(const std::vector<std::string>& failures, const std::string& moxWwn) {
    PutLibrary(kPath);
    SimHbaAdapter a = Adapter("qlogic QLE2562", kWanted, 0x015C1077, 0x0A);
    a.moxWwn = moxWwn;
    PutScenario({{kPath, failures, {Adapter("qlogic QLE2460", "2000000000000009", 1, 1), a}}});
    PutHbaConf(std::string("com.qlogic ") + kPath + "\n");
    ASSERT_EQ(HbaLoadLibraries(), 0);
    ASSERT_EQ(HbaGetNumberOfAdapters(), 2u);
  }
  // The second of the fixed qlogic paths checked in ChoiceByName.
  static constexpr const char* kPath = "/usr/lib64/libqlsdm-x86_64.so";
};

TEST_F(ThroughLayerTest, ReadsWhenTheNodeWwnMatches) {
  Load({}, "");
  char path[256], text[kStatusTextSize] = "";
  int32_t flag = -1;
  // Index 1 is the wanted adapter. path receives its library's path, which
  // ResolveAdapterAttributes2 needs before ReadPciLocationThroughLayer can be called.
  void* library = HbaGetLibraryOfAdapter(1, path);
  ASSERT_EQ(ResolveAdapterAttributes2("qlogic QLE2562", path, library, text, &flag), 1);
  ASSERT_EQ(flag, 0);
  HBA_HANDLE handle = HbaOpenAdapter("qlogic QLE2562");
  PciLocation location;
  EXPECT_EQ(ReadPciLocationThroughLayer(kWantedWwn, &location, text, handle), 0);
  EXPECT_STREQ(text, "read adapter attribs Success! handle used is 0x2");
  EXPECT_EQ(location.subsystemIds, 0x015C1077u);
  EXPECT_EQ(location.bus, 0x0A);
  HbaCloseAdapter(handle);
}

TEST_F(ThroughLayerTest, OtherNodeWwnChangesNothing) {
  Load({}, "2000000000000077");
  char path[256], text[kStatusTextSize] = "before";
  int32_t flag = -1;
  ResolveAdapterAttributes2("qlogic QLE2562", path, HbaGetLibraryOfAdapter(1, path), text, &flag);
  // ResolveAdapterAttributes2 overwrote text, so it is reset here; the check below then shows that
  // the read did not write it.
  std::strcpy(text, "before");
  HBA_HANDLE handle = HbaOpenAdapter("qlogic QLE2562");
  PciLocation location;
  EXPECT_EQ(ReadPciLocationThroughLayer(kWantedWwn, &location, text, handle), 0);
  EXPECT_STREQ(text, "before");
  // The location stays as constructed.
  EXPECT_EQ(location.subsystemIds, 0u);
  HbaCloseAdapter(handle);
}

TEST_F(ThroughLayerTest, FailedRead) {
  // The failing attributes call returns status 0x9, which appears in the text.
  Load({"moxattr"}, "");
  char path[256], text[kStatusTextSize];
  int32_t flag = -1;
  ResolveAdapterAttributes2("qlogic QLE2562", path, HbaGetLibraryOfAdapter(1, path), text, &flag);
  HBA_HANDLE handle = HbaOpenAdapter("qlogic QLE2562");
  PciLocation location;
  EXPECT_EQ(ReadPciLocationThroughLayer(kWantedWwn, &location, text, handle), -3);
  EXPECT_STREQ(text, "fail to read adapter attribs: handle used is 0x2: retStatus is 0x9");
  HbaCloseAdapter(handle);
}

TEST_F(ThroughLayerTest, AdapterReadsItsLocationWithoutReload) {
  Load({}, "");
  FcHbaAdapter adapter(1);
  ASSERT_EQ(adapter.ReadAttributes(), 0);
  EXPECT_EQ(adapter.pciSubsystemIds(), 0x11112222u);  // VendorSpecificID until the read
  // The adapter's library is the vendor library itself, so the extension is used through the
  // loaded layer.
  adapter.ReadPciLocation();
  EXPECT_EQ(adapter.pciSubsystemIds(), 0x015C1077u);
  EXPECT_EQ(adapter.pciBus(), 0x0A);
  EXPECT_EQ(adapter.pciFunction(), 1);
  EXPECT_EQ(adapter.pciDomain(), 2);
  std::string journal = Journal();
  // No FreeLibrary and a single registration show that nothing was unloaded or loaded again.
  EXPECT_EQ(CountLines(journal, "FreeLibrary"), 0);
  EXPECT_EQ(CountLines(journal, "HBA_RegisterLibrary"), 1);
  EXPECT_EQ(CountLines(journal, "OpenAdapter"), CountLines(journal, "CloseAdapter"));
}

TEST_F(VendorLibraryTest, AdapterWithoutTheExtensionKeepsItsLocation) {
  const char* path = "/usr/lib/libqlsdm.so";
  // The vendor library lacks the attributes entry, so ReadPciLocation leaves the values read by
  // ReadAttributes.
  PutLibrary(path, SimHbaVariant::kNoAttributes2);
  PutScenario({{path, {}, {Adapter("qlogic QLE2562", kWanted, 0x015C1077, 3)}}});
  PutHbaConf(std::string("com.qlogic ") + path + "\n");
  ASSERT_EQ(HbaLoadLibraries(), 0);
  ASSERT_EQ(HbaGetNumberOfAdapters(), 1u);
  FcHbaAdapter adapter(0);
  ASSERT_EQ(adapter.ReadAttributes(), 0);
  adapter.ReadPciLocation();
  EXPECT_EQ(adapter.pciSubsystemIds(), 0x11112222u);
  EXPECT_EQ(adapter.pciBus(), 0);
}

// Found through another library: the HBA libraries are unloaded, the
// vendor library read directly, and the HBA libraries loaded again.
TEST_F(VendorLibraryTest, AdapterOfAnotherLibraryIsReadDirectly) {
  const std::string generic = "/usr/lib/fcsim/generic.so";
  // Only the generic library is listed in hba.conf. The adapter's name selects libemsdm, which is
  // found at its third fixed path and reports the wanted adapter.
  PutLibrary(generic, SimHbaVariant::kNoExtension);
  PutLibrary("/lib/cim/libemsdm.so", SimHbaVariant::kNoRegister);
  PutScenario({{generic, {}, {Adapter("Emulex LPe1", kWanted, 0, 0)}},
               {"/lib/cim/libemsdm.so", {}, TwoAdapters()}});
  PutHbaConf("org.generic " + generic + "\n");
  ASSERT_EQ(HbaLoadLibraries(), 0);
  ASSERT_EQ(HbaGetNumberOfAdapters(), 1u);
  FcHbaAdapter adapter(0);
  ASSERT_EQ(adapter.ReadAttributes(), 0);
  adapter.ReadPciLocation();
  EXPECT_EQ(adapter.pciSubsystemIds(), 0xF10A10DFu);
  EXPECT_EQ(adapter.pciBus(), 5);
  EXPECT_EQ(HbaLibraryRow(0).status, kLibraryLoaded);  // loaded again
  std::string journal = Journal();
  // The generic library is freed once and registered twice: once at the first load and once at the
  // reload.
  EXPECT_EQ(CountLines(journal, generic + " FreeLibrary"), 1);
  EXPECT_EQ(CountLines(journal, generic + " HBA_RegisterLibrary"), 2);
  EXPECT_EQ(CountLines(journal, "MOXFC_FreeLibrary"), 1);
  // The name table stays: the adapter can still be opened.
  EXPECT_NE(HbaOpenAdapter("Emulex LPe1"), 0u);
}

}  // namespace
