// A simulated adapter-vendor management library: a shared object that
// exports HBA_RegisterLibrary with the standard entry points and the
// MOXFC_ extension entry points, serving the adapters, ports, statistics,
// versions and PCI locations that the scenario file describes for the
// path it was loaded from, with failures on demand. Built in variants
// without HBA_RegisterLibrary, without any MOXFC_ entry point, or without
// MOXFC_GetAdapterAttributes2. The scenario format is in README.md.
// Tests: tests/inventory/*_simtest.cc, tests/inventory/e2e_test.cc.
#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "inventory/hba_types.h"

// Exports the names with C linkage and default visibility so that dlsym finds them even when the
// build hides other symbols.
#define FCSIM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Shared by every copy of the library; each copy reads only the blocks that a library line opens
// with its own path.
const char kScenarioPath[] = "/etc/fcsimhba.conf";

// One port of an adapter, with its attributes, its statistics counters and the calls that should
// fail for it.
struct Port {
  HBA_PORTATTRIBUTES attributes{};
  HBA_PORTSTATISTICS statistics{};
  std::set<std::string> failures;  // "attributes", "statistics"
};

// An adapter found by name at open time; portsGiven protects an explicit port count from later
// port lines, and moxWwn, when given, replaces NodeWWN only in the extension's attributes record.
struct Adapter {
  std::string name;
  HBA_ADAPTERATTRIBUTES attributes{};
  bool portsGiven = false;
  HBA_WWN moxWwn{};
  bool moxWwnGiven = false;
  HBA_UINT32 pciSubsystemIds = 0;
  HBA_UINT8 pciBus = 0, pciFunction = 0, pciDomain = 0;
  std::vector<Port> ports;
  std::set<std::string> failures;  // "open", "attributes"
};

// The parsed scenario of this copy; an empty journal means no call is recorded.
struct Scenario {
  std::string journal;
  std::set<std::string> failures;  // register version load moxload moxname moxopen moxattr
  std::vector<Adapter> adapters;
};

// Replaced whole by each LoadScenario call, which the standard load, the extension load and
// registration all make.
Scenario g_scenario;

// The path this copy of the library was loaded from.
std::string OwnPath() {
  // dladdr on a function of this object gives the file this copy was loaded from, so copies loaded
  // from different paths each find their own blocks.
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&OwnPath), &info) == 0 || info.dli_fname == nullptr)
    return std::string();
  return info.dli_fname;
}

// Decodes "\\" and "\xHH" escapes.
std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A doubled backslash becomes one; "\\x" takes exactly the next two characters as hex and
    // needs both to be present.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      out += static_cast<char>(std::strtoul(text.substr(i + 2, 2).c_str(), nullptr, 16));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

HBA_WWN ParseWwn(const std::string& hex) {
  HBA_WWN wwn{};
  // Takes up to eight pairs of hex digits from the start with no separators; missing bytes stay 0,
  // and an odd final digit is ignored.
  for (size_t i = 0; i < 8 && 2 * i + 1 < hex.size(); ++i)
    wwn.wwn[i] = static_cast<HBA_UINT8>(std::strtoul(hex.substr(2 * i, 2).c_str(), nullptr, 16));
  return wwn;
}

void SetText(char* field, size_t size, const std::string& value) {
  // Zeroes the whole field, then copies at most size bytes, so a shorter value stays
  // NUL-terminated.
  std::memset(field, 0, size);
  std::copy_n(value.data(), value.size() < size ? value.size() : size, field);
}

// Field names that are not in the table are ignored.
void SetAdapterText(HBA_ADAPTERATTRIBUTES& a, const std::string& field, const std::string& v) {
  struct {
    const char* name;
    char* data;
    size_t size;
  } fields[] = {
      {"Manufacturer", a.Manufacturer, sizeof a.Manufacturer},
      {"SerialNumber", a.SerialNumber, sizeof a.SerialNumber},
      {"Model", a.Model, sizeof a.Model},
      {"ModelDescription", a.ModelDescription, sizeof a.ModelDescription},
      {"NodeSymbolicName", a.NodeSymbolicName, sizeof a.NodeSymbolicName},
      {"HardwareVersion", a.HardwareVersion, sizeof a.HardwareVersion},
      {"DriverVersion", a.DriverVersion, sizeof a.DriverVersion},
      {"OptionROMVersion", a.OptionROMVersion, sizeof a.OptionROMVersion},
      {"FirmwareVersion", a.FirmwareVersion, sizeof a.FirmwareVersion},
      {"DriverName", a.DriverName, sizeof a.DriverName},
  };
  for (auto& f : fields)
    if (field == f.name) SetText(f.data, f.size, v);
}

