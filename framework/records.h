// What discovery found: one record per adapter with its firmware items,
// plus the report header texts. Plain values, copied when appended.
#ifndef FRAMEWORK_RECORDS_H_
#define FRAMEWORK_RECORDS_H_

#include <string>
#include <vector>

struct OsInfo {
  std::wstring id;  // "rhel4".."rhel6", "sles10", "sles11" or empty
};

struct FirmwareItem {
  std::wstring type;
  std::wstring firmware_id;
  std::wstring version;         // in the kit
  std::wstring active_version;  // installed on the adapter
  std::wstring action;          // "upgrade", "downgrade", "rewrite", "unknown"
  std::wstring duration;
  std::wstring message;
  std::wstring shared;
};

struct DeviceRecord {
  std::wstring device_id;
  std::wstring product_id;
  std::wstring busnumber;
  std::wstring funcnumber;
  std::vector<FirmwareItem> fw_items;
};

struct DiscoveryResult {
  OsInfo os;
  std::wstring type;
  std::wstring alt_name;
  std::wstring version;
  std::wstring takes_effect;
  std::vector<DeviceRecord> devices;
};

#endif  // FRAMEWORK_RECORDS_H_
