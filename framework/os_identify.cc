// Operating-system identification from the distribution's release file.
// The Red Hat file, when present, decides alone; each table is tried in
// order and the first whole-text match sets the identifier. Nothing found
// leaves it empty and never stops the run.
// Tests: tests/framework/os_identify_simtest.cc.
#include <sys/stat.h>

#include "framework/base_component.h"
#include "framework/text.h"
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

bool Exists(const char* path) {
  struct stat st;
  return stat(path, &st) == 0;
}

template <size_t N>
std::wstring Identify(const char* command, const Release (&table)[N]) {
  std::string text = RunCommand(command);
  for (const Release& r : table)
    if (Pattern::matchesText(r.pattern, text, PATTERN_DOT_ALL | PATTERN_MULTILINE)) return r.id;
  return std::wstring();
}

}  // namespace

void CBaseCmp::IdentifyOs() {
  if (Exists("/etc/redhat-release"))
    m_result.os.id = Identify("cat /etc/redhat-release", kRedHat);
  else if (Exists("/etc/SuSE-release"))
    m_result.os.id = Identify("cat /etc/SuSE-release", kSuse);
}
