// The records the QLogic component builds from the inventory and the query
// tables, against a catalogue set up in memory. Runs in a simulated server:
// it constructs the component.
#include "components/qlogic/qlogic_component.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Probe lifts AddDevices and the catalogue, inventory and result members into public view. Tests
// fill the inputs directly and read the records that AddDevices builds.
class Probe : public QLogicComp::CComponent {
 public:
  using CComponent::AddDevices;
  std::vector<ReferenceDevice>& devices() { return m_catalogue.devices; }
  FcHbaInventoryList& inventory() { return m_inventory; }
  const std::vector<DeviceRecord>& records() const { return m_result.devices; }
};

// Every entry has the same firmware, bios and duration. Only boot varies, and boot is the version
// a record offers (2.20 in the first test).
ReferenceDevice Entry(const wchar_t* id, const wchar_t* model, const wchar_t* boot) {
  ReferenceDevice e;
  e.type = L"Fibre Channel HBA";
  e.device_id = id;
  e.model = model;
  e.firmware = L"8.00";
  e.bios = L"3.00";
  e.boot = boot;
  e.duration = L"240";
  return e;
}

FcHbaInventoryRecord Adapter(const char* device_ids, const char* subsystem_ids,
                             const char* port_wwn) {
  FcHbaInventoryRecord r;
  // snprintf truncates to the fixed field size and always terminates, so an over-long id cannot
  // overrun the record.
  snprintf(r.pciDeviceId, sizeof r.pciDeviceId, "%s", device_ids);
  snprintf(r.pciSubsystemId, sizeof r.pciSubsystemId, "%s", subsystem_ids);
  snprintf(r.portWwnText, sizeof r.portWwnText, "%s", port_wwn);
  return r;
}

std::vector<std::wstring> Fields(const FirmwareItem& i) {
  return {i.type, i.firmware_id, i.version, i.active_version,
          i.action, i.duration, i.message, i.shared};
}

// The WWNs are given here with colons and upper case, while the query output below uses dashes and
// lower case; the tables convert the latter to the former.
const char kPortA[] = "21:00:00:1B:32:00:00:01";
const char kPortB[] = "21:00:00:1B:32:00:00:02";

QLogicComp::QueryTables Tables() {
  return QLogicComp::ReadQueryTables(
      "HBA Instance: 0\nFlash Image: 2.10\nPort Name: 21-00-00-1b-32-00-00-01\nx\ny\n"
      "HBA Instance: 1\nFlash Image: 3.00\nPort Name: 21-00-00-1b-32-00-00-02\nx\ny\n"
      "HBA Instance: 2\nFlash Image: 1.00\nx\ny\nz\n");
}

TEST(QLogicComponent, RecordFieldByField) {
  Probe probe;
  probe.devices() = {Entry(L"1077.2532.1077.015C", L"QLE2562 8Gb", L"2.20")};
  probe.inventory().Append(Adapter("10772532", "1077015c", kPortA));
  // The key built from the inventory ids is lower case, yet it finds the 015C entry. Because 2.20
  // exceeds the installed 2.10 found through kPortA, the action is upgrade.
  probe.AddDevices(Tables());
  ASSERT_EQ(probe.records().size(), 1u);
  const DeviceRecord& r = probe.records()[0];
  EXPECT_EQ(r.device_id, L"1077.2532.1077.015C") << "the catalogue's id, not the key";
  EXPECT_EQ(r.product_id, L"QLE2562 8Gb");
  EXPECT_EQ(r.busnumber, L"");
  EXPECT_EQ(r.funcnumber, L"");
  ASSERT_EQ(r.fw_items.size(), 1u);
  EXPECT_EQ(Fields(r.fw_items[0]),
            (std::vector<std::wstring>{L"Multiboot Image", L"", L"2.20", L"2.10", L"upgrade",
                                       L"240", L"", L"no"}));
}

TEST(QLogicComponent, AdaptersInInventoryOrder) {
  Probe probe;
  probe.devices() = {Entry(L"1077.2532.1077.015c", L"exact", L"3.00"),
                     Entry(L"1077.2031.1077.0241 1077.2031.1077.0242", L"contained", L"2.00"),
                     Entry(L"", L"empty id", L"9.00")};
  probe.inventory().Append(Adapter("10772532", "1077015c", kPortB));     // rewrite
  probe.inventory().Append(Adapter("10772031", "10770242", kPortA));     // downgrade
  probe.inventory().Append(Adapter("10771234", "10770001", kPortA));     // not listed
  probe.inventory().Append(Adapter("10772532", "1077015c", "N/A"));      // no port
  probe.inventory().Append(Adapter("10772532", "1077015c", ""));         // no port text
  probe.inventory().Append(Adapter("N/A", "n/a", kPortA));               // no PCI identity
  // Of six adapters, the unlisted one and the one without PCI ids yield no record. The empty-id
  // entry is never matched.
  probe.AddDevices(Tables());
  ASSERT_EQ(probe.records().size(), 4u);
  struct Expected {
    const wchar_t* device_id;
    const wchar_t* active;
    const wchar_t* action;
  } expected[] = {
      {L"1077.2532.1077.015c", L"3.00", L"rewrite"},
      {L"1077.2031.1077.0241 1077.2031.1077.0242", L"2.10", L"downgrade"},
      {L"1077.2532.1077.015c", L"", L"upgrade"},
      {L"1077.2532.1077.015c", L"", L"upgrade"},
  };
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(probe.records()[i].device_id, expected[i].device_id) << i;
    EXPECT_EQ(probe.records()[i].fw_items[0].active_version, expected[i].active) << i;
    EXPECT_EQ(probe.records()[i].fw_items[0].action, expected[i].action) << i;
  }
}

TEST(QLogicComponent, VirtualLookupAndCleanVersion) {
  Probe probe;
  probe.devices() = {Entry(L"1077.2532.1077.015D,1077.2532.1077.015C", L"a", L"1"),
                     Entry(L"1077.2532.1077.015c", L"b", L"1")};
  // Called through the base reference, the virtual lookup reaches the component's own. 015C
  // exactly matches entry 1 even though entry 0 contains it, and 015d is found in entry 0 by
  // containment in any case.
  CBaseCmp& base = probe;
  EXPECT_EQ(base.FindReferenceDevice(L"1077.2532.1077.015C"), 1);
  EXPECT_EQ(base.FindReferenceDevice(L"1077.2532.1077.015d"), 0);
  EXPECT_EQ(base.FindReferenceDevice(L""), -1);
  EXPECT_EQ(base.CleanVersion(L"v.2.10 (beta)"), L"2.10");
}

}  // namespace
