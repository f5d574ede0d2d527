// The model table: which models take their firmware text whole and which
// carry a fixed kit version.
#include "components/emulex/firmware_versions.h"

#include "base/text.h"
#include "base/version.h"

namespace EmulexComp {

const wchar_t kFirmware14_0[] = L"14.0.499.25";
const wchar_t kFirmware14_4[] = L"14.4.473.14";

namespace {

struct FixedModel {
  const char* model;  // a substring of the model text
  const wchar_t* firmware;
};

// First match wins. These models print their firmware version whole.
const FixedModel kFixedModels[] = {
    {"LPe160", kFirmware14_0}, {"LPe320", kFirmware14_0}, {"LPe310", kFirmware14_0},
    {"LPe350", kFirmware14_0}, {"LPe360", kFirmware14_0}, {"LPe371", kFirmware14_4},
    {"LPm371", kFirmware14_4}, {"LPe381", kFirmware14_4},
};

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// The tool prefixes older versions with two characters. A text too short
// to carry them holds no version at all: empty, rather than a failure.
std::string DropPrefix(const std::string& text) { return text.size() < 2 ? "" : text.substr(2); }

std::string WithoutDots(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '.') out += c;
  return out;
}

}  // namespace

AdapterVersions DeriveVersions(const AdapterLine& adapter, const ReferenceDevice& entry) {
  const std::string& model = adapter.model;
  const bool converged = Contains(model, "OCe");
  AdapterVersions v;
  v.split_firmware_comparison = Contains(model, "LPe120") || Contains(model, "LPe110");
  v.installed_boot_code = ToWide((converged ? adapter.boot_code : DropPrefix(adapter.boot_code)).c_str());

  for (const FixedModel& fixed : kFixedModels) {
    if (Contains(model, fixed.model)) {
      v.reference_firmware = fixed.firmware;
      v.installed_firmware = ToWide(adapter.firmware.c_str());
      return v;
    }
  }
  v.reference_firmware = entry.firmware;
  std::string installed = converged ? adapter.firmware : DropPrefix(adapter.firmware);
  // A catalogue version written without dots is compared with an installed
  // version written the same way.
  if (entry.firmware.find(L'.') == std::wstring::npos) installed = WithoutDots(installed);
  v.installed_firmware = ToWide(installed.c_str());
  return v;
}

int CompareSplitVersion(const std::wstring& reference, const std::wstring& installed) {
  auto cut = [](const std::wstring& text, std::wstring* head, std::wstring* tail) {
    size_t p = text.find_first_not_of(L"0123456789");
    if (p == std::wstring::npos) return;
    *head = text.substr(0, p);
    *tail = text.substr(p + 1);
  };
  std::wstring r1, r2, i1, i2;
  cut(reference, &r1, &r2);
  cut(installed, &i1, &i2);
  int c = CompareVersionTexts(r1, i1);
  return c != 0 ? c : CompareVersionTexts(r2, i2);
}

}  // namespace EmulexComp
