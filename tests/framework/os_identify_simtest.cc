// Operating-system identification over release files. Runs in a simulated
// server: it writes /etc/redhat-release and /etc/SuSE-release.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "framework/base_component.h"
#include "sim/sim_server.h"

namespace {

// These are the real paths, and every case rewrites them. The guard at the start of each test
// keeps those writes inside the simulated server.
const char kRedHat[] = "/etc/redhat-release";
const char kSuse[] = "/etc/SuSE-release";

// These tests replace the release files: never on the real server.
bool InsideSimulatedServer() { return std::getenv("SIMSERVER_INSIDE") != nullptr; }

// Both files are removed before only the non-null texts are written, so each case starts with
// exactly the files it names. A null pointer means absent and an empty string means present but
// empty. A fresh component per case runs IdentifyOs, and its result carries the id.
std::wstring IdentifyWith(const char* redhat, const char* suse) {
  unlink(kRedHat);
  unlink(kSuse);
  if (redhat) WriteFileText(kRedHat, redhat);
  if (suse) WriteFileText(kSuse, suse);
  CBaseCmp component;
  component.IdentifyOs();
  return component.result().os.id;
}

TEST(IdentifyOs, ReleaseTexts) {
  // Fails instead of skipping outside the simulated server.
  ASSERT_TRUE(InsideSimulatedServer()) << "run through ctest or sim/simserver";
  struct Case {
    const char* redhat;
    const char* suse;
    // Beyond the pure-function rows, these show that the text must begin with the exact words in
    // their exact case. A missing final newline is accepted, other distributions' release texts
    // give an empty id, and so does a desktop edition in the SuSE file.
    const wchar_t* id;
  } cases[] = {
      {"Red Hat Enterprise Linux Server release 5.4 (Tikanga)\n", nullptr, L"rhel5"},
      {"Red Hat Enterprise Linux AS release 4 (Nahant Update 8)\n", nullptr, L"rhel4"},
      {"Red Hat Enterprise Linux Server release 6.2 (Santiago)\n", nullptr, L"rhel6"},
      {"Red Hat Enterprise Linux Server release 6.2 (Santiago)", nullptr, L"rhel6"},
      {"Red Hat Enterprise Linux Server release 7.9 (Maipo)\n", nullptr, L""},
      {"CentOS release 5.4 (Final)\n", nullptr, L""},
      {" Red Hat Enterprise Linux Server release 5.4\n", nullptr, L""},   // leading blank
      {"red hat enterprise linux server release 5.4\n", nullptr, L""},    // case-sensitive
      {"", nullptr, L""},
      {nullptr,
       "SUSE Linux Enterprise Server 11 (x86_64)\nVERSION = 11\nPATCHLEVEL = 1\n", L"sles11"},
      {nullptr, "SUSE Linux Enterprise Server 10 (x86_64)\nVERSION = 10\nPATCHLEVEL = 3\n",
       L"sles10"},
      {nullptr, "openSUSE 11.1 (x86_64)\nVERSION = 11.1\n", L""},
      {nullptr, "SUSE Linux Enterprise Desktop 11 (x86_64)\n", L""},
      // With both files only the Red Hat one counts.
      {"Fedora release 14 (Laughlin)\n", "SUSE Linux Enterprise Server 11 (x86_64)\n", L""},
      {"Red Hat Enterprise Linux Server release 5.4\n", "SUSE Linux Enterprise Server 11\n",
       L"rhel5"},
      {nullptr, nullptr, L""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IdentifyWith(c.redhat, c.suse), c.id)
        << (c.redhat ? c.redhat : "-") << " / " << (c.suse ? c.suse : "-");
}

// A directory at the redhat-release path exists yet yields no text, and the id stays empty.
TEST(IdentifyOs, UnreadableReleaseFileLeavesIdEmpty) {
  ASSERT_TRUE(InsideSimulatedServer()) << "run through ctest or sim/simserver";
  unlink(kSuse);
  unlink(kRedHat);
  ASSERT_EQ(mkdir(kRedHat, 0755), 0) << "a directory: present, but cat prints nothing";
  CBaseCmp component;
  component.IdentifyOs();
  EXPECT_EQ(component.result().os.id, L"");
  // The directory is removed, since the unlink in IdentifyWith cannot remove a directory.
  rmdir(kRedHat);
}

}  // namespace
