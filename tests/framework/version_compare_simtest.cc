// The driver's update decision through a constructed component. Runs in a
// simulated server: GetRequiredAction belongs to a constructed component.
// The comparison itself: tests/base/version_test.cc.
#include <gtest/gtest.h>

#include "framework/base_component.h"
#include "framework/version_compare.h"

namespace {

class Probe : public CBaseCmp {
 public:
  DiscoveryResult& result() { return m_result; }
};

TEST(CompareVersions, MemberComparesKitFirst) {
  Probe probe;
  EXPECT_EQ(probe.CompareVersions(L"2.10", L"2.9"), 1);
  EXPECT_EQ(probe.CompareVersions(L"2.10a", L"2.9a"), -1);
  EXPECT_EQ(probe.CompareVersions(L"1.2.", L"1.2"), 0);
}

TEST(GetRequiredAction, UpgradeWinsThenDowngradeThenRewrite) {
  struct Case {
    std::vector<std::vector<const wchar_t*>> devices;  // action words per device
    int expected;
  } cases[] = {
      {{}, 0},
      {{{}}, 0},                                     // a device without items
      {{{L"downgrade"}, {L"upgrade"}}, 1},
      {{{L"rewrite", L"downgrade"}}, 4},
      {{{L"rewrite"}, {L"unknown"}}, 2},
      {{{L"unknown"}, {L"Upgrade", L"upgrade "}}, 0},  // exact words only
      {{{L"rewrite"}, {L"downgrade", L"unknown", L"upgrade"}}, 1},
  };
  for (const Case& c : cases) {
    Probe probe;
    for (const auto& actions : c.devices) {
      DeviceRecord record;
      for (const wchar_t* action : actions) {
        FirmwareItem item;
        item.action = action;
        record.fw_items.push_back(item);
      }
      probe.result().devices.push_back(record);
    }
    EXPECT_EQ(probe.GetRequiredAction(), c.expected) << "case " << (&c - cases);
  }
}

}  // namespace
