// HBA library layer: the two process-wide tables, reading "/etc/hba.conf",
// registering each listed library, counting and naming the adapters, and
// opening and closing them. Forwarding of the other per-adapter calls is in
// hba_forward.cc.
//
// Limits: the tables have fixed sizes. Configuration lines beyond the 32nd
// library row are ignored; a library name longer than its 63-character
// field is cut (it is only a label); a path longer than 255 characters is
// ignored, since a cut path would load a different file, and so is a
// relative path with a directory part ("./x.so", "lib/x.so"). Adapters beyond
// the 256th, and adapters whose names do not fit the 63-character field
// (they could not be opened by name), are not counted.
// Tests: tests/inventory/hba_library_simtest.cc.
#include "inventory/hba_library.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/streams.h"

namespace {

HbaLibraryEntry g_libraries[kHbaLibraryRows];
HbaAdapterNameEntry g_adapters[kHbaAdapterRows];
uint32_t g_adapterCount = 0;

bool IsPathCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '_' || c == '-' || c == '.' || c == '/';
}

void CopyText(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::copy_n(text.data(), text.size() < size ? text.size() : size - 1, field);
}

// Registers the library of one row and sets its status.
void RegisterRow(HbaLibraryEntry& row) {
  if (row.handle == nullptr) return;
  auto registerLibrary =
      reinterpret_cast<HBARegisterLibraryFunc>(dlsym(row.handle, "HBA_RegisterLibrary"));
  if (registerLibrary == nullptr) return;
  if (registerLibrary(&row.entryPoints) != HBA_STATUS_OK) {
    row.status = kLibraryFailedOrFreed;
    return;
  }
  if (row.entryPoints.GetVersionHandler == nullptr) return;
  if (row.entryPoints.GetVersionHandler() == 0) {
    row.status = kLibraryFailedOrFreed;
    return;
  }
  if (row.entryPoints.LoadLibraryHandler == nullptr) return;
  row.status = row.entryPoints.LoadLibraryHandler() == HBA_STATUS_OK ? kLibraryLoaded
                                                                     : kLibraryFailedOrFreed;
}

}  // namespace

bool ParseHbaConfigLine(std::string line, std::string* name, std::string* path) {
  // A line is text: a NUL byte ends it, whatever follows on the line.
  line.erase(std::min(line.find('\0'), line.size()));
  if (line.empty() || line[0] == '\n' || line[0] == '#') return false;
  size_t newline = line.find('\n');
  if (newline != std::string::npos) line.erase(newline);
  size_t separator = line.find('\t');
  if (separator == std::string::npos) separator = line.find(' ');
  if (separator == std::string::npos) return false;
  *name = line.substr(0, separator);
  size_t start = line.find_first_not_of(" \t", separator);
  std::string rest = start == std::string::npos ? std::string() : line.substr(start);
  if (name->empty() || rest.empty()) return false;
  // The path ends before the first character that cannot be part of a
  // plain file name: no quoting, options or further columns reach dlopen.
  size_t end = 0;
  while (end < rest.size() && IsPathCharacter(rest[end])) ++end;
  *path = rest.substr(0, end);
  if (path->empty() || path->size() >= sizeof g_libraries[0].path) return false;
  // A relative path with a directory part would be resolved against the
  // working directory, the package directory of a run as root: such a
  // line names no usable library. A bare name goes to the loader's own
  // search path and an absolute path is taken as it is.
  return (*path)[0] == '/' || path->find('/') == std::string::npos;
}

const HbaLibraryEntry& HbaLibraryRow(int row) { return g_libraries[row]; }
uint32_t HbaAdapterNameCount() { return g_adapterCount; }
const HbaAdapterNameEntry& HbaAdapterNameRow(uint32_t index) { return g_adapters[index]; }

int HbaLoadLibraries() {
  FileStream file(std::fopen(kHbaConfPath, "r"));
  if (!file) return 1;
  int rows = 0;
  LineReader reader(file.get());
  std::string line;
  while (rows < kHbaLibraryRows && reader.Next(&line)) {
    std::string name, path;
    if (!ParseHbaConfigLine(line, &name, &path)) continue;
    HbaLibraryEntry& row = g_libraries[rows++];
    // A row that was never usable still holds its library open; a loaded
    // or freed row's library is owned by the free step.
    if (row.handle != nullptr && row.status != kLibraryLoaded) dlclose(row.handle);
    CopyText(row.name, sizeof row.name, name);
    CopyText(row.path, sizeof row.path, path);
    // Entry points of an earlier library must not survive into this one.
    std::memset(&row.entryPoints, 0, sizeof row.entryPoints);
    row.handle = dlopen(row.path, RTLD_LAZY);
    RegisterRow(row);
  }
  return 0;
}