// Reads the block of the scenario file that belongs to this library.
void LoadScenario() {
  // Resetting first keeps a reload from adding adapters to those of an earlier load.
  g_scenario = Scenario();
  std::ifstream in(kScenarioPath);
  std::string self = OwnPath(), line;
  bool mine = false;
  // Records whether the latest adapter or port line came last; a fail line applies at that level.
  enum { kLibrary, kAdapter, kPort } level = kLibrary;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    std::string rest;
    std::getline(words, rest);
    // Only the one space after the key is dropped; further leading spaces stay in the value.
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    // A journal line takes effect in any block, whichever library owns it, and a later one wins.
    if (key == "journal") {
      g_scenario.journal = rest;
    } else if (key == "library") {
      // A library line opens a block read only when its path equals this copy's path, and it
      // returns the level to the library so that fail lines after it apply library-wide.
      mine = rest == self;
      level = kLibrary;
    }
    if (!mine || key == "library") continue;
    std::istringstream values(rest);
    // Each key applies to the most recent adapter and to that adapter's most recent port.
    Adapter* adapter = g_scenario.adapters.empty() ? nullptr : &g_scenario.adapters.back();
    Port* port = adapter == nullptr || adapter->ports.empty() ? nullptr : &adapter->ports.back();
    if (key == "fail") {
      // The level is adapter or port only after an adapter or port line of this block, so the
      // matching pointer is set when used.
      if (level == kLibrary) g_scenario.failures.insert(rest);
      if (level == kAdapter) adapter->failures.insert(rest);
      if (level == kPort) port->failures.insert(rest);
    } else if (key == "adapter") {
      g_scenario.adapters.emplace_back();
      g_scenario.adapters.back().name = Unescape(rest);
      level = kAdapter;
    } else if (adapter == nullptr) {  // NOLINT(bugprone-branch-clone): keys below need an adapter
      continue;
    } else if (key == "text") {
      std::string field;
      values >> field;
      // The value is everything after the field name and one separator, so "text Model X Y" sets
      // Model to "X Y".
      std::string value = rest.size() > field.size() ? rest.substr(field.size() + 1) : "";
      SetAdapterText(adapter->attributes, field, Unescape(value));
    } else if (key == "nodewwn") {
      adapter->attributes.NodeWWN = ParseWwn(rest);
    } else if (key == "moxwwn") {
      adapter->moxWwn = ParseWwn(rest);
      adapter->moxWwnGiven = true;
    } else if (key == "vendorid") {
      // Read as hex; the port count below is decimal.
      adapter->attributes.VendorSpecificID = std::strtoul(rest.c_str(), nullptr, 16);
    } else if (key == "ports") {
      adapter->attributes.NumberOfPorts = std::strtoul(rest.c_str(), nullptr, 10);
      adapter->portsGiven = true;
    } else if (key == "pci") {
      unsigned ids = 0, bus = 0, function = 0, domain = 0;
      // Four hex numbers: subsystem ids, bus, function and domain; any missing read as 0, and the
      // last three are cut to 8 bits.
      values >> std::hex >> ids >> bus >> function >> domain;
      adapter->pciSubsystemIds = ids;
      adapter->pciBus = static_cast<HBA_UINT8>(bus);
      adapter->pciFunction = static_cast<HBA_UINT8>(function);
      adapter->pciDomain = static_cast<HBA_UINT8>(domain);
    } else if (key == "port") {
      adapter->ports.emplace_back();
      adapter->ports.back().attributes.PortWWN = ParseWwn(rest);
      // Without a ports line, the count follows the port lines, so three port lines give
      // NumberOfPorts 3; an explicit count stays even if the lines differ.
      if (!adapter->portsGiven)
        adapter->attributes.NumberOfPorts = static_cast<HBA_UINT32>(adapter->ports.size());
      level = kPort;
    } else if (port == nullptr) {
      continue;
    } else if (key == "fcid") {
      // The bases differ by key: fcid, speed and supported are hex, while type, state and maxframe
      // are decimal.
      port->attributes.PortFcId = std::strtoul(rest.c_str(), nullptr, 16);
    } else if (key == "type") {
      port->attributes.PortType = std::strtoul(rest.c_str(), nullptr, 10);
    } else if (key == "state") {
      port->attributes.PortState = std::strtoul(rest.c_str(), nullptr, 10);
    } else if (key == "speed") {
      port->attributes.PortSpeed = std::strtoul(rest.c_str(), nullptr, 16);
    } else if (key == "supported") {
      port->attributes.PortSupportedSpeed = std::strtoul(rest.c_str(), nullptr, 16);
    } else if (key == "maxframe") {
      port->attributes.PortMaxFrameSize = std::strtoul(rest.c_str(), nullptr, 10);
    } else if (key == "fabric") {
      port->attributes.FabricName = ParseWwn(rest);
    } else if (key == "symname") {
      SetText(port->attributes.PortSymbolicName, sizeof port->attributes.PortSymbolicName,
              Unescape(rest));
    } else if (key == "osname") {
      SetText(port->attributes.OSDeviceName, sizeof port->attributes.OSDeviceName,
              Unescape(rest));
    } else if (key == "stats") {
      // Fills 15 HBA_INT64 counters laid out one after another from SecondsSinceLastReset; missing
      // values read as 0.
      HBA_INT64* counters = &port->statistics.SecondsSinceLastReset;
      for (int i = 0; i < 15; ++i) values >> counters[i];
    }
  }
}

