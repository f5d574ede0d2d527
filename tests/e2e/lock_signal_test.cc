// End-to-end runs of all three executables sharing one simulated server:
// one update at a time (a lock taken before the first line, held by the
// flash tool until it ends), a flash that terminal and termination signals
// sent to the run's process group do not interrupt, lock and log paths
// whose planted links and FIFOs are neither followed nor waited on, and a
// PATH of the component's own. The runs are driven by lock_signal.sh inside
// the server (its header lists the steps and the files it leaves in t/); each
// test here stages one vendor's package and checks every step.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

// tests/e2e/e2e.h also names the scenario component, which these
// runs do not use.
#ifndef FC_SCENARIO_EXE
#define FC_SCENARIO_EXE ""
#endif

#include "tests/e2e/brocade/brocade_e2e.h"
#include "tests/e2e/emulex_e2e.h"
#include "tests/e2e/qlogic/qlogic_e2e.h"

namespace {

const std::string kBusy = "ERROR! : Another firmware update is in progress.\n";
const std::string kLockNotStarted =
    "ERROR! : The flash was not started: the lock file cannot be opened.\n";
const std::string kLogNotStarted =
    "ERROR! : The flash was not started: the log file cannot be written.\n";
const std::string kBadLine = kUsage + "ERROR! : Failed to parse command line\n";
const std::string kReportDone = "Generating self-discovery XML...done.\n";
// Follows each message on the console when the log cannot be written.
const std::string kLogError = "ERROR : Unable to write to log file\n";

// text with every occurrence of piece removed.
std::string Without(std::string text, const std::string& piece) {
  if (piece.empty()) return text;
  for (size_t at; (at = text.find(piece)) != std::string::npos;) text.erase(at, piece.size());
  return text;
}

// What differs between the executables.
struct Vendor {
  std::string exe;
  std::string tool;                 // the flash tool in the package directory
  std::string calls;                // where the simulated tool records its updates
  std::vector<std::string> others;  // the other two executables
  std::string before_flash;         // console between the loading lines and the flash
  std::string flash;                // console of a successful update, from "Performing flash" on
};

// The scenario line that holds each update until the script creates "go".
std::string HoldLine(const SimServer& server) { return "wait-for " + server.WorkDir() + "/go\n"; }

// What the script left for one step.
struct Step {
  std::string out;
  std::string status;
  std::string calls;
};

class Transcript {
 public:
  explicit Transcript(const SimServer& server) : server_(server) {}
  Step Of(const std::string& name) const {
    return {File(name + ".out"), File(name + ".status"), File(name + ".calls")};
  }
  std::string File(const std::string& name) const {
    std::string path = "t/" + name;
    return server_.WorkFileExists(path) ? server_.ReadWorkFile(path) : "";
  }

