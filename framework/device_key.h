// The dotted device key of an inventory adapter: its PCI identity as four
// groups of four hexadecimal digits joined by ".".
// Tests: tests/framework/decisions_test.cc.
#ifndef FRAMEWORK_DEVICE_KEY_H_
#define FRAMEWORK_DEVICE_KEY_H_

#include <string>

// The vendor-and-device text, then the subsystem text (each "N/A", in any
// case, counts as absent), with a "." after every fourth character.
std::wstring DeviceKeyFromPciIds(const std::string& device_ids, const std::string& subsystem_ids);

#endif  // FRAMEWORK_DEVICE_KEY_H_