// One line per call into the journal file, when the scenario names one.
void Journal(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Journal(const char* format, ...) {
  // With no journal named, or a file that cannot be opened, the entry is dropped without notice.
  if (g_scenario.journal.empty()) return;
  // Opened in append mode and closed after each entry, so several copies and processes can add to
  // one file; each line begins with this copy's path.
  FILE* out = std::fopen(g_scenario.journal.c_str(), "a");
  if (out == nullptr) return;
  (void)std::fprintf(out, "%s ", OwnPath().c_str());
  va_list args;
  va_start(args, format);
  (void)std::vfprintf(out, format, args);
  va_end(args);
  (void)std::fputc('\n', out);
  (void)std::fclose(out);
}

// Library-wide failures only; per-adapter and per-port ones are checked in the calls themselves.
bool Fails(const std::string& what) { return g_scenario.failures.count(what) != 0; }

// Handles carry junk in their upper half; the adapter is the lower half - 1.
HBA_UINT32 HandleOf(size_t index) { return 0x5A0000u | static_cast<HBA_UINT32>(index + 1); }

Adapter* AdapterOf(HBA_UINT32 handle) {
  // The lower 16 bits minus one index the adapters, so handle 0x5A0002 names the second adapter; a
  // low half of 0 or beyond the count gives null.
  size_t low = handle & 0xFFFF;
  if (low == 0 || low > g_scenario.adapters.size()) return nullptr;
  return &g_scenario.adapters[low - 1];
}

HBA_UINT32 Open(const char* name, const char* call, bool fail) {
  // Every attempt is journaled with the name as given, failing ones included.
  Journal("%s %s", call, name);
  // 0 means failure, whether forced, from an adapter's "open" failure or from an unknown name;
  // HandleOf never yields 0 because its upper half is set.
  if (fail) return 0;
  for (size_t i = 0; i < g_scenario.adapters.size(); ++i) {
    if (g_scenario.adapters[i].name != name) continue;
    if (g_scenario.adapters[i].failures.count("open")) return 0;
    return HandleOf(i);
  }
  return 0;
}

// snprintf cuts the name to size - 1 characters and terminates it; the standard call passes 256
// and the extension 1024.
void CopyName(size_t index, char* name, size_t size) {
  (void)std::snprintf(name, size, "%s", g_scenario.adapters[index].name.c_str());
}

// ---- Standard entry points.

HBA_UINT32 SimGetVersion() { return Fails("version") ? 0 : 2; }

// Reloads the scenario, so edits to the file between loads take effect.
HBA_STATUS SimLoadLibrary() {
  LoadScenario();
  Journal("LoadLibrary");
  return Fails("load") ? HBA_STATUS_ERROR : HBA_STATUS_OK;
}

HBA_STATUS SimFreeLibrary() {
  Journal("FreeLibrary");
  return HBA_STATUS_OK;
}

HBA_UINT32 SimGetNumberOfAdapters() { return static_cast<HBA_UINT32>(g_scenario.adapters.size()); }

HBA_STATUS SimGetAdapterName(HBA_UINT32 index, char* name) {
  // index is unsigned, so this one comparison rejects every bad value.
  if (index >= g_scenario.adapters.size()) return HBA_STATUS_ERROR_ILLEGAL_INDEX;
  CopyName(index, name, 256);
  return HBA_STATUS_OK;
}

HBA_HANDLE SimOpenAdapter(char* name) { return Open(name, "OpenAdapter", false); }

// Only journals; handles are not tracked, so a closed handle still resolves afterwards.
void SimCloseAdapter(HBA_HANDLE handle) { Journal("CloseAdapter %u", handle); }

HBA_STATUS SimGetAdapterAttributes(HBA_HANDLE handle, HBA_ADAPTERATTRIBUTES* attributes) {
  Adapter* adapter = AdapterOf(handle);
  if (adapter == nullptr) return HBA_STATUS_ERROR_INVALID_HANDLE;
  // The adapter's "attributes" failure is checked only after the handle resolves.
  if (adapter->failures.count("attributes")) return HBA_STATUS_ERROR;
  *attributes = adapter->attributes;
  return HBA_STATUS_OK;
}

HBA_STATUS SimGetAdapterPortAttributes(HBA_HANDLE handle, HBA_UINT32 index,
                                       HBA_PORTATTRIBUTES* attributes) {
  Adapter* adapter = AdapterOf(handle);
  if (adapter == nullptr) return HBA_STATUS_ERROR_INVALID_HANDLE;
  // A port index beyond the port lines fails even when a ports line gave a larger count.
  if (index >= adapter->ports.size()) return HBA_STATUS_ERROR_ILLEGAL_INDEX;
  if (adapter->ports[index].failures.count("attributes")) return HBA_STATUS_ERROR;
  *attributes = adapter->ports[index].attributes;
  return HBA_STATUS_OK;
}

HBA_STATUS SimGetPortStatistics(HBA_HANDLE handle, HBA_UINT32 index,
                                HBA_PORTSTATISTICS* statistics) {
  Adapter* adapter = AdapterOf(handle);
  if (adapter == nullptr) return HBA_STATUS_ERROR_INVALID_HANDLE;
  if (index >= adapter->ports.size()) return HBA_STATUS_ERROR_ILLEGAL_INDEX;
  // A port's "statistics" failure leaves the caller's buffer untouched.
  if (adapter->ports[index].failures.count("statistics")) return HBA_STATUS_ERROR;
  *statistics = adapter->ports[index].statistics;
  return HBA_STATUS_OK;
}

// The entry points the inventory does not use: each notes its call with
// the handle it got and returns 40 plus its place in the table, so that a
// caller can tell which one it reached.
HBA_STATUS Noted(const char* call, HBA_HANDLE handle, HBA_STATUS result) {
  Journal("%s %u", call, handle);
  // An unknown handle yields the invalid-handle status instead of the fixed result; with a valid
  // handle GetDiscoveredPortAttributes returns 50.
  return AdapterOf(handle) == nullptr ? HBA_STATUS_ERROR_INVALID_HANDLE : result;
}

HBA_STATUS SimGetDiscoveredPortAttributes(HBA_HANDLE h, HBA_UINT32, HBA_UINT32,
                                          HBA_PORTATTRIBUTES*) {
  return Noted("GetDiscoveredPortAttributes", h, 50);
}
HBA_STATUS SimGetPortAttributesByWWN(HBA_HANDLE h, HBA_WWN, HBA_PORTATTRIBUTES*) {
  return Noted("GetPortAttributesByWWN", h, 51);
}
HBA_STATUS SimSendCTPassThru(HBA_HANDLE h, void*, HBA_UINT32, void*, HBA_UINT32) {
  return Noted("SendCTPassThru", h, 52);
}
// The result is discarded, but the call is still journaled.
void SimRefreshInformation(HBA_HANDLE h) { Noted("RefreshInformation", h, 53); }
void SimResetStatistics(HBA_HANDLE h, HBA_UINT32 port) {
  // Journals the port as well and never checks the handle.
  Journal("ResetStatistics %u port %u", h, port);
}
HBA_STATUS SimGetFcpTargetMapping(HBA_HANDLE h, HBA_FCPTARGETMAPPING*) {
  return Noted("GetFcpTargetMapping", h, 55);
}
HBA_STATUS SimGetFcpPersistentBinding(HBA_HANDLE h, HBA_FCPBINDING*) {
  return Noted("GetFcpPersistentBinding", h, 56);
}
HBA_STATUS SimGetEventBuffer(HBA_HANDLE h, HBA_EVENTINFO*, HBA_UINT32*) {
  return Noted("GetEventBuffer", h, 57);
}
HBA_STATUS SimSetRNIDMgmtInfo(HBA_HANDLE h, HBA_MGMTINFO*) {
  return Noted("SetRNIDMgmtInfo", h, 58);
}
HBA_STATUS SimGetRNIDMgmtInfo(HBA_HANDLE h, HBA_MGMTINFO*) {
  return Noted("GetRNIDMgmtInfo", h, 59);
}
HBA_STATUS SimSendRNID(HBA_HANDLE h, HBA_WWN, HBA_WWNTYPE, void*, HBA_UINT32*) {
  return Noted("SendRNID", h, 60);
}
HBA_STATUS SimScsiInquiry(HBA_HANDLE h, HBA_WWN, HBA_UINT64, HBA_UINT8, HBA_UINT32, void*,
                          HBA_UINT32, void*, HBA_UINT32) {
  return Noted("ScsiInquiry", h, 61);
}
HBA_STATUS SimReportLUNs(HBA_HANDLE h, HBA_WWN, void*, HBA_UINT32, void*, HBA_UINT32) {
  return Noted("ReportLUNs", h, 62);
}
HBA_STATUS SimReadCapacity(HBA_HANDLE h, HBA_WWN, HBA_UINT64, void*, HBA_UINT32, void*,
                           HBA_UINT32) {
  return Noted("ReadCapacity", h, 63);
}

[[maybe_unused]] HBA_STATUS RegisterLibrary(HBA_ENTRYPOINTS* entries) {
  // Registration reads the scenario itself, so the "register" and "sparse" failures apply before
  // LoadLibrary is ever called through the table.
  LoadScenario();
  Journal("HBA_RegisterLibrary");
  // A failed registration leaves the caller's table untouched.
  if (Fails("register")) return HBA_STATUS_ERROR;
  *entries = HBA_ENTRYPOINTS{SimGetVersion,
                             SimLoadLibrary,
                             SimFreeLibrary,
                             SimGetNumberOfAdapters,
                             SimGetAdapterName,
                             SimOpenAdapter,
                             SimCloseAdapter,
                             SimGetAdapterAttributes,
                             SimGetAdapterPortAttributes,
                             SimGetPortStatistics,
                             SimGetDiscoveredPortAttributes,
                             SimGetPortAttributesByWWN,
                             SimSendCTPassThru,
                             SimRefreshInformation,
                             SimResetStatistics,
                             SimGetFcpTargetMapping,
                             SimGetFcpPersistentBinding,
                             SimGetEventBuffer,
                             SimSetRNIDMgmtInfo,
                             SimGetRNIDMgmtInfo,
                             SimSendRNID,
                             SimScsiInquiry,
                             SimReportLUNs,
                             SimReadCapacity};
  // Copies the bytes before GetAdapterAttributesHandler and leaves the rest zero, so every entry
  // from adapter attributes on reads as null.
  if (Fails("sparse")) {
    // Only the entry points up to CloseAdapter.
    HBA_ENTRYPOINTS sparse{};
    std::memcpy(&sparse, entries, offsetof(HBA_ENTRYPOINTS, GetAdapterAttributesHandler));
    *entries = sparse;
  }
  return HBA_STATUS_OK;
}

}  // namespace

