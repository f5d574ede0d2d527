// The records that the Brocade component builds from inventory records,
// against a catalogue set up in memory; the catalogue lookup and the
// kernel check of the constructed component. Runs in a simulated server:
// it constructs the component.
#include "components/brocade/brocade_component.h"

#include <sys/utsname.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "components/brocade/kernel_release.h"

namespace {

class Probe : public BrocadeComp::CComponent {
 public:
  using CComponent::m_inventory;
  std::vector<ReferenceDevice>& devices() { return m_catalogue.devices; }
  const std::vector<DeviceRecord>& records() const { return m_result.devices; }
};

ReferenceDevice Entry(const wchar_t* id, const wchar_t* model, const wchar_t* bios,
                      const wchar_t* duration = L"240") {
  ReferenceDevice e;
  e.type = L"Fibre Channel HBA";
  e.device_id = id;
  e.model = model;
  e.firmware = L"9.9.9";  // not used: the boot code is the one item
  e.bios = bios;
  e.duration = duration;
  return e;
}

FcHbaInventoryRecord Record(const char* device, const char* subsystem, const char* option_rom) {
  FcHbaInventoryRecord r;
  std::snprintf(r.pciDeviceId, sizeof r.pciDeviceId, "%s", device);
  std::snprintf(r.pciSubsystemId, sizeof r.pciSubsystemId, "%s", subsystem);
  std::snprintf(r.optionRomVersion, sizeof r.optionRomVersion, "%s", option_rom);
  return r;
}

std::vector<std::wstring> Fields(const FirmwareItem& i) {
  return {i.type, i.firmware_id, i.version, i.active_version,
          i.action, i.duration, i.message, i.shared};
}

TEST(BrocadeFirmware, RecordsFieldByFieldInInventoryOrder) {
  Probe probe;
  probe.devices() = {Entry(L"1657.0013.1657.0014", L"Brocade-1020", L"3.2.3.0"),
                     Entry(L"1657.0017.1657.0014", L"Brocade-825", L"3.2.3.0", L"300")};
  probe.m_inventory.Append(Record("16570017", "16570014", "BIOS 3.2.3.0 (build 12)"));
  probe.m_inventory.Append(Record("16570021", "16570014", "3.0.0.1"));  // not listed
  probe.m_inventory.Append(Record("16570013", "16570014", "10.2.3.4"));
  probe.m_inventory.Append(Record("16570013", "16570014", "3.0.0.1"));
  probe.m_inventory.Append(Record("16570013", "16570014", "Undefined"));
  testing::internal::CaptureStdout();
  probe.ReadInstalledFirmware();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no message while reading";

  ASSERT_EQ(probe.records().size(), 4u);
  const DeviceRecord& first = probe.records()[0];
  EXPECT_EQ(first.device_id, L"1657.0017.1657.0014");
  EXPECT_EQ(first.product_id, L"Brocade-825");
  EXPECT_EQ(first.busnumber, L"");
  EXPECT_EQ(first.funcnumber, L"");
  ASSERT_EQ(first.fw_items.size(), 1u);
  EXPECT_EQ(Fields(first.fw_items[0]),
            (std::vector<std::wstring>{L"Boot BIOS ROM", L"", L"3.2.3.0", L"3.2.3.0", L"rewrite",
                                       L"300", L"", L"no"}));
  struct Expected {
    const wchar_t* active;
    const wchar_t* action;
  } rest[] = {
      // 10 is newer than 3: a downgrade, not an upgrade from "0.2.3.4".
      {L"10.2.3.4", L"downgrade"},
      {L"3.0.0.1", L"upgrade"},
      // Text without a version is compared as it is.
      {L"Undefined", L"downgrade"},
  };
  for (size_t i = 0; i < 3; ++i) {
    const DeviceRecord& r = probe.records()[i + 1];
    EXPECT_EQ(r.product_id, L"Brocade-1020");
    ASSERT_EQ(r.fw_items.size(), 1u);
    EXPECT_EQ(r.fw_items[0].active_version, rest[i].active) << i;
    EXPECT_EQ(r.fw_items[0].action, rest[i].action) << i;
  }
}

TEST(BrocadeFirmware, LookupIsExactIgnoringCaseAndEmptyKeysFindNothing) {
  Probe probe;
  // An entry without a device_id, one in upper case, and one that is a
  // longer key than the records with only subsystem ids.
  probe.devices() = {Entry(L"", L"no id", L"1.0.0.0"), Entry(L"1657.00AB.1657.00CD", L"upper",
                                                             L"3.2.3.0"),
                     Entry(L"1657.0013.1657.0014", L"four groups", L"3.2.3.0")};
  EXPECT_EQ(probe.FindReferenceDevice(L""), -1);
  EXPECT_EQ(probe.FindReferenceDevice(L"1657.00ab.1657.00cd"), 1);
  EXPECT_EQ(probe.FindReferenceDevice(L"1657.0013"), -1);
  EXPECT_EQ(probe.FindReferenceDevice(L"1657.0013.1657.0014.0000"), -1);

  probe.m_inventory.Append(Record("N/A", "n/a", "3.2.3.0"));        // empty key
  probe.m_inventory.Append(Record("N/A", "16570014", "3.2.3.0"));   // subsystem ids only
  probe.m_inventory.Append(Record("165700ab", "165700cd", "3.2.3.0"));
  probe.ReadInstalledFirmware();
  ASSERT_EQ(probe.records().size(), 1u);
  EXPECT_EQ(probe.records()[0].device_id, L"1657.00ab.1657.00cd") << "the key as built";
  EXPECT_EQ(probe.records()[0].product_id, L"upper");
}

// A component further down the family changes the cleaning; reading the
// firmware must follow it.
class MarkingCleaner : public Probe {
 public:
  std::wstring CleanVersion(const std::wstring& v) override { return L"[" + v + L"]"; }
};

TEST(BrocadeFirmware, InstalledVersionGoesThroughTheVirtualCleaner) {
  MarkingCleaner probe;
  probe.devices() = {Entry(L"1657.0013.1657.0014", L"m", L"3.2.3.0")};
  probe.m_inventory.Append(Record("16570013", "16570014", "BIOS 3.2.3.0"));
  probe.ReadInstalledFirmware();
  ASSERT_EQ(probe.records().size(), 1u);
  EXPECT_EQ(probe.records()[0].fw_items[0].active_version, L"[BIOS 3.2.3.0]");
}

std::string LogText() {
  std::ifstream log("/var/mox/Component.log");
  std::stringstream text;
  text << log.rdbuf();
  return text.str();
}

TEST(BrocadeComponent, KernelCheckReadsTheRunningKernelAndLogsIt) {
  Probe probe;
  const std::string before = LogText();
  struct utsname system;
  ASSERT_EQ(uname(&system), 0);
  BrocadeComp::KernelCheck expected = BrocadeComp::CheckKernelVersion(system.release);
  testing::internal::CaptureStdout();
  EXPECT_EQ(probe.CheckKernelVersion(), expected.result);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), expected.message);
  EXPECT_EQ(LogText(), before + expected.message);
}

}  // namespace
