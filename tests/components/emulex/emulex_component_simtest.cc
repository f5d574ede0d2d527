// The records that Emulex discovery builds from query output, against a
// catalogue set up in memory. Runs in a simulated server: it constructs the
// component.
#include "components/emulex/emulex_component.h"

#include <gtest/gtest.h>

namespace {

// Exposes the protected AddAdapters together with the catalogue and result members, so tests feed
// query output directly and read the records without running any tool.
class Probe : public EmulexComp::CComponent {
 public:
  using CComponent::AddAdapters;
  std::vector<ReferenceDevice>& devices() { return m_catalogue.devices; }
  const std::vector<DeviceRecord>& records() const { return m_result.devices; }
};

// Every entry gets the same type and a duration of 120; bios_flag defaults to 2, and the
// converged-adapter case passes 0 with an empty bios and expects only the firmware item.
ReferenceDevice Entry(const wchar_t* id, const wchar_t* model, const wchar_t* firmware,
                      const wchar_t* bios, int bios_flag = 2) {
  ReferenceDevice e;
  e.type = L"Fibre Channel HBA";
  e.device_id = id;
  e.model = model;
  e.firmware = firmware;
  e.bios = bios;
  e.duration = L"120";
  e.bios_flag = bios_flag;
  return e;
}

// Every field of an item, in report order, for one comparison.
std::vector<std::wstring> Fields(const FirmwareItem& i) {
  // Lists the fields in a fixed order, so a single EXPECT shows every difference at once.
  return {i.type, i.firmware_id, i.version, i.active_version,
          i.action, i.duration, i.message, i.shared};
}

TEST(EmulexDiscovery, RecordAndItemsFieldByField) {
  Probe probe;
  // The catalogue id is in lower case while the tool prints upper case: the lookup ignores case,
  // and the record keeps the key as printed.
  probe.devices() = {Entry(L"10df.f100.10df.f100", L"LPe12002 8Gb 2-port", L"2.02A12", L"5.12a2")};
  // Only the HBA= line matches; the banner and the indented status line are passed over.
  probe.AddAdapters(
      "elxflash banner\n"
      "HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, Firmware=XY2.01A12, "
      "Boot Code=XY5.12a2\n"
      "  status: ready\n");
  ASSERT_EQ(probe.records().size(), 1u);
  const DeviceRecord& r = probe.records()[0];
  EXPECT_EQ(r.device_id, L"10DF.F100.10DF.F100") << "the key as the tool printed it";
  EXPECT_EQ(r.product_id, L"LPe12002 8Gb 2-port");
  EXPECT_EQ(r.busnumber, L"");
  EXPECT_EQ(r.funcnumber, L"");
  ASSERT_EQ(r.fw_items.size(), 2u);
  // "XY2.01A12" loses its two-letter prefix to become 2.01A12, and the kit's 2.02A12 is newer, so
  // the action is upgrade. In the boot item "XY5.12a2" becomes 5.12a2, equal to the kit, so the
  // action is rewrite and shared stays empty.
  EXPECT_EQ(Fields(r.fw_items[0]), (std::vector<std::wstring>{
                                       L"Firmware", L"", L"2.02A12", L"2.01A12", L"upgrade",
                                       L"120", L"", L"no"}));
  EXPECT_EQ(Fields(r.fw_items[1]), (std::vector<std::wstring>{
                                       L"Boot BIOS ROM", L"", L"5.12a2", L"5.12a2", L"rewrite",
                                       L"120", L"", L""}));
}

TEST(EmulexDiscovery, ActionsAndItemsByModel) {
  struct Case {
    const char* line;
    ReferenceDevice entry;
    size_t items;
    const wchar_t* firmware_action;
    // Cases worked through: "UB11.2a3" cuts to 11.2a3, above the kit's 11.2a2, hence downgrade.
    // For LPe37102 the firmware action is rewrite although the catalogue says 1.0, so that model's
    // kit version does not come from the catalogue. In the last case "7" and "8" lose their whole
    // text to the prefix cut, and an empty version sorts below any kit version, hence upgrade.
    const wchar_t* boot_action;  // when there is a boot item
  } cases[] = {
      // The split comparison: "2" = "2", then "02A12" < "03A12".
      {"HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, Firmware=XY2.03A12, "
       "Boot Code=XY5.12a3",
       Entry(L"10DF.F100.10DF.F100", L"m", L"2.02A12", L"5.12a2"), 2, L"downgrade", L"downgrade"},
      // A fixed kit version for LPe16002: 14.0.499.25 against 10.2.370.16.
      {"HBA=LPe16002B-M6, PCI ID=E200, VID=10DF, SSID=E20C, SVID=10DF, Firmware=10.2.370.16, "
       "Boot Code=UB11.2a3",
       Entry(L"10DF.E200.10DF.E20C", L"m", L"99.0", L"11.2a2"), 2, L"upgrade", L"downgrade"},
      {"HBA=LPe37102, PCI ID=F400, VID=10DF, SSID=F401, SVID=10DF, Firmware=14.4.473.14, "
       "Boot Code=XY14.4.473.14",
       Entry(L"10DF.F400.10DF.F401", L"m", L"1.0", L"14.4.473.14"), 2, L"rewrite", L"rewrite"},
      // Converged adapters keep both texts whole; no boot BIOS in the catalogue.
      {"HBA=OCe14102-UM, PCI ID=720, VID=10DF, SSID=E2A1, SVID=10DF, Firmware=10.7.110.34, "
       "Boot Code=10.7.110.34",
       Entry(L"10df.0720.10df.e2a1", L"m", L"11.0.1.1", L"", 0), 1, L"upgrade", nullptr},
      // A catalogue version without dots.
      {"HBA=LP9002, PCI ID=F900, VID=10DF, SSID=F900, SVID=10DF, Firmware=CS3.93A0, "
       "Boot Code=HS1.42A1",
       Entry(L"10DF.F900.10DF.F900", L"m", L"393a0", L"1.42a2"), 2, L"upgrade", L"upgrade"},
      // Texts too short for their prefix: empty installed versions.
      {"HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, Firmware=7, Boot Code=8",
       Entry(L"10DF.F100.10DF.F100", L"m", L"2.02A12", L"5.12a2"), 2, L"upgrade", L"upgrade"},
  };
  for (const Case& c : cases) {
    // A fresh probe for each case keeps the records of one line from building up into the next.
    Probe probe;
    probe.devices() = {c.entry};
    // A line feed is added because the output is split into lines before parsing.
    probe.AddAdapters(std::string(c.line) + "\n");
    ASSERT_EQ(probe.records().size(), 1u) << c.line;
    const DeviceRecord& r = probe.records()[0];
    ASSERT_EQ(r.fw_items.size(), c.items) << c.line;
    EXPECT_EQ(r.fw_items[0].action, c.firmware_action) << c.line;
    if (c.boot_action) {
      EXPECT_EQ(r.fw_items[1].action, c.boot_action) << c.line;
    }
  }
}

TEST(EmulexDiscovery, UnknownAndBrokenLinesAreSkippedOrderKept) {
  Probe probe;
  probe.devices() = {Entry(L"10DF.F100.10DF.F100", L"first", L"2.02A12", L"5.12a2"),
                     Entry(L"10DF.FE00.10DF.FE12", L"second", L"2.82X4", L"5.02a1")};
  // Five lines: the first matches the second entry, the next is not in the catalogue, the third
  // has no boot code, and the last two share one key. The result keeps output order and keeps both
  // duplicates, and the final line counts even without a line feed.
  probe.AddAdapters(
      "HBA=LPe11002, PCI ID=FE00, VID=10DF, SSID=FE12, SVID=10DF, Firmware=ZS2.82X4, "
      "Boot Code=ZB5.02a1\r\n"
      "HBA=LPe1250, PCI ID=F180, VID=10DF, SSID=F180, SVID=10DF, Firmware=XY2.01A12, "
      "Boot Code=XY5.12a2\n"  // not in the catalogue
      "HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, Firmware=XY2.01A12\n"
      "HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, Firmware=XY2.01A12, "
      "Boot Code=XY5.12a2\n"
      "HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, Firmware=XY2.02A12, "
      "Boot Code=XY5.12a2");  // same key again, last line without a line end
  ASSERT_EQ(probe.records().size(), 3u);
  EXPECT_EQ(probe.records()[0].product_id, L"second");
  // The carriage return before the line feed is not kept in the boot code.
  EXPECT_EQ(probe.records()[0].fw_items[1].active_version, L"5.02a1") << "the \\r is not kept";
  EXPECT_EQ(probe.records()[1].fw_items[0].active_version, L"2.01A12");
  EXPECT_EQ(probe.records()[2].fw_items[0].active_version, L"2.02A12");
  EXPECT_EQ(probe.records()[2].fw_items[0].action, L"rewrite");
}

TEST(EmulexDiscovery, NothingUsableInTheOutput) {
  Probe probe;
  probe.devices() = {Entry(L"10DF.F100.10DF.F100", L"m", L"1", L"1")};
  // All three calls add to the same result, and none of the texts holds a line the parser accepts.
  probe.AddAdapters("");
  probe.AddAdapters("ERROR");
  probe.AddAdapters("\n\n");
  EXPECT_TRUE(probe.records().empty());
}

// CleanVersion keeps the text up to the first blank, so a text that starts with a blank cleans to
// empty.
TEST(EmulexComponent, CleanVersionCutsAtTheFirstBlank) {
  EmulexComp::CComponent component;
  EXPECT_EQ(component.CleanVersion(L"2.01a12 (build 3)"), L"2.01a12");
  EXPECT_EQ(component.CleanVersion(L"2.01a12"), L"2.01a12");
  EXPECT_EQ(component.CleanVersion(L" 2.0"), L"");
  EXPECT_EQ(component.CleanVersion(L""), L"");
}

}  // namespace
