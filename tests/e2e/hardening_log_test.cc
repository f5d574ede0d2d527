// End-to-end safety checks of the log, the process set-up and the release
// files: what the caller or another user leaves in place must neither be
// written through nor stall the run, and the flash status must stay true.
// Each run wraps the executable in a small shell (or perl) command inside
// the simulated server, which plants the entry first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/emulex_e2e.h"

namespace {

const std::string kLogError = "ERROR : Unable to write to log file\n";
const std::string kNotStarted =
    "ERROR! : The flash was not started: the log file cannot be written.\n";

// Runs the executable through `sh -c script`: the script sees the
// executable as "$0" and its arguments as "$@".
SimRun RunWrapped(SimServer& server, const std::string& script,
                  const std::vector<std::string>& args = {}) {
  std::vector<std::string> all = {"-c", script, BootFw()};
  all.insert(all.end(), args.begin(), args.end());
  return server.Run("/bin/sh", all);
}

// A flash run whose log path holds something other than a regular file:
// no message reaches the log, the planted file is untouched, nothing
// blocks, and the flash is refused before the kit runs.
TEST(HardeningLog, PlantedLogEntryIsNeitherFollowedNorFlashedWithout) {
  struct Row {
    const char* what;
    const char* plant;
  } rows[] = {
      {"link to a file", "ln -s /etc/fc-planted /var/mox/Component.log"},
      {"dangling link", "ln -s /etc/fc-absent /var/mox/Component.log"},
      {"FIFO", "mkfifo /var/mox/Component.log"},
      {"directory", "mkdir /var/mox/Component.log"},
  };
  const std::string e = kLogError;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SimServer server;
    SetUpPackage(server, kNeedsUpgrade);
    server.PutFile("/etc/fc-planted", "planted\n");
    SimRun run = RunWrapped(
        server, std::string("rm -rf /var/mox && mkdir /var/mox && ") + r.plant +
                    " && timeout 20 \"$0\" \"$@\"; s=$?; cat /etc/fc-planted > planted.after; "
                    "[ -e /etc/fc-absent ] && echo created > absent.after; exit $s");
    EXPECT_EQ(run.out, kSeparator + e + "Loading references..." + e + "done.\n" + e +
                           "Performing discovery...\n" + e + "Preparing the Emulex Kit..." + e +
                           "done\n" + e + kFlashing + e + kNotStarted + e);
    EXPECT_EQ(run.status, 7);
    EXPECT_FALSE(server.WorkFileExists(kKitCalls));
    EXPECT_EQ(server.ReadWorkFile("planted.after"), "planted\n");
    EXPECT_FALSE(server.WorkFileExists("absent.after")) << "created through the link";
  }
}

// A caller's umask 000 does not make the log directory or the log
// writable by others; a log directory already there keeps its mode.
TEST(HardeningLog, LogIsCreatedOwnerWritableWhateverTheUmask) {
  struct Row {
    const char* before;
    const char* modes;  // of /var/mox and its log
  } rows[] = {
      {"rm -rf /var/mox", "755\n644\n"},
      {"rm -rf /var/mox && mkdir -m 0711 /var/mox", "711\n644\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.before);
    SimServer server;
    SetUpPackage(server, kNeedsUpgrade);
    SimRun run = RunWrapped(server,
                            std::string("umask 000; ") + r.before +
                                "; \"$0\" \"$@\"; s=$?; "
                                "stat -c %a /var/mox /var/mox/Component.log > modes; exit $s",
                            {"/d", "report.xml"});
    EXPECT_EQ(run.status, 3) << run.out;
    EXPECT_EQ(server.ReadWorkFile("modes"), r.modes);
    EXPECT_EQ(run.log, run.out) << "the log holds the run's messages";
  }
}

// A FIFO at a release file path is skipped, not read: the run ends.
TEST(HardeningLog, FifoAtReleaseFileDoesNotBlockTheRun) {
  for (const char* path : {"/etc/redhat-release", "/etc/SuSE-release"}) {
    SCOPED_TRACE(path);
    SimServer server;
    SetUpPackage(server, kNeedsUpgrade);
    SimRun run = RunWrapped(server,
                            std::string("rm -f /etc/redhat-release /etc/SuSE-release && mkfifo ") +
                                path + " && exec timeout 20 \"$0\" \"$@\"",
                            {"/d", "report.xml"});
    EXPECT_EQ(run.status, 3) << run.out;
    EXPECT_TRUE(server.WorkFileExists("report.xml"));
  }
}

// A caller that ignores SIGCHLD still gets the flash tool's real outcome.
TEST(HardeningLog, CallerIgnoringChildSignalsStillGetsTheFlashStatus) {
  SimServer server;
  SetUpPackage(server, kNeedsUpgrade, 0);
  SimRun run = server.Run("/usr/bin/perl", {"-e", "$SIG{CHLD} = 'IGNORE'; exec @ARGV or die",
                                            BootFw(), "/f"});
  EXPECT_EQ(run.out, kLoaded + kPrepared + kFlashedOk);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(server.WorkFileExists(kKitCalls));
}

}  // namespace