#ifndef FCSIM_WITHOUT_REGISTER
// Absent from the FCSIM_WITHOUT_REGISTER build, so that variant offers only the extension entry
// points.
FCSIM_EXPORT HBA_STATUS HBA_RegisterLibrary(HBA_ENTRYPOINTS* entries) {
  return RegisterLibrary(entries);
}
#endif

#ifndef FCSIM_WITHOUT_EXTENSION
// Loads the scenario like the standard load, so the extension works without the standard entry
// points.
FCSIM_EXPORT HBA_STATUS MOXFC_LoadLibrary() {
  LoadScenario();
  Journal("MOXFC_LoadLibrary");
  return Fails("moxload") ? HBA_STATUS_ERROR : HBA_STATUS_OK;
}

// No failure key affects this count, and it is returned as a signed value.
FCSIM_EXPORT HBA_INT32 MOXFC_GetNumberOfAdapters() {
  return static_cast<HBA_INT32>(g_scenario.adapters.size());
}

FCSIM_EXPORT HBA_STATUS MOXFC_GetAdapterName(HBA_UINT32 index, char* name) {
  // The "moxname" failure is checked before the index, so it fails for any index.
  if (Fails("moxname")) return HBA_STATUS_ERROR;
  if (index >= g_scenario.adapters.size()) return HBA_STATUS_ERROR_ILLEGAL_INDEX;
  CopyName(index, name, 1024);
  return HBA_STATUS_OK;
}

