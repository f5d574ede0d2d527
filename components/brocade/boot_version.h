// The installed boot code version as the adapter reports it (for example
// "BIOS 3.2.3.0 (build 12)"), reduced to its dotted four-number version.
// Tests: tests/components/brocade/boot_version_test.cc.
#ifndef COMPONENTS_BROCADE_BOOT_VERSION_H_
#define COMPONENTS_BROCADE_BOOT_VERSION_H_

#include <string>

namespace BrocadeComp {

// The last dotted four-number group in the text ("a.b.c.d", each a run of
// digits), its first number whole; the text unchanged when it holds none.
std::wstring CleanBootVersion(const std::wstring& text);

}  // namespace BrocadeComp

#endif  // COMPONENTS_BROCADE_BOOT_VERSION_H_
