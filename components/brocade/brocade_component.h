// BrocadeComp::CComponent: keeps the base discovery (the adapter inventory
// from the HBA libraries and sysfs), reads each adapter's installed boot
// code version from it, and flashes every adapter at once with the
// package's bcu_bootupdate tool and its boot image bfa_boot_fw. README.md
// beside this file describes the tool's command line and exit codes.
// Tests: tests/components/brocade/, tests/e2e/brocade/.
#ifndef COMPONENTS_BROCADE_BROCADE_COMPONENT_H_
#define COMPONENTS_BROCADE_BROCADE_COMPONENT_H_

#include <string>

#include "framework/base_component.h"

namespace BrocadeComp {

class CComponent : public CBaseCmp {
 public:
  CComponent() = default;
  ~CComponent() override = default;

  // The last dotted four-number version in v, or v unchanged.
  std::wstring CleanVersion(const std::wstring& v) override;
  // One record with one "Boot BIOS ROM" item per inventory record the
  // catalogue lists, in inventory order.
  void ReadInstalledFirmware() override;
  // Runs the tool once for all adapters, its output appended to the log;
  // 1 when it exited with 0, else 7.
  int Flash() override;
  // The catalogue's exact lookup; an empty key finds nothing.
  int FindReferenceDevice(const std::wstring& id) override;

  // 1 when the running kernel is at least 2.6.32, else 0; writes the
  // kernel numbers or the reason it could not tell.
  int CheckKernelVersion();
};

}  // namespace BrocadeComp

#endif  // COMPONENTS_BROCADE_BROCADE_COMPONENT_H_
