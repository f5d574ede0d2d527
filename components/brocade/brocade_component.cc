// Brocade firmware reading from the inventory, the kernel check and the
// flash through bcu_bootupdate.
#include "components/brocade/brocade_component.h"

#include <sys/utsname.h>

#include <cstdlib>

#include "base/shell.h"
#include "base/text.h"
#include "base/version.h"
#include "components/brocade/boot_version.h"
#include "components/brocade/flash_result.h"
#include "components/brocade/kernel_release.h"
#include "framework/catalogue.h"
#include "framework/flash_tool.h"

namespace BrocadeComp {

namespace {

const char kFlashCommand[] = "./bcu_bootupdate boot --update bfa_boot_fw -a";
// The tool runs as root: executable for all, writable by its owner only.
const char kMakeExecutable[] = "chmod 755 ./bcu_bootupdate";

}  // namespace

std::wstring CComponent::CleanVersion(const std::wstring& v) { return CleanBootVersion(v); }

void CComponent::ReadInstalledFirmware() {
  for (size_t i = 0; i < m_inventory.size(); ++i) {
    std::wstring key = MakeDeviceId(i);
    int index = FindReferenceDevice(key);
    if (index < 0) continue;  // not in this package's catalogue
    const ReferenceDevice& entry = m_catalogue.devices[index];

    DeviceRecord record;
    record.device_id = key;
    record.product_id = entry.model;

    FirmwareItem boot;
    boot.type = L"Boot BIOS ROM";
    boot.version = entry.bios;
    boot.active_version = CleanVersion(ToWide(m_inventory.at(i).optionRomVersion));
    boot.action = ActionWord(CompareVersions(boot.version, boot.active_version));
    boot.duration = entry.duration;
    boot.shared = L"no";
    record.fw_items.push_back(boot);
    m_result.devices.push_back(record);
  }
}

int CComponent::FindReferenceDevice(const std::wstring& id) {
  // A record without PCI texts yields an empty key; it names no adapter,
  // so it must not take the entry of a catalogue device whose id is empty.
  if (id.empty()) return -1;
  return FindDeviceIndex(m_catalogue, id);
}

int CComponent::CheckKernelVersion() {
  struct utsname system;
  if (uname(&system) != 0) {
    m_log.Write(std::string(kKernelUnreadable));
    return 0;
  }
  KernelCheck check = BrocadeComp::CheckKernelVersion(system.release);
  m_log.Write(check.message);
  return check.result;
}

int CComponent::Flash() {
  m_log.Write("Executing flash engine: ").Write(std::string(kFlashCommand)).Write(std::string("\n"));
  RunUnchecked(kMakeExecutable);
  // The tool's output, error and descriptor 3 go to the log only.
  FlashResult outcome = FlashResultOf(RunFlashTool(kFlashCommand, m_log.path()));
  m_log.Write("Flash Engine exit code: ").Write(outcome.exit_code).Write(std::string("\n"));
  return outcome.result;
}

}  // namespace BrocadeComp