FCSIM_EXPORT HBA_UINT32 MOXFC_OpenAdapter(char* name) {
  // A forced "moxopen" failure is still journaled by Open.
  return Open(name, "MOXFC_OpenAdapter", Fails("moxopen"));
}

#ifndef FCSIM_WITHOUT_ATTRIBUTES2
FCSIM_EXPORT HBA_STATUS MOXFC_GetAdapterAttributes2(HBA_UINT32 handle,
                                                    AdapterAttributes2Record* record) {
  // Journaled before the handle check, unlike the standard attribute call.
  Journal("MOXFC_GetAdapterAttributes2 %u", handle);
  Adapter* adapter = AdapterOf(handle);
  if (adapter == nullptr) return HBA_STATUS_ERROR_INVALID_HANDLE;
  // With a valid handle, the "moxattr" failure returns status 9; an invalid handle still reports
  // invalid handle first.
  if (Fails("moxattr")) return 9;
  // Zeroing the record first makes every field not set below read as 0.
  std::memset(record, 0, sizeof *record);
  record->attributes = adapter->attributes;
  // Only this record takes moxWwn; the standard attribute call keeps the nodewwn value.
  if (adapter->moxWwnGiven) record->attributes.NodeWWN = adapter->moxWwn;
  record->pciSubsystemIds = adapter->pciSubsystemIds;
  record->pciBus = adapter->pciBus;
  record->pciFunction = adapter->pciFunction;
  record->pciDomain = adapter->pciDomain;
  return HBA_STATUS_OK;
}
#endif

// Only journals the handle, the same as the standard close.
FCSIM_EXPORT void MOXFC_CloseAdapter(HBA_UINT32 handle) {
  Journal("MOXFC_CloseAdapter %u", handle);
}

// Journals and always succeeds; the scenario stays loaded.
FCSIM_EXPORT HBA_STATUS MOXFC_FreeLibrary() {
  Journal("MOXFC_FreeLibrary");
  return HBA_STATUS_OK;
}
#endif
