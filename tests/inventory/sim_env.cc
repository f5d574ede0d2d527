// Placing and removing the files of one inventory unit test.
#include "tests/inventory/sim_env.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "inventory/hba_library.h"
#include "sim/sim_server.h"

namespace {

// Shared with the simulated library through the scenario text. Removed both before and after each
// test, so Journal() shows only the calls of the current test.
const char kJournal[] = "/etc/fcsimhba.journal";

}  // namespace

void SimEnvTest::SetUp() {
  // Only the simulated server's private namespace may be written.
  if (std::getenv("SIMSERVER_INSIDE") == nullptr) {
    // A fatal failure in SetUp means the test body does not run. TearDown still runs, which is
    // harmless because nothing has been placed yet.
    GTEST_FAIL() << "run this test inside the simulated server (sim/simserver -- BINARY)";
  }
  unlink(kJournal);
}

void SimEnvTest::TearDown() {
  HbaFreeLibraries();
  // Files are removed newest first. A path placed twice is unlinked twice, and the failing second
  // unlink is ignored.
  for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) unlink(it->c_str());
  unlink(kJournal);
  // Unmounts only when PutSysfs mounted the tmpfs in this test.
  if (sysfs_) umount("/sys");
}

void SimEnvTest::Put(const std::string& path, const std::string& content, mode_t mode) {
  WriteFileText(path, content, mode);
  // Recorded so that TearDown removes the file.
  placed_.push_back(path);
}

void SimEnvTest::PutLibrary(const std::string& path, SimHbaVariant variant) {
  Put(path, ReadFileText(SimHbaLibraryFile(variant)), 0755);
}

void SimEnvTest::PutScenario(const std::vector<SimHbaLibrary>& libraries) {
  Put(kSimHbaScenarioPath, SimHbaScenarioText(libraries, kJournal));
}

std::string SimEnvTest::Journal() const { return ReadFileText(kJournal); }

void SimEnvTest::PutSysfs(const std::vector<SimPciDevice>& devices) {
  if (!sysfs_) {
    // A failing ASSERT returns from PutSysfs with sysfs_ still false, so TearDown never unmounts a
    // /sys it did not mount.
    ASSERT_EQ(mount("simsys", "/sys", "tmpfs", 0, nullptr), 0) << "cannot put a tmpfs on /sys";
    // Mounted once per test; later calls add devices to the same tmpfs.
    sysfs_ = true;
  }
  // Directory names may hold quotes and blanks: no shell here.
  PutSimSysfs(devices, [](const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  });
}

// Counts matching lines, not occurrences, and matches substrings. For text "x b b\nb\n" and word
// "b" the result is 2, and "OpenAdapter" also counts "MOXFC_OpenAdapter" lines.
int CountLines(const std::string& text, const std::string& word) {
  std::istringstream lines(text);
  std::string line;
  int n = 0;
  while (std::getline(lines, line))
    if (line.find(word) != std::string::npos) ++n;
  return n;
}
