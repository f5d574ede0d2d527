// Emulex discovery through the kit's query, kit preparation and the flash.
#include "components/emulex/emulex_component.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "components/emulex/firmware_versions.h"
#include "components/emulex/flash_outcome.h"
#include "components/emulex/kit_files.h"
#include "base/process.h"
#include "base/shell.h"
#include "base/text.h"
#include "base/version.h"
#include "framework/flash_tool.h"

namespace EmulexComp {

namespace {

const char kArchivePattern[] = "elxflashStandalone*.zip";
const char kScriptPattern[] = "elxflashStandalone*/lx/elxflash.sh";
const char kScript[] = "./elxflashStandalone*/lx/elxflash.sh ";
const char kQuery[] = "./elxflashStandalone*/lx/elxflash.sh /q ";
const char kToLog[] =
    "1>> /var/mox/Component.log 2>> /var/mox/Component.log 3>> /var/mox/Component.log";

}  // namespace

bool CComponent::Discover() {
  if (PrepareKit() != 0) return false;
  AddAdapters(RunCommand(kQuery));
  return true;
}

void CComponent::AddAdapters(const std::string& query_output) {
  AdapterLineParser parser;
  for (const std::string& line : SplitLines(query_output)) {
    AdapterLine adapter;
    if (!parser.Parse(line, &adapter)) continue;
    std::wstring key = ToWide(DeviceKey(adapter).c_str());
    int index = FindReferenceDevice(key);
    if (index < 0) continue;  // not in this package's catalogue
    m_result.devices.push_back(MakeRecord(adapter, key, m_catalogue.devices[index]));
  }
}

DeviceRecord CComponent::MakeRecord(const AdapterLine& adapter, const std::wstring& key,
                                    const ReferenceDevice& entry) {
  AdapterVersions v = DeriveVersions(adapter, entry);
  DeviceRecord record;
  record.device_id = key;
  record.product_id = entry.model;

  FirmwareItem firmware;
  firmware.type = L"Firmware";
  firmware.version = v.reference_firmware;
  firmware.active_version = v.installed_firmware;
  firmware.action = ActionWord(v.split_firmware_comparison
                                   ? CompareSplitVersion(firmware.version, firmware.active_version)
                                   : CompareVersions(firmware.version, firmware.active_version));
  firmware.duration = entry.duration;
  firmware.shared = L"no";
  record.fw_items.push_back(firmware);

  if (entry.bios_flag != 0) {
    FirmwareItem boot;
    boot.type = L"Boot BIOS ROM";
    boot.version = entry.bios;
    boot.active_version = v.installed_boot_code;
    boot.action = ActionWord(CompareSplitVersion(boot.version, boot.active_version));
    boot.duration = entry.duration;
    record.fw_items.push_back(boot);
  }
  return record;
}

std::wstring CComponent::CleanVersion(const std::wstring& v) { return v.substr(0, v.find(L' ')); }

int CComponent::PrepareKit() {
  m_log.Write("Preparing the Emulex Kit...");
  std::string error = UnpackKit();
  if (!error.empty()) {
    m_log.Write("FAILED!\n");
    m_log.Write("ERROR! : " + error + "\n");
    return 1;
  }
  m_log.Write("done\n");
  return 0;
}

std::string CComponent::UnpackKit() {
  // The query and the flash name the script by its wildcard, so exactly one
  // archive and, once unpacked, exactly one script may be there: with two
  // archives unzip unpacks nothing, and with two kit directories the old
  // script would run with the new one's path as its first argument.
  std::vector<std::string> archives = MatchingPaths(kArchivePattern);
  if (archives.size() != 1) {
    return std::string("Expected one kit archive ") + kArchivePattern + ", found " +
           std::to_string(archives.size()) + ".";
  }
  // unzip's 1 is a warning with every file unpacked; above that, nothing
  // or not everything was.
  std::string unpack = "unzip -o " + ShellQuote(archives[0]) + " >/dev/null";
  int status = RunShell(unpack);
  if (status == -1 || ExitCodeOf(status) > 1)
    return "The kit archive " + archives[0] + " could not be unpacked.";

  std::vector<std::string> scripts = MatchingPaths(kScriptPattern);
  if (scripts.size() != 1) {
    return std::string("Expected one kit script ") + kScriptPattern + ", found " +
           std::to_string(scripts.size()) + ".";
  }
  // The script runs as root: it must be the archive's own file, not a link
  // to some other file whose mode would change and which would then run.
  // Executable for all, writable by its owner only.
  if (!MakeExecutableWithoutLinks(scripts[0]))
    return "The kit script " + scripts[0] + " is not a regular file.";
  return "";
}

int CComponent::Flash() {
  const std::string command = std::string(kScript) + (m_force ? " /f " : " /update ");
  // The logged line names the redirections; the log is opened here and
  // handed to the script as its output, error and descriptor 3, so no
  // shell opens it by name.
  m_log.Write("Executing flash engine: ").Write(command + kToLog).Write(std::string("\n"));
  int status = RunFlashTool(command, m_log.path());
  int code = ExitCodeOf(status);
  m_log.Write("Flash Engine exit code: ").Write(code).Write(std::string("\n"));
  // No child process means no update: its -1 would otherwise read as the
  // kit's own code 255 and be passed through.
  if (status == -1) return kStatusFailed;
  FlashOutcome outcome = InterpretExitCode(code);
  for (const std::string& message : outcome.messages) m_log.Write(message);
  return outcome.result;
}

}  // namespace EmulexComp
