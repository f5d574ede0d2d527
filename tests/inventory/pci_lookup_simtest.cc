// The sysfs lookup on a simulated /sys: the address expression, the count
// test on the subsystem files, bridges, the first candidate in find's order
// winning, missing files, and directory names the shell must not see bare.
#include <string>

#include "base/text.h"
#include "base/shell.h"
#include "inventory/pci_lookup.h"
#include "sim/sim_server.h"
#include "tests/inventory/sim_env.h"
#include "tests/support/hba_world.h"

namespace {

const std::string kBridge = "devices/pci0000:00/0000:00:1c.0";

using hbaworld::Device;

class PciLookupTest : public SimEnvTest {};

TEST_F(PciLookupTest, FindsDeviceBelowBridgeByAddressAndSubsystem) {
  PutSysfs({Device(kBridge, 0x8086, 0x3b42, 0x8086, 0x7270),
            Device(kBridge + "/0000:05:00.0", 0x1077, 0x2532, 0x1077, 0x015c),
            Device(kBridge + "/0000:05:00.1", 0x1077, 0x2532, 0x1077, 0x015d),
            Device("devices/pci0000:00/0000:00:03.0/0000:0a:00.0", 0x10df, 0xf100, 0x10df,
                   0xf10a)});
  EXPECT_EQ(GetPciDeviceId(0, 0x05, 0, 0x1077, 0x015c), "10772532");
  EXPECT_EQ(GetPciDeviceId(0, 0x05, 1, 0x1077, 0x015d), "10772532");
  EXPECT_EQ(GetPciDeviceId(0, 0x0a, 0, 0x10df, 0xf10a), "10dff100");
  // The device at the address holds other subsystem IDs: count 1, passed over.
  EXPECT_EQ(GetPciDeviceId(0, 0x05, 0, 0x1077, 0x015d), "N/A");
}

TEST_F(PciLookupTest, CountTest) {
  PutSysfs({Device("devices/pci0000:00/0000:00:02.0/0000:07:00.0", 0x1077, 0x2532, 0x1077,
                   0x1077),
            Device("devices/pci0000:00/0000:00:02.0/0000:08:00.0", 0x1077, 0x2532, 0x1077,
                   0x0001)});
  // Both files holding the same one of the two IDs still count 2.
  EXPECT_EQ(GetPciDeviceId(0, 0x07, 0, 0x1077, 0x9999), "10772532");
  // Only one file holds one of the IDs: count 1.
  EXPECT_EQ(GetPciDeviceId(0, 0x08, 0, 0x1077, 0x9999), "N/A");
  EXPECT_EQ(GetPciDeviceId(0, 0x08, 0, 0x2222, 0x9999), "N/A");
  // Case does not matter.
  EXPECT_EQ(GetPciDeviceId(0, 0x08, 0, 0x1077, 0x0001), "10772532");
  // Wrong domain, bus or function.
  EXPECT_EQ(GetPciDeviceId(1, 0x08, 0, 0x1077, 0x0001), "N/A");
  EXPECT_EQ(GetPciDeviceId(0, 0x09, 0, 0x1077, 0x0001), "N/A");
  EXPECT_EQ(GetPciDeviceId(0, 0x08, 1, 0x1077, 0x0001), "N/A");
}

TEST_F(PciLookupTest, BridgeWhoseAddressMatchesIsACandidateToo) {
  PutSysfs({Device(kBridge, 0x8086, 0x3b42, 0x8086, 0x7270),
            Device(kBridge + "/0000:05:00.0", 0x1077, 0x2532, 0x1077, 0x015c)});
  // Bus 0, function 0 matches the bridge's own address, and (unanchored)
  // the path of the device below it.
  EXPECT_EQ(GetPciDeviceId(0, 0x00, 0, 0x8086, 0x7270), "80863b42");
  EXPECT_EQ(GetPciDeviceId(0, 0x00, 0, 0x1077, 0x015c), "10772532");
  EXPECT_EQ(GetPciDeviceId(0, 0x00, 0, 0x1234, 0x5678), "N/A");
}

TEST_F(PciLookupTest, FirstInFindOrderWins) {
  PutSysfs({Device("devices/pci0000:00/0000:00:02.0/0000:06:01.0", 0x1077, 0x2432, 0x1077,
                   0x0138),
            Device("devices/pci0000:00/0000:00:02.0/0000:06:02.0", 0x1077, 0x2532, 0x1077,
                   0x0138)});
  std::string order = RunCommand("find /sys -name subsystem_vendor");
  std::string first = order.substr(0, order.find('\n'));
  std::string expected = first.find("06:01.0") != std::string::npos ? "10772432" : "10772532";
  EXPECT_EQ(GetPciDeviceId(0, 0x06, 0, 0x1077, 0x0138), expected);
}

TEST_F(PciLookupTest, MissingOrEmptyFiles) {
  SimPciDevice noDevice = Device("devices/pci0000:00/0000:00:02.0/0000:03:00.0", 0x1077, 0x2532,
                                 0x1077, 0x015c);
  noDevice.missing = {"device"};
  SimPciDevice noSubDevice = Device("devices/pci0000:00/0000:00:02.0/0000:04:00.0", 0x1077,
                                    0x2532, 0x1077, 0x015c);
  noSubDevice.missing = {"subsystem_device"};
  PutSysfs({noDevice, noSubDevice});
  EXPECT_EQ(GetPciDeviceId(0, 0x03, 0, 0x1077, 0x015c), "N/A");
  EXPECT_EQ(GetPciDeviceId(0, 0x04, 0, 0x1077, 0x015c), "N/A");
  // A kept directory whose device file has no line.
  WriteFileText("/sys/devices/pci0000:00/0000:00:02.0/0000:03:00.0/device", "");
  EXPECT_EQ(GetPciDeviceId(0, 0x03, 0, 0x1077, 0x015c), "N/A");
  WriteFileText("/sys/devices/pci0000:00/0000:00:02.0/0000:03:00.0/device", "0x2532\n");
  EXPECT_EQ(GetPciDeviceId(0, 0x03, 0, 0x1077, 0x015c), "10772532");
}

TEST_F(PciLookupTest, FormattingOfAddressAndIds) {
  PutSysfs({Device("devices/pci0003:00/0003:0a:00.0", 0x10df, 0xf100, 0x10df, 0xf100),
            Device("devices/pci0000:00/0000:00:1e.0/0000:ff:1f.7", 0x8, 0x20, 0xabcd, 0xef01)});
  EXPECT_EQ(GetPciDeviceId(3, 0x0a, 0, 0x10df, 0xf100), "10dff100");
  EXPECT_EQ(GetPciDeviceId(0, 0xff, 7, 0xABCD, 0xEF01), "00080020");
}

TEST_F(PciLookupTest, DirectoryNamesAreQuotedAndNotCut) {
  std::string odd = "devices/pci0000:00/it's a ;touch x; $(dir)/0000:05:00.0";
  // Longer than the 256-byte commands and 512-byte lines of old.
  std::string deep = "devices/pci0000:00/" + std::string(250, 'd') + "/" + std::string(250, 'e') +
                     "/" + std::string(100, 'f') + "/0000:06:00.0";
  PutSysfs({Device(odd, 0x1077, 0x2532, 0x1077, 0x015c),
            Device(deep, 0x10df, 0xe200, 0x10df, 0xe282)});
  EXPECT_EQ(GetPciDeviceId(0, 0x05, 0, 0x1077, 0x015c), "10772532");
  EXPECT_EQ(GetPciDeviceId(0, 0x06, 0, 0x10df, 0xe282), "10dfe200");
}

}  // namespace
