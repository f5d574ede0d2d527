// A version text as some tools print it, e.g. "v.2.10 (beta)", reduced to
// the version itself.
// Tests: tests/components/qlogic/image_version_test.cc.
#ifndef COMPONENTS_QLOGIC_IMAGE_VERSION_H_
#define COMPONENTS_QLOGIC_IMAGE_VERSION_H_

#include <string>

namespace QLogicComp {

// The text before its first blank, without its first "v.".
std::wstring CleanImageVersion(const std::wstring& text);

}  // namespace QLogicComp

#endif  // COMPONENTS_QLOGIC_IMAGE_VERSION_H_
