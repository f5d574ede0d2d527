// EmulexComp::CComponent: discovers adapters through the elxflash kit's
// query output and flashes them all with the kit's script. The kit is a zip
// in the package directory; README.md beside this file describes what the
// component relies on.
// Tests: tests/components/emulex/, tests/e2e/emulex_*_test.cc.
#ifndef COMPONENTS_EMULEX_EMULEX_COMPONENT_H_
#define COMPONENTS_EMULEX_EMULEX_COMPONENT_H_

#include <string>

#include "components/emulex/adapter_line.h"
#include "framework/base_component.h"

namespace EmulexComp {

class CComponent : public CBaseCmp {
 public:
  CComponent() = default;
  ~CComponent() override = default;

  // Unpacks the kit, queries it and appends one record per adapter the
  // catalogue lists. False only when the kit could not be prepared.
  bool Discover() override;
  // The text up to its first blank.
  std::wstring CleanVersion(const std::wstring& v) override;
  // Unpacks the kit and makes its script executable: 0, or non-zero after
  // "FAILED!" and the reason when there is not exactly one archive, it
  // cannot be unpacked, there is not exactly one script, or the script is
  // not a regular file reached without links.
  int PrepareKit() override;
  // Runs the kit's update once for all adapters; the result is the exit
  // status: 1 done (reboot needed), 3 nothing done, 7 failed, or the
  // script's own code.
  int Flash() override;

 protected:
  // Preparation's checks and unpacking: empty, or the reason it failed.
  std::string UnpackKit();
  // Discovery's second half: the query output, line by line.
  void AddAdapters(const std::string& query_output);
  DeviceRecord MakeRecord(const AdapterLine& adapter, const std::wstring& key,
                          const ReferenceDevice& entry);
};

}  // namespace EmulexComp

#endif  // COMPONENTS_EMULEX_EMULEX_COMPONENT_H_
