// Version text cleaning.
#include "components/qlogic/image_version.h"

namespace QLogicComp {

std::wstring CleanImageVersion(const std::wstring& text) {
  // With no blank, find gives npos and substr keeps everything; "v.2.10 (beta)" gives "v.2.10",
  // then "2.10".
  std::wstring version = text.substr(0, text.find(L' '));
  size_t prefix = version.find(L"v.");
  if (prefix != std::wstring::npos) version.erase(prefix, 2);
  return version;
}

}  // namespace QLogicComp
