// libFuzzer target for the release-file identification. Input layout:
// byte 0 says which release files exist (bit 0 the first, bit 1 the
// second), then the first text, a NUL byte, the second text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "framework/os_identify.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t cut = rest.find('\0');
  std::optional<std::string> redhat, suse;
  if (data[0] & 1) redhat = rest.substr(0, cut);
  if (data[0] & 2) suse = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
  std::wstring id = IdentifyOsFromReleases(redhat, suse);
  static const wchar_t* const kKnown[] = {L"", L"rhel4", L"rhel5", L"rhel6", L"sles10", L"sles11"};
  for (const wchar_t* known : kKnown)
    if (id == known) return 0;
  abort();
}
