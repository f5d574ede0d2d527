// Adapter and port records without a library: the tidying of attribute
// texts, the WWN, speed, state and type texts, statistics with unsupported
// counters, and the sample fill.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "inventory/adapter.h"
#include "inventory/port.h"

namespace {

// Each case runs in place on a 64-byte buffer: runs of spaces fold to one, and trailing bytes
// outside "!".."}" are dropped, so "   " ends as " " and "~~~" as "~".
TEST(TrimAttributeText, Cases) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"SN123   ", "SN123"},
      {"Dual  port   8Gb  HBA", "Dual port 8Gb HBA"},
      {"   ", " "},
      {"v1.0~", "v1.0"},                    // "~" is outside "!".."}"
      {"a\tb\t", "a\tb"},                   // inner TAB stays, trailing one goes
      {"x", "x"},
      {"", ""},
      {"~~~", "~"},                         // index 0 is never examined
      {"ab\xE9", "ab"},                     // bytes from 0x80 count as outside
      {"  lead", " lead"},
      {"Model}", "Model}"},
  };
  for (const Case& c : cases) {
    char text[64];
    std::strcpy(text, c.in.c_str());
    TrimAttributeText(text);
    // The input is printed in quotes on failure so blank or space-only cases can be told apart.
    EXPECT_EQ(std::string(text), c.out) << '"' << c.in << '"';
  }
}

TEST(WwnText, UpperCaseHexWithColons) {
  HBA_WWN wwn = {{0x20, 0x00, 0x00, 0xE0, 0x8B, 0x01, 0x02, 0x03}};
  EXPECT_EQ(WwnText(wwn), "20:00:00:E0:8B:01:02:03");
  // An adapter never filled keeps its defaults: "Undefined" texts, an all-zero node WWN and
  // subsystem IDs of 0, as in the inventory record of an adapter that refused to open.
  FcHbaAdapter adapter(0);
  EXPECT_EQ(adapter.NodeWwnText(), "00:00:00:00:00:00:00:00");
  EXPECT_EQ(adapter.name(), "Undefined");
  EXPECT_EQ(adapter.model(), "Undefined");
  EXPECT_EQ(adapter.pciSubsystemIds(), 0u);
}

TEST(FcHbaPort, SpeedStateAndTypeTexts) {
  // Only the listed codes have texts; any other code, such as 0x40 or 0, gives "Unknown".
  const std::pair<uint32_t, const char*> speeds[] = {
      {0x8008, "Not Negotiated"}, {0x30, "16 GB"}, {0x14, "10 GB"}, {0x18, "8 GB"},
      {0x8, "4 GB"}, {0x3, "2 GB"}, {0x1, "1 GB"}, {0x40, "Unknown"}, {0, "Unknown"}};
  for (const auto& s : speeds) EXPECT_EQ(FcHbaPort::SpeedText(s.first), s.second) << s.first;

  // One zeroed record is reused; each pass changes a single field and calls SetAttributes again,
  // so the text checked always follows the latest call.
  HBA_PORTATTRIBUTES record{};
  FcHbaPort port;
  EXPECT_EQ(port.StateText(), "Unknown");  // initial state 1
  EXPECT_EQ(port.TypeText(), "Unknown");   // initial type 1
  const std::pair<uint32_t, const char*> states[] = {
      {2, "Online"}, {3, "Offline"}, {4, "Bypassed"}, {5, "Diagnostics Mode"},
      {6, "Link Down"}, {7, "Error"}, {8, "Loopback"}, {9, "Unknown"}};
  for (const auto& s : states) {
    record.PortState = s.first;
    port.SetAttributes(record, 0);
    EXPECT_EQ(port.StateText(), s.second) << s.first;
  }
  // Codes 11 to 19 are not exercised here; 22 checks that a code past the table falls back to
  // "Unknown".
  const std::pair<uint32_t, const char*> types[] = {
      {2, "Other"}, {3, "Not Present"}, {4, "Unknown"}, {5, "Fabric"}, {6, "Public Loop"},
      {7, "FL Port"}, {8, "Fabric Port"}, {9, "Fabric expansion port"},
      {10, "Generic Fabric Port"}, {20, "Private Loop"}, {21, "Point to Point"},
      {22, "Unknown"}};
  for (const auto& t : types) {
    record.PortType = t.first;
    port.SetAttributes(record, 0);
    EXPECT_EQ(port.TypeText(), t.second) << t.first;
  }
}

