// The driver's decisions over plain data, without a constructed component:
// command-line words to options, discovery result to the required action,
// release texts to the OS identifier, discovery result to the report tree,
// PCI ids to the device key, and the catalogue lookup.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/catalogue.h"
#include "framework/device_key.h"
#include "framework/options.h"
#include "framework/os_identify.h"
#include "framework/report_tree.h"
#include "framework/version_compare.h"

namespace {

// The last word of each argv labels any mismatch. The rows together show that both '-' and '/'
// prefixes are accepted and that matching is case-sensitive, so /S /F /D /H do nothing. Unknown
// words such as /e are passed over. The word after /d becomes the path even when it looks like an
// option, and a later /d replaces an earlier path. Nothing after /h is applied, so a following /d
// leaves discovery false. A /d with no word after it gives kRejected but keeps any path already
// taken.
TEST(ParseOptions, WordsToOptions) {
  using O = RunOptions;
  struct Case {
    std::vector<const char*> argv;  // argv[0] included
    O::Outcome outcome;
    bool silent, force, discovery;
    const char* path;
  } cases[] = {
      {{"-s"}, O::kGo, true, false, false, ""},  // the program's own name counts
      {{"prog", "/d", "-g"}, O::kGo, false, true, true, "-g"},
      {{"prog", "-d", "a.xml", "/d", "b.xml", "/e"}, O::kGo, false, true, true, "b.xml"},
      {{"prog", "/S", "/F", "/D", "/H", "s"}, O::kGo, false, false, false, ""},
      {{"prog", "-f", "/h", "/d"}, O::kHelp, false, true, false, ""},
      {{"prog", "/s", "-d"}, O::kRejected, true, false, true, ""},
      {{"prog", "/d", "x.xml", "/d"}, O::kRejected, false, false, true, "x.xml"},
  };
  for (const Case& c : cases) {
    // argc is the full vector size, so argv[0] is parsed like any other word. data() is passed as
    // argv with no trailing null entry.
    RunOptions o = ParseOptions(static_cast<int>(c.argv.size()), c.argv.data());
    const std::string name = c.argv.back();
    EXPECT_EQ(o.outcome, c.outcome) << name;
    EXPECT_EQ(o.silent, c.silent) << name;
    EXPECT_EQ(o.force, c.force) << name;
    EXPECT_EQ(o.discovery, c.discovery) << name;
    // In both accepted /d rows force is expected true although no -f is given, while the rejected
    // /d row expects it false.
    EXPECT_EQ(o.outputPath, c.path) << name;
  }
}

// Builds one device per inner vector and one firmware item per action word, leaving every other
// field at its default. An empty outer vector gives no devices, and an empty inner one gives a
// device with no items.
DiscoveryResult WithActions(const std::vector<std::vector<const wchar_t*>>& devices) {
  DiscoveryResult result;
  for (const auto& actions : devices) {
    DeviceRecord record;
    for (const wchar_t* action : actions) {
      FirmwareItem item;
      item.action = action;
      record.fw_items.push_back(item);
    }
    result.devices.push_back(record);
  }
  return result;
}

TEST(RequiredAction, UpgradeWinsThenDowngradeThenRewrite) {
  // No devices and a device without items both give kActionNone.
  EXPECT_EQ(RequiredAction(WithActions({})), kActionNone);
  EXPECT_EQ(RequiredAction(WithActions({{}})), kActionNone);
  // The priority holds across devices: an upgrade on the second device outranks a downgrade on the
  // first.
  EXPECT_EQ(RequiredAction(WithActions({{L"downgrade"}, {L"upgrade"}})), kActionUpgrade);
  // Within one item list a downgrade beats a rewrite, so {rewrite, downgrade} gives 4.
  EXPECT_EQ(RequiredAction(WithActions({{L"rewrite", L"downgrade"}})), kActionDowngrade);
  // Unrecognised words are ignored, so the rewrite decides.
  EXPECT_EQ(RequiredAction(WithActions({{L"rewrite"}, {L"unknown"}})), kActionRewrite);
  // Words must match exactly: a capital letter or a trailing space makes the item count as no
  // action.
  EXPECT_EQ(RequiredAction(WithActions({{L"Upgrade", L"upgrade "}})), kActionNone);
  // The constants are fixed at 1, 2 and 4. These are the numbers version_compare_simtest expects
  // back from GetRequiredAction.
  EXPECT_EQ(kActionUpgrade, 1);
  EXPECT_EQ(kActionRewrite, 2);
  EXPECT_EQ(kActionDowngrade, 4);
}

TEST(IdentifyOsFromReleases, RedHatDecidesAloneThenSuse) {
  using Text = std::optional<std::string>;
  // Each text is a release file's contents, with nullopt for an absent file. When the
  // redhat-release text is present it alone decides, even when it is empty. Its release number 4,
  // 5 or 6 gives rhel4, rhel5 or rhel6, and 7 gives an empty id. The number may sit on a later
  // line, as in the 6.2 row. The SuSE-release text is read only when the first is absent: server
  // releases 10 and 11 give sles10 and sles11, and other texts give an empty id.
  struct Case {
    Text redhat, suse;
    const wchar_t* id;
  } cases[] = {
      {"Red Hat Enterprise Linux Server release 5.4 (Tikanga)\n", std::nullopt, L"rhel5"},
      {"Red Hat Enterprise Linux AS release 4 (Nahant Update 8)\n", std::nullopt, L"rhel4"},
      {"Red Hat Enterprise Linux Server\nrelease 6.2\n", std::nullopt, L"rhel6"},
      {"Red Hat Enterprise Linux Server release 7.9 (Maipo)\n", std::nullopt, L""},
      {std::nullopt, "SUSE Linux Enterprise Server 11 (x86_64)\nVERSION = 11\n", L"sles11"},
      {std::nullopt, "SUSE Linux Enterprise Server 10 (x86_64)\n", L"sles10"},
      {std::nullopt, "openSUSE 11.1 (x86_64)\n", L""},
      {"", "SUSE Linux Enterprise Server 11\n", L""},  // an empty Red Hat file still decides
      {std::nullopt, std::nullopt, L""},
  };
  // value_or("-") prints an absent text as "-", so an absent file and an empty one read
  // differently in a failure message.
  for (const Case& c : cases)
    EXPECT_EQ(IdentifyOsFromReleases(c.redhat, c.suse), c.id)
        << c.redhat.value_or("-") << " / " << c.suse.value_or("-");
}

// Serialises with indentation (format flag 1) into a buffer allocated by libxml2. The buffer is
// copied into a string of exactly size bytes and then released with xmlFree.
std::string Dump(const XmlDocument& doc) {
  xmlChar* text = nullptr;
  int size = 0;
  xmlDocDumpFormatMemory(doc.get(), &text, &size, 1);
  std::string out(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
  xmlFree(text);
  return out;
}

// Only a few fields are set. Every other element is still written, with an empty value, in a fixed
// order: the header fields, then devices, each device's fields, then its fw_items.
TEST(BuildReportTree, HeaderDevicesAndItemsInOrder) {
  DiscoveryResult result;
  result.type = L"FC HBA";
  DeviceRecord device;
  device.device_id = L"10df.f100.10df.f100";
  device.product_id = L"LPe12002";
  FirmwareItem item;
  item.type = L"Firmware";
  item.version = L"2.01a12";
  item.active_version = std::wstring(L"x") + wchar_t(0x1E9);  // narrowed to its low byte
  item.action = L"upgrade";
  item.duration = L"120";
  item.shared = L"no";
  device.fw_items.push_back(item);
  result.devices.push_back(device);

  XmlDocument doc = BuildReportTree(result);
  ASSERT_TRUE(doc);
  std::string xml = Dump(doc);
  xml = xml.substr(xml.find('\n') + 1);  // after the XML declaration
  // The wide values come out as single bytes, so L"x" followed by 0x1E9 appears in the attribute
  // as 'x' and the raw byte 0xE9.
  EXPECT_EQ(xml,
            "<olvan_rom_discovery version=\"2.0.0.0\">\n"
            "  <type value=\"FC HBA\"/>\n"
            "  <alt_name value=\"\"/>\n"
            "  <version value=\"\"/>\n"
            "  <takes_effect value=\"\"/>\n"
            "  <devices>\n"
            "    <device>\n"
            "      <device_id value=\"10df.f100.10df.f100\"/>\n"
            "      <product_id value=\"LPe12002\"/>\n"
            "      <busnumber value=\"\"/>\n"
            "      <funcnumber value=\"\"/>\n"
            "      <fw_item>\n"
            "        <type value=\"Firmware\"/>\n"
            "        <firmware_id value=\"\"/>\n"
            "        <version value=\"2.01a12\"/>\n"
            "        <active_version value=\"x\xE9\"/>\n"
            "        <action value=\"upgrade\"/>\n"
            "        <duration value=\"120\"/>\n"
            "        <message value=\"\"/>\n"
            "        <shared value=\"no\"/>\n"
            "      </fw_item>\n"
            "    </device>\n"
            "  </devices>\n"
            "</olvan_rom_discovery>\n");
}

// Values are narrowed to their low byte before the control check. After that, each byte below 0x20
// becomes '?', NUL included. The exceptions are tab, newline and carriage return, which are
// written as character references, and 0x7F, which passes unchanged.
TEST(BuildReportTree, ControlBytesBecomeQuestionMarksAfterNarrowing) {
  struct Case {
    std::wstring value;
    const char* attribute;  // as serialised
  } cases[] = {
      {std::wstring(L"a\x01" L"b\x08" L"c\x0B" L"d\x0C" L"e\x0E" L"f\x1F" L"g"),
       "a?b?c?d?e?f?g"},
      {std::wstring(L"\x1B[1m"), "?[1m"},
      {std::wstring(L"x") + wchar_t(0x101) + wchar_t(0x11B), "x??"},  // low bytes 0x01, 0x1B
      {std::wstring(L"a\0b", 3), "a?b"},
      {std::wstring(L"\t\n\r \x7F~"), "&#9;&#10;&#13; \x7F~"},
  };
  for (const Case& c : cases) {
    DiscoveryResult result;
    // Only alt_name is set. The search looks for the whole attribute anywhere in the dump.
    result.alt_name = c.value;
    XmlDocument doc = BuildReportTree(result);
    ASSERT_TRUE(doc);
    std::string xml = Dump(doc);
    EXPECT_NE(xml.find(std::string("<alt_name value=\"") + c.attribute + "\"/>"),
              std::string::npos)
        << xml;
  }
}

// Each argument's eight hex digits are split into two groups of four joined by a dot. The two
// halves are then joined, for example "10dff10a" becomes "10df.f10a". "N/A" in any letter case
// drops its half, and two absent ids give an empty key.
TEST(DeviceKey, GroupsOfFourAndAbsentIds) {
  EXPECT_EQ(DeviceKeyFromPciIds("10df0724", "10df0724"), L"10df.0724.10df.0724");
  EXPECT_EQ(DeviceKeyFromPciIds("10df0724", "N/A"), L"10df.0724");
  EXPECT_EQ(DeviceKeyFromPciIds("n/A", "10dff10a"), L"10df.f10a");
  EXPECT_EQ(DeviceKeyFromPciIds("N/A", "n/a"), L"");
}

TEST(FindDeviceIndex, ExactIgnoringCase) {
  ReferenceCatalogue catalogue;
  // An empty catalogue gives -1.
  EXPECT_EQ(FindDeviceIndex(catalogue, L"10DF.F100"), -1);
  catalogue.devices.resize(2);
  catalogue.devices[0].device_id = L"10df.f100.10df.f100";
  catalogue.devices[1].device_id = L"10df.e200.10df.e20c";
  // Case is ignored, but the whole id must be equal. The result is the position in
  // catalogue.devices.
  EXPECT_EQ(FindDeviceIndex(catalogue, L"10DF.E200.10DF.E20C"), 1);
  EXPECT_EQ(FindDeviceIndex(catalogue, L"10df.f100"), -1) << "no substring match";
}

}  // namespace
