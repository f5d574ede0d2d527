// Looking an inventory adapter's device key up in the catalogue: an exact
// match (ignoring case) first, then the first entry whose device_id
// contains the key, so one entry may list several adapters in one text.
// Tests: tests/components/qlogic/device_lookup_test.cc.
#ifndef COMPONENTS_QLOGIC_DEVICE_LOOKUP_H_
#define COMPONENTS_QLOGIC_DEVICE_LOOKUP_H_

#include <string>

#include "framework/catalogue.h"

namespace QLogicComp {

// Index of the first entry whose device_id, upper-cased, contains the
// upper-cased key; -1 when none does or the key is empty (an empty key
// would be found in every entry).
int FindDeviceContaining(const ReferenceCatalogue& catalogue, const std::wstring& key);

// The exact lookup, then FindDeviceContaining; -1 for an empty key.
int LookUpDevice(const ReferenceCatalogue& catalogue, const std::wstring& key);

}  // namespace QLogicComp

#endif  // COMPONENTS_QLOGIC_DEVICE_LOOKUP_H_