int HbaFreeLibraries() {
  for (HbaLibraryEntry& row : g_libraries) {
    if (row.status != kLibraryLoaded) continue;
    if (row.entryPoints.FreeLibraryHandler != nullptr) row.entryPoints.FreeLibraryHandler();
    if (row.handle != nullptr) dlclose(row.handle);
    // The handle and entry points now point into an unloaded library.
    row.handle = nullptr;
    std::memset(&row.entryPoints, 0, sizeof row.entryPoints);
    row.status = kLibraryFailedOrFreed;
  }
  return 0;
}

HBA_UINT32 HbaGetVersion() { return 1; }

HBA_UINT32 HbaGetNumberOfAdapters() {
  g_adapterCount = 0;
  for (int r = 0; r < kHbaLibraryRows; ++r) {
    const HbaLibraryEntry& row = g_libraries[r];
    if (row.status != kLibraryLoaded || row.entryPoints.GetNumberOfAdaptersHandler == nullptr)
      continue;
    HBA_UINT32 count = row.entryPoints.GetNumberOfAdaptersHandler();
    if (count == 0 || row.entryPoints.GetAdapterNameHandler == nullptr) continue;
    for (HBA_UINT32 i = 0; i < count && g_adapterCount < kHbaAdapterRows; ++i) {
      char name[256] = {};
      row.entryPoints.GetAdapterNameHandler(i, name);
      name[sizeof name - 1] = '\0';
      if (std::strlen(name) >= sizeof g_adapters[0].name) continue;
      HbaAdapterNameEntry& entry = g_adapters[g_adapterCount++];
      CopyText(entry.name, sizeof entry.name, name);
      entry.library = r;
    }
  }
  return g_adapterCount;
}

HBA_STATUS HbaGetAdapterName(HBA_UINT32 index, char* name) {
  if (index >= g_adapterCount) return HBA_STATUS_ERROR_ILLEGAL_INDEX;
  std::memcpy(name, g_adapters[index].name, sizeof g_adapters[index].name);
  return HBA_STATUS_OK;
}

void* HbaGetLibraryOfAdapter(HBA_UINT32 index, char* path) {
  if (index >= g_adapterCount) {
    std::memset(path, 0, sizeof g_libraries[0].path);
    return nullptr;
  }
  const HbaLibraryEntry& row = g_libraries[g_adapters[index].library];
  std::memcpy(path, row.path, sizeof row.path);
  return row.handle;
}

HBA_HANDLE HbaOpenAdapter(const char* name) {
  for (uint32_t i = 0; i < g_adapterCount; ++i) {
    if (std::strcmp(g_adapters[i].name, name) != 0) continue;
    int r = g_adapters[i].library;
    const HbaLibraryEntry& row = g_libraries[r];
    // A freed library's entry points are gone with it.
    if (row.status != kLibraryLoaded || row.entryPoints.OpenAdapterHandler == nullptr) return 0;
    char copy[sizeof g_adapters[i].name];
    std::memcpy(copy, g_adapters[i].name, sizeof copy);
    HBA_HANDLE own = row.entryPoints.OpenAdapterHandler(copy);
    // The library's 0 is its failure; on row 1 and up it would otherwise
    // turn into a non-zero handle.
    if (own == 0) return 0;
    return (static_cast<HBA_HANDLE>(r) << 16) | (own & 0xFFFF);
  }
  return 0;
}

void HbaCloseAdapter(HBA_HANDLE handle) {
  uint32_t r = handle >> 16;
  if (r >= static_cast<uint32_t>(kHbaLibraryRows)) return;
  const HbaLibraryEntry& row = g_libraries[r];
  if (row.status != kLibraryLoaded || row.entryPoints.CloseAdapterHandler == nullptr) return;
  row.entryPoints.CloseAdapterHandler(handle & 0xFFFF);
}
