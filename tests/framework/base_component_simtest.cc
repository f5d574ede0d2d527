// Base component operations that need a constructed component (its log
// constructor creates /var/mox): runs inside a simulated server.
#include <gtest/gtest.h>

#include "framework/base_component.h"

namespace {

class Probe : public CBaseCmp {
 public:
  ReferenceCatalogue& catalogue() { return m_catalogue; }
  FcHbaInventoryList& inventory() { return m_inventory; }
};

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

TEST(BaseComponent, MakeDeviceIdJoinsGroupsOfFour) {
  Probe probe;
  auto add = [&](const char* device, const char* subsystem) {
    FcHbaInventoryRecord r;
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