TEST(FcHbaPort, AttributesAndStatistics) {
  HBA_PORTATTRIBUTES record{};
  record.PortWWN = {{0x21, 0, 0, 0x1B, 0x32, 0x0A, 0xBC, 0xDE}};
  record.FabricName = {{0x10, 0, 0, 0x05, 0x1E, 0x01, 0x02, 0x03}};
  record.PortFcId = 0x010200;
  record.PortSpeed = 0x10;
  record.PortMaxFrameSize = 2048;
  record.PortActiveFc4Types.bits[2] = 1;
  // The expected 256-character name shows the field is read up to its size, not up to a
  // terminator.
  std::memset(record.PortSymbolicName, 's', sizeof record.PortSymbolicName);  // no NUL
  std::strcpy(record.OSDeviceName, "/sys/class/fc_host/host3");
  FcHbaPort port;
  port.SetAttributes(record, 3);
  EXPECT_EQ(port.PortWwnText(), "21:00:00:1B:32:0A:BC:DE");
  EXPECT_EQ(port.FabricNameText(), "10:00:00:05:1E:01:02:03");
  EXPECT_EQ(port.portIndex(), 3);
  EXPECT_EQ(port.portFcId(), 0x010200u);
  EXPECT_EQ(port.portSymbolicName(), std::string(256, 's'));
  EXPECT_EQ(port.osDeviceName(), "/sys/class/fc_host/host3");
  EXPECT_EQ(port.activeFc4Types().bits[2], 1);

  HBA_PORTSTATISTICS statistics{};
  statistics.SecondsSinceLastReset = 100;
  // Counters are stored in a fixed order: index 0 is SecondsSinceLastReset, 1 is TxFrames and 14
  // is InvalidCRCCount; a -1 on the first set leaves index 1 at 0.
  statistics.TxFrames = -1;  // not supported by the library
  statistics.InvalidCRCCount = 7;
  port.SetStatistics(statistics);
  EXPECT_EQ(port.statistics()[0], 100);
  EXPECT_EQ(port.statistics()[1], 0);
  EXPECT_EQ(port.statistics()[14], 7);
  // On the second set, -1 keeps the earlier 100 at index 0 instead of clearing it, while the newly
  // supported TxFrames of 5 replaces the 0.
  statistics.SecondsSinceLastReset = -1;
  statistics.TxFrames = 5;
  port.SetStatistics(statistics);
  EXPECT_EQ(port.statistics()[0], 100);
  EXPECT_EQ(port.statistics()[1], 5);

  // A copy carries the WWN text, the statistics and the FC-4 type bits.
  FcHbaPort copy = port;
  EXPECT_EQ(copy.PortWwnText(), port.PortWwnText());
  EXPECT_EQ(copy.statistics()[14], 7);
  EXPECT_EQ(copy.activeFc4Types().bits[2], 1);
}

TEST(FcHbaPort, SampleFill) {
  FcHbaPort port;
  // The argument becomes both the port index and the supported speed, and counter i is filled with
  // i + 1 across all kPortCounters.
  port.FillSample(4);
  EXPECT_EQ(port.PortWwnText(), "FA:FA:FA:FA:FA:FA:FA:FA");
  EXPECT_EQ(port.FabricNameText(), "FB:FB:FB:FB:FB:FB:FB:FB");
  EXPECT_EQ(port.StateText(), "Online");
  EXPECT_EQ(port.TypeText(), "Fabric");
  EXPECT_EQ(FcHbaPort::SpeedText(port.speed()), "10 GB");
  EXPECT_EQ(port.portSymbolicName(), "ACME FC Port");
  EXPECT_EQ(port.osDeviceName(), "ACME OS Device");
  EXPECT_EQ(port.portFcId(), 99u);
  EXPECT_EQ(port.maxFrameSize(), 1024u);
  EXPECT_EQ(port.supportedSpeed(), 4u);
  EXPECT_EQ(port.portIndex(), 4);
  for (int i = 0; i < kPortCounters; ++i) EXPECT_EQ(port.statistics()[i], i + 1);
}

}  // namespace