 private:
  const SimServer& server_;
};

// Runs the script for v in the prepared server and checks every step.
void RunAndCheck(SimServer& server, const Vendor& v) {
  std::vector<std::string> args = {std::string(FC_SOURCE_DIR) + "/tests/e2e/lock_signal.sh", v.exe,
                                   v.tool, v.calls};
  args.insert(args.end(), v.others.begin(), v.others.end());
  // The runs inherit default dispositions and an empty mask for the signals
  // sent to them, so only the component's own handling keeps a flash alive.
  for (int sig : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // The script times and signals the runs itself: a memory checker would
  // wrap its shell, not the executables, so none is used here.
  unsetenv("FC_TEST_WRAPPER");
  SimRun script = server.Run("/bin/bash", args);
  ASSERT_EQ(script.status, 0) << script.out << script.err;
  Transcript t(server);
  EXPECT_EQ(t.File("errors"), "") << "the script's waits";

  const std::string flashed = kLoaded + v.before_flash + v.flash;
  const std::string report = kLoaded + v.before_flash + kReportDone;
  // Checks a step's console (with every occurrence of drop removed), its
  // status and the number of update calls the tool recorded while the step
  // ran.
  auto expect = [&](const std::string& name, const std::string& out, int status, int calls,
                    const std::string& drop = "") {
    SCOPED_TRACE(name);
    Step s = t.Of(name);
    EXPECT_EQ(Without(s.out, drop), out);
    EXPECT_EQ(s.status, std::to_string(status) + "\n");
    EXPECT_EQ(s.calls, std::to_string(calls) + "\n") << "update calls";
  };

  // While a flash holds the lock, any run that would unpack the package or
  // touch the adapters is refused before its first line, for every
  // executable; help and a rejected command line need no lock.
  expect("first", flashed, 1, 1);
  for (const char* name : {"busy-report", "busy-flash", "busy-forced"}) expect(name, kBusy, 7, 0);
  expect("busy-other1", kBusy, 7, 0);
  expect("busy-other2", kBusy, 7, 0);
  expect("busy-help", kUsage, 3, 0);
  expect("busy-badline", kBadLine, 7, 0);
  EXPECT_EQ(t.File("busy.reports"), "") << "no report written while refused";
  EXPECT_EQ(t.File("busy.toolmode"), "700\n") << "a refused run does not prepare the tool";

  // The component killed during its flash: its tool keeps the lock until
  // the tool ends; then a run gets it.
  EXPECT_EQ(t.File("killed.status"), "137\n");
  expect("killed-report", kBusy, 7, 0);
  expect("freed-report", report, 3, 0);
  EXPECT_EQ(t.File("freed.report"), "written\n");

  // Each signal sent to the run's process group during the flash: the tool
  // completes and the run reports its result.
  for (const char* sig : {"INT", "HUP", "TERM", "QUIT"})
    expect(std::string("sig-") + sig, flashed, 1, 1);

  // A link or FIFO at the lock path: the flash is refused without waiting,
  // the entry and its target are left alone, a report still runs.
  const std::string lock_refused = kLoaded + v.before_flash + kFlashing + kLockNotStarted;
  expect("locklink-flash", lock_refused, 7, 0);
  expect("locklink-report", report, 3, 0);
  EXPECT_EQ(t.File("locklink.kind"), "link\n");
  expect("lockfifo-flash", lock_refused, 7, 0);
  EXPECT_EQ(t.File("lockfifo.kind"), "fifo\n");

  // Both the log and the lock path are links: the log's check comes first
  // and is the only refusal.
  expect("bothlinks-flash", kLoaded + v.before_flash + kFlashing + kLogNotStarted, 7, 0, kLogError);

  // A link planted at the log path while the tool runs: the run still
  // completes with the flash result, and nothing is written through it.
  expect("loglink", flashed, 1, 1, kLogError);
  EXPECT_EQ(t.File("targets"), "lock target\nlog target\n") << "written through a link";

  // A caller's PATH leading to fake commands: none of them runs.
  expect("path-flash", flashed, 1, 1);
  EXPECT_EQ(t.File("path.ran"), "") << "commands found through the caller's PATH";
}

TEST(LockAndSignals, DefaultExecutable) {
  SimServer server;
  server.PutWorkFile("reference.xml", kCatalogue);
  PutFlashKit(server, kNeedsUpgrade + "exit 0\n" + HoldLine(server));
  Vendor v;
  v.exe = BootFw();
  v.tool = std::string(kKitDir) + "/lx/elxflash.sh";
  v.calls = kKitCalls;
  v.others = {FC_QLOGIC_EXE, FC_BROCADE_EXE};
  v.before_flash = kPrepared;
  v.flash = FlashLines("/update", 0, "All updates were successful.  Reboot needed.\n", 1);
  RunAndCheck(server, v);
}

TEST(LockAndSignals, QLogicExecutable) {
  SimServer server;
  qle2e::SetUpPackage(server, qle2e::kQuery + "exit 0\n" + HoldLine(server));
  Vendor v;
  v.exe = qle2e::Exe();
  v.tool = kQLogicTool;
  v.calls = kQLogicCalls;
  v.others = {FC_BOOTFW_EXE, FC_BROCADE_EXE};
  v.flash = kFlashing +
            "Executing flash engine: ./qlafwupdate\nFlash Engine exit code: 0\n"
            "Flash complete [1]\n";
  RunAndCheck(server, v);
}

TEST(LockAndSignals, BrocadeExecutable) {
  SimServer server;
  brocade_e2e::PutPackage(server, "exit 0\n" + HoldLine(server));
  brocade_e2e::PutWorld(server, {brocade_e2e::kUpgrade, brocade_e2e::kRewrite});
  Vendor v;
  v.exe = brocade_e2e::Exe();
  v.tool = kBrocadeTool;
  v.calls = kBrocadeCalls;
  v.others = {FC_BOOTFW_EXE, FC_QLOGIC_EXE};
  v.flash = brocade_e2e::FlashLines(0, 1);
  RunAndCheck(server, v);
}

}  // namespace
