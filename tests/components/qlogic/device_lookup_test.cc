// The catalogue lookup: exact before contained, any case, several ids in
// one device_id, and keys that find nothing.
#include "components/qlogic/device_lookup.h"

#include <gtest/gtest.h>

namespace {

using QLogicComp::LookUpDevice;

ReferenceCatalogue Catalogue(std::initializer_list<const wchar_t*> ids) {
  ReferenceCatalogue catalogue;
  for (const wchar_t* id : ids) {
    ReferenceDevice device;
    device.device_id = id;
    catalogue.devices.push_back(device);
  }
  return catalogue;
}

TEST(DeviceLookup, ExactThenContained) {
  const ReferenceCatalogue catalogue = Catalogue({
      L"1077.2532.1077.015d 1077.2532.1077.015C",  // several adapters in one entry
      L"1077.2532.1077.015c",
      L"",
      L"1077.2031.1077.0241",
      L"1077.2031.1077.0241",
  });
  struct Case {
    const wchar_t* key;
    int index;
  } cases[] = {
      {L"1077.2532.1077.015C", 1},  // exact wins over an earlier entry containing it
      {L"1077.2532.1077.015D", 0},  // contained, in another case
      {L"1077.2532", 0},            // the first entry containing it
      {L"1077.2031.1077.0241", 3},  // the first of two equal entries
      {L"1077.2532.1077.015E", -1},
      {L"", -1},                    // never the entry with the empty id, nor any other
  };
  for (const Case& c : cases) EXPECT_EQ(LookUpDevice(catalogue, c.key), c.index) << c.key;
  EXPECT_EQ(LookUpDevice(Catalogue({}), L"1077.2532"), -1);
}

}  // namespace
