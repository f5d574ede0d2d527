// PCI device lookup: one find over /sys for the directories whose path
// holds the address, then per candidate a stat of its ID files and a count
// of the subsystem files that hold one of the two subsystem IDs; the first
// candidate with a count of 2 gives its vendor and device files.
// Directory names are quoted in the shell commands, and neither commands
// nor output lines have a length limit.
// Tests: tests/inventory/pci_lookup_simtest.cc.
#include "inventory/pci_lookup.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/files.h"
#include "base/shell.h"
#include "base/text.h"

namespace {

std::string Format(const char* format, unsigned a, unsigned b, unsigned c) {
  char buffer[64];
  (void)std::snprintf(buffer, sizeof buffer, format, a, b, c);
  return buffer;
}

// The first line of text (without its line end), false if there is none.
bool TakeLine(std::string* text, std::string* line) {
  if (text->empty()) return false;
  size_t end = text->find('\n');
  *line = text->substr(0, end);
  text->erase(0, end == std::string::npos ? text->size() : end + 1);
  return true;
}

// Whether both subsystem files of dir hold one of the two IDs.
bool SubsystemMatches(const std::string& dir, unsigned vendorId, unsigned deviceId) {
  if (!FileExists(dir + "/subsystem_device") || !FileExists(dir + "/vendor") ||
      !FileExists(dir + "/device"))
    return false;
  std::string command = "cat " + ShellQuote(dir + "/subsystem_vendor") + " " +
                        ShellQuote(dir + "/subsystem_device") + " | grep -i -E '" +
                        Format("%.4x|%.4x", vendorId, deviceId, 0) + "' | wc -l";
  std::string output = RunCommand(command);
  std::string line;
  if (!TakeLine(&output, &line)) return false;
  return std::atoi(line.c_str()) == 2;
}

// The first candidate directory in find's order that passes, or empty.
std::string FindDeviceDirectory(uint8_t domain, uint8_t bus, uint8_t function,
                                unsigned vendorId, unsigned deviceId) {
  std::string command = "find /sys -name subsystem_vendor | grep -i -e '" +
                        Format("%.4x:%.2x:\\(\\w\\)*\\.%x", domain, bus, function) + "'";
  std::string found;
  for (const std::string& line : SplitLines(RunCommand(command))) {
    size_t slash = line.rfind('/');
    if (slash == std::string::npos) continue;
    std::string dir = line.substr(0, slash);
    if (SubsystemMatches(dir, vendorId, deviceId)) {
      found = dir;
      break;
    }
  }
  return found;
}

}  // namespace

std::string GetPciDeviceId(uint8_t domain, uint8_t bus, uint8_t function,
                           unsigned subsystemVendorId, unsigned subsystemDeviceId) {
  std::string dir =
      FindDeviceDirectory(domain, bus, function, subsystemVendorId, subsystemDeviceId);
  if (dir.empty()) return "N/A";
  std::string output =
      RunCommand("cat " + ShellQuote(dir + "/vendor") + " " + ShellQuote(dir + "/device"));
  std::string vendorLine, deviceLine;
  if (!TakeLine(&output, &vendorLine) || !TakeLine(&output, &deviceLine)) return "N/A";
  unsigned vendor = static_cast<unsigned>(std::strtol(vendorLine.c_str(), nullptr, 16));
  unsigned device = static_cast<unsigned>(std::strtol(deviceLine.c_str(), nullptr, 16));
  return Format("%.4x%.4x", vendor, device, 0);
}
