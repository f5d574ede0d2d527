// QLogic firmware reading through qlafwupdate's query, and the flash.
#include "components/qlogic/qlogic_component.h"

#include <cstdlib>

#include "base/shell.h"
#include "base/version.h"
#include "components/qlogic/device_lookup.h"
#include "components/qlogic/flash_outcome.h"
#include "components/qlogic/image_version.h"
#include "framework/flash_tool.h"

namespace QLogicComp {

namespace {

// The tool runs as root: executable for all, writable by its owner only.
const char kMakeExecutable[] = "chmod 755 ./qlafwupdate";
const char kQuery[] = "./qlafwupdate /q";

}  // namespace

std::wstring CComponent::CleanVersion(const std::wstring& v) { return CleanImageVersion(v); }

void CComponent::ReadInstalledFirmware() {
  RunUnchecked(kMakeExecutable);
  AddDevices(ReadQueryTables(RunCommand(kQuery)));
}

void CComponent::AddDevices(const QueryTables& tables) {
  for (size_t i = 0; i < m_inventory.size(); ++i) {
    int index = FindReferenceDevice(MakeDeviceId(i));
    if (index < 0) continue;  // not in this package's catalogue
    const ReferenceDevice& entry = m_catalogue.devices[index];
    DeviceRecord record;
    record.device_id = entry.device_id;
    record.product_id = entry.model;
    FirmwareItem item;
    item.type = L"Multiboot Image";
    item.version = entry.boot;
    item.active_version = InstalledImageVersion(tables, m_inventory.at(i).portWwnText);
    item.action = ActionWord(CompareVersions(item.version, item.active_version));
    item.duration = entry.duration;
    item.shared = L"no";
    record.fw_items.push_back(item);
    m_result.devices.push_back(record);
  }
}

int CComponent::FindReferenceDevice(const std::wstring& id) { return LookUpDevice(m_catalogue, id); }

int CComponent::Flash() {
  std::string command = UpdateCommand(m_silent, m_force);
  m_log.Write("Executing flash engine: ").Write(command).Write(std::string("\n"));
  RunUnchecked(kMakeExecutable);
  // The tool's output, error and descriptor 3 go to the log only.
  int status = RunFlashTool(command, m_log.path());
  m_log.Write("Flash Engine exit code: ").Write(ExitCodeOf(status)).Write(std::string("\n"));
  return ResultForWaitStatus(status);
}

}  // namespace QLogicComp
