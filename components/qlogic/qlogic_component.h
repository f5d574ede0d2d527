// QLogicComp::CComponent: keeps the base discovery (the adapter inventory
// from the HBA libraries and sysfs), reads each adapter's installed
// multiboot image version from qlafwupdate's query, matched by the WWN of
// the adapter's first port, and flashes all adapters with one qlafwupdate
// call. README.md beside this file describes what it relies on.
// Tests: tests/components/qlogic/, tests/e2e/qlogic/.
#ifndef COMPONENTS_QLOGIC_QLOGIC_COMPONENT_H_
#define COMPONENTS_QLOGIC_QLOGIC_COMPONENT_H_

#include <string>

#include "components/qlogic/query_tables.h"
#include "framework/base_component.h"

namespace QLogicComp {

class CComponent : public CBaseCmp {
 public:
  CComponent() = default;
  ~CComponent() override = default;

  // The text before its first blank, without its first "v.".
  std::wstring CleanVersion(const std::wstring& v) override;
  // Queries qlafwupdate once and appends one record per inventory adapter
  // the catalogue lists. Writes no message; a missing or failing tool
  // leaves the installed versions empty.
  void ReadInstalledFirmware() override;
  // Runs the update once for all adapters; the result is the exit status:
  // 1 done (reboot needed), 3 nothing done, 7 failed, or the tool's code.
  int Flash() override;
  // Exact match first, then the first device_id containing the key.
  int FindReferenceDevice(const std::wstring& id) override;

 protected:
  // The second half of ReadInstalledFirmware: the records for the query's
  // tables, in inventory order.
  void AddDevices(const QueryTables& tables);
};

}  // namespace QLogicComp

#endif  // COMPONENTS_QLOGIC_QLOGIC_COMPONENT_H_
