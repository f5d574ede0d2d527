// The adapter pattern over query output lines, the padding of ids and the
// device key.
#include "components/emulex/adapter_line.h"

#include <gtest/gtest.h>

namespace {

using EmulexComp::AdapterLine;
using EmulexComp::AdapterLineParser;

// A query output line of seven "name=value" fields joined by ", ", in the order the parser
// expects.
const char kLine[] =
    "HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, Firmware=XY2.01A12, "
    "Boot Code=XY5.12a2";

TEST(AdapterLine, TheToolsLineSplitsIntoSevenFields) {
  AdapterLineParser parser;
  AdapterLine a;
  // Parse fills the fields and returns true only when the whole line matches.
  ASSERT_TRUE(parser.Parse(kLine, &a));
  EXPECT_EQ(a.model, "LPe12002");
  EXPECT_EQ(a.device_id, "F100");
  EXPECT_EQ(a.vendor_id, "10DF");
  EXPECT_EQ(a.subsystem_id, "F100");
  EXPECT_EQ(a.subsystem_vendor_id, "10DF");
  EXPECT_EQ(a.firmware, "XY2.01A12");
  EXPECT_EQ(a.boot_code, "XY5.12a2");
  // The key joins VID, PCI ID, SVID and SSID in that order with dots, so it is not the field order
  // of the line.
  EXPECT_EQ(EmulexComp::DeviceKey(a), "10DF.F100.10DF.F100");
}

TEST(AdapterLine, Variants) {
  struct Case {
    std::string line;
    // model, key, firmware, boot code
    const char* model;
    const char* key;
    const char* firmware;
    const char* boot;
  } cases[] = {
      {std::string(kLine) + "\r", "LPe12002", "10DF.F100.10DF.F100", "XY2.01A12", "XY5.12a2"},
      {"HBA=LPe16002B-M6, PCI ID=E200, VID=10DF, SSID=E20C, SVID=10DF, Firmware=10.2.370.16, "
       "Boot Code=UB11.2a3",
       "LPe16002B-M6", "10DF.E200.10DF.E20C", "10.2.370.16", "UB11.2a3"},
      {"HBA=OCe14102-UM, PCI ID=720, VID=10DF, SSID=E2A1, SVID=10DF, Firmware=10.7.110.34, "
       "Boot Code=10.7.110.34",
       "OCe14102-UM", "10DF.0720.10DF.E2A1", "10.7.110.34", "10.7.110.34"},
      // Short ids are padded; lower case is kept.
      {"HBA=LP9002, PCI ID=FE, VID=10df, SSID=1, SVID=10df, Firmware=CS3.93A0, Boot Code=HS1.42A1",
       "LP9002", "10df.00FE.10df.0001", "CS3.93A0", "HS1.42A1"},
      // Extra fields: the model swallows those before "PCI ID=" (greedy),
      // the firmware those before "Boot Code=", and the tail is ignored.
      {"HBA=LPe11002, Port=0, PCI ID=FE00, VID=10DF, SSID=FE12, SVID=10DF, Firmware=ZS2.82X4, "
       "Boot Code=ZB5.02a1, WWPN=10:00:00:00:c9:12:34:56, Link=up\r",
       "LPe11002, Port=0", "10DF.FE00.10DF.FE12", "ZS2.82X4", "ZB5.02a1"},
      {"HBA=LPe32002-M2, PCI ID=E300, VID=10DF, SSID=E322, SVID=10DF, Firmware=12.8.340.8, "
       "Build=2, Boot Code=XY12.8.340.8",
       "LPe32002-M2", "10DF.E300.10DF.E322", "12.8.340.8, Build=2", "XY12.8.340.8"},
      {"  HBA=LPe12000, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, Firmware=XY2.01A12, "
       "Boot Code=XY5.12a2",
       nullptr, nullptr, nullptr, nullptr},  // whole-line match: no leading blanks
      {"HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, Firmware=XY2.01A12",
       nullptr, nullptr, nullptr, nullptr},  // no boot code
      {"HBA=LPe12002, PCI ID=F1000, VID=10DF, SSID=F100, SVID=10DF, Firmware=XY2.01A12, "
       "Boot Code=XY5.12a2",
       nullptr, nullptr, nullptr, nullptr},  // an id of five characters
      {"HBA=LPe12002, PCI ID=, VID=10DF, SSID=F100, SVID=10DF, Firmware=XY2.01A12, "
       "Boot Code=XY5.12a2",
       nullptr, nullptr, nullptr, nullptr},  // an empty id
      {"HBA query complete: 2 adapter(s)", nullptr, nullptr, nullptr, nullptr},
      {"", nullptr, nullptr, nullptr, nullptr},
  };
  // One parser serves every case, and each case gets a fresh AdapterLine.
  AdapterLineParser parser;
  for (const Case& c : cases) {
    AdapterLine a;
    bool matched = parser.Parse(c.line, &a);
    // A null model marks a line that must be rejected; all other cases must match.
    ASSERT_EQ(matched, c.model != nullptr) << c.line;
    // Fields are compared only for matched lines, since a rejected line gives no values to check.
    if (!matched) continue;
    EXPECT_EQ(a.model, c.model) << c.line;
    EXPECT_EQ(EmulexComp::DeviceKey(a), c.key) << c.line;
    EXPECT_EQ(a.firmware, c.firmware) << c.line;
    EXPECT_EQ(a.boot_code, c.boot) << c.line;
  }
}

TEST(AdapterLine, ZeroPadId) {
  // Ids are left-padded with '0' to four characters, for example "FE" becomes "00FE"; empty text
  // gives four zeros, even though the parser itself rejects an empty id.
  EXPECT_EQ(EmulexComp::ZeroPadId(""), "0000");
  EXPECT_EQ(EmulexComp::ZeroPadId("FE"), "00FE");
  EXPECT_EQ(EmulexComp::ZeroPadId("10DF"), "10DF");
}

}  // namespace
