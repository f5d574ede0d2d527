// The versions of one adapter line: what is installed (derived from the
// firmware and boot code texts by model) and what the kit brings (the
// catalogue, or one of two fixed versions for the newer models), and how
// the firmware versions compare.
// Tests: tests/components/emulex/firmware_versions_test.cc.
#ifndef COMPONENTS_EMULEX_FIRMWARE_VERSIONS_H_
#define COMPONENTS_EMULEX_FIRMWARE_VERSIONS_H_

#include <string>

#include "components/emulex/adapter_line.h"
#include "framework/catalogue.h"

namespace EmulexComp {

// Kit firmware of the models the catalogue does not describe.
extern const wchar_t kFirmware14_0[];  // "14.0.499.25"
extern const wchar_t kFirmware14_4[];  // "14.4.473.14"

struct AdapterVersions {
  std::wstring reference_firmware;
  std::wstring installed_firmware;
  std::wstring installed_boot_code;
  // The firmware compares in two parts around its first non-digit.
  bool split_firmware_comparison;
};

AdapterVersions DeriveVersions(const AdapterLine& adapter, const ReferenceDevice& entry);

// Reference and installed texts cut at their first non-digit; the leading
// parts compare first, then the trailing ones (the cut character itself
// takes no part). Same results as CompareVersions.
int CompareSplitVersion(const std::wstring& reference, const std::wstring& installed);

}  // namespace EmulexComp

#endif  // COMPONENTS_EMULEX_FIRMWARE_VERSIONS_H_
