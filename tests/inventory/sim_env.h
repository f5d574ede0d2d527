// Shared pieces of the inventory unit tests that run inside a simulated
// server (fc_sim_gtest): they place files under /etc, /usr/lib, /lib and
// a tmpfs over /sys, and remove them again, since the tests of one binary
// share one namespace.
#ifndef TESTS_INVENTORY_SIM_ENV_H_
#define TESTS_INVENTORY_SIM_ENV_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/hbalib/sim_hba_scenario.h"
#include "sim/hbalib/sim_sysfs.h"

// Base fixture: refuses to run outside the simulated server, removes what
// the test placed and unloads the HBA libraries afterwards.
class SimEnvTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A file at an absolute path; removed after the test.
  void Put(const std::string& path, const std::string& content, mode_t mode = 0644);
  // A built simulated library copied to path.
  void PutLibrary(const std::string& path, SimHbaVariant variant = SimHbaVariant::kFull);
  void PutHbaConf(const std::string& content) { Put("/etc/hba.conf", content); }
  // The scenario of the simulated library, with a journal file.
  void PutScenario(const std::vector<SimHbaLibrary>& libraries);
  std::string Journal() const;
  // PCI devices below a fresh tmpfs on /sys.
  void PutSysfs(const std::vector<SimPciDevice>& devices);

 private:
  std::vector<std::string> placed_;
  bool sysfs_ = false;
};

// Number of lines of text that contain word.
int CountLines(const std::string& text, const std::string& word);

#endif  // TESTS_INVENTORY_SIM_ENV_H_
