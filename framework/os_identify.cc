// Operating-system identification from the distribution's release file.
// Nothing found leaves the identifier empty and never stops the run.
#include "framework/os_identify.h"

#include "base/files.h"
#include "base/shell.h"
#include "framework/base_component.h"
#include "pattern/pattern.h"

namespace {

struct Release {
  const char* pattern;  // covers the whole file; ".*" runs across line ends
  const wchar_t* id;
};

const Release kRedHat[] = {
    {"Red Hat Enterprise Linux.*release 4.*", L"rhel4"},
    {"Red Hat Enterprise Linux.*release 5.*", L"rhel5"},
    {"Red Hat Enterprise Linux.*release 6.*", L"rhel6"},
};

const Release kSuse[] = {
    {"SUSE Linux Enterprise Server 10.*", L"sles10"},
    {"SUSE Linux Enterprise Server 11.*", L"sles11"},
};

const char kRedHatPath[] = "/etc/redhat-release";
const char kSusePath[] = "/etc/SuSE-release";

template <size_t N>
std::wstring Identify(const std::string& text, const Release (&table)[N]) {
  for (const Release& r : table)
    if (Pattern::matchesText(r.pattern, text, PATTERN_DOT_ALL | PATTERN_MULTILINE)) return r.id;
  return std::wstring();
}

}  // namespace

std::wstring IdentifyOsFromReleases(const std::optional<std::string>& redhat_release,
                                    const std::optional<std::string>& suse_release) {
  if (redhat_release) return Identify(*redhat_release, kRedHat);
  if (suse_release) return Identify(*suse_release, kSuse);
  return std::wstring();
}

void CBaseCmp::IdentifyOs() {
  std::optional<std::string> redhat, suse;
  // Only a regular file is read (a link to one counts): anything else, a
  // FIFO above all, would block the read, and is treated as absent.
  if (IsRegularFile(kRedHatPath))
    redhat = RunCommand(std::string("cat ") + kRedHatPath);
  else if (IsRegularFile(kSusePath))
    suse = RunCommand(std::string("cat ") + kSusePath);
  m_result.os.id = IdentifyOsFromReleases(redhat, suse);
}
