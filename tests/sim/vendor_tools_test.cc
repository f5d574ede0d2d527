// The simulated vendor update tools as the component sees them: run from
// the package directory after a chmod, in a simulated server holding their
// scenario. Each tool's table runs in one simulated server, a scenario per
// call written to its /etc file just before the call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/sim_server.h"
#include "sim/vendortools/sim_vendor_tools.h"

namespace {

// How a call's descriptor 3 is wired. kFd3Open sends it to a file and kFd3Closed closes it.
// kInShell also sends it to a file but wraps the call in its own sh -c, whose trailing exit 0 is
// reached only if that shell survives; the killed-parent rows expect 137 there.
enum How { kFd3Open, kFd3Closed, kInShell };

// One row of a tool's table. The name labels failures; scenario and before prepare the call;
// status, out, err and fd3 are what the call must leave. With kFd3Closed the shell opens no
// descriptor-3 file and the rows expect fd3 to be empty.
struct Call {
  const char* name;
  std::string scenario;  // empty: no scenario file
  std::string before;    // shell text run first, in the package directory
  std::string args;      // as the shell splits them
  How how;
  int status;
  std::string out, err, fd3;
};

// What one call left behind, read back from its files. status is the text the shell wrote for $?,
// line end included, so Expect compares it with "N\n".
struct Seen {
  std::string status, out, err, fd3;
};

// Runs every call in one simulated server; the tool is already in the
// package directory with mode 644.
std::vector<Seen> RunCalls(SimServer& server, const std::string& tool, const std::string& scenario,
                           const std::vector<Call>& calls) {
  // The tool was staged with mode 644, so it must be made executable before the first call.
  std::string script = "chmod 755 ./" + tool + "\n";
  for (size_t i = 0; i < calls.size(); ++i) {
    const Call& c = calls[i];
    // Each call's files share a prefix, so call 3 writes call3.out, call3.err, call3.fd3 and
    // call3.status in the package directory.
    std::string n = "call" + std::to_string(i);
    // An empty scenario deletes the /etc file, so a call never sees the scenario left by the
    // previous call.
    if (c.scenario.empty()) {
      script += "rm -f " + scenario + "\n";
    } else {
      // The scenario is staged from the host side and copied into place by the script, so it
      // replaces the /etc file just before its own call rather than before all of them.
      server.PutWorkFile(n + ".scenario", c.scenario);
      script += "cp " + n + ".scenario " + scenario + "\n";
    }
    script += c.before + "\n";
    // Streams go to per-call files rather than the run's output, so each call's out, err and
    // descriptor 3 stay apart.
    std::string command = "./" + tool + (c.args.empty() ? "" : " " + c.args) + " >" + n +
                          ".out 2>" + n + ".err " +
                          (c.how == kFd3Closed ? "3>&-" : "3>" + n + ".fd3");
    // In a shell of its own (two commands, so it forks) a killed parent shows.
    if (c.how == kInShell) command = "sh -c \"" + command + "; exit 0\" 2>/dev/null";
    // $? is recorded after every call, so a failing tool does not stop the script. For kInShell it
    // is the wrapping shell's status.
    script += command + "; echo $? >" + n + ".status\n";
  }
  // All calls run in one script in one server, so state the tools keep, such as their calls log,
  // accumulates across rows.
  SimRun run = server.Run("/bin/sh", {"-c", script});
  // The script ends with an echo, so a nonzero status means the script itself failed, not a tool.
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<Seen> seen;
  for (size_t i = 0; i < calls.size(); ++i) {
    std::string n = "call" + std::to_string(i);
    seen.push_back({server.ReadWorkFile(n + ".status"), server.ReadWorkFile(n + ".out"),
                    server.ReadWorkFile(n + ".err"), server.ReadWorkFile(n + ".fd3")});
  }
  return seen;
}

// Compares row by row and names the row on each mismatch. The ASSERT stops early when the counts
// differ, so the indexing below stays in range.
void Expect(const std::vector<Call>& calls, const std::vector<Seen>& seen) {
  ASSERT_EQ(seen.size(), calls.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    const Call& c = calls[i];
    EXPECT_EQ(seen[i].status, std::to_string(c.status) + "\n") << c.name;
    EXPECT_EQ(seen[i].out, c.out) << c.name;
    EXPECT_EQ(seen[i].err, c.err) << c.name;
    EXPECT_EQ(seen[i].fd3, c.fd3) << c.name;
  }
}

TEST(SimVendorTools, QLogicQueryAndUpdate) {
  const std::string out = "qlafwupdate: updating the multiboot image of every HBA instance\n";
  const std::string err = "qlafwupdate: warning: simulated tool, no image written\n";
  const std::string fd3 = "qlafwupdate: trace on descriptor 3\n";
  // Lines starting with "query" are echoed without that word ("query" alone gives an empty line,
  // and \r stays a carriage return). Other text is ignored. The final "exit 201" counts without a
  // line end, which the silent row expects.
  const std::string query =
      "query HBA Instance      : 0\n"
      "query Flash Image: 2.10\n"
      "query Port Name: 21-00-00-e0-8b-1a-2b-3c\n"
      "query   Model: FCA-2562\n"
      "query\n"
      "query HBA Instance: 1\\r\n"
      "not a directive\n"
      "exit 201";  // no final line end
  // The message names the first word the tool refused. For example, "/f /s" fails at /s, and the
  // quoted '/s /f' fails as a single word.
  auto unknown = [](const char* option) {
    return std::string("qlafwupdate: unknown option '") + option +
           "'; use /q, or /s and /f in this order\n";
  };
  // A query prints only its scenario's text. The update rows print the same out, err and fd3
  // whatever the scenario says; the scenario chooses only the exit code.
  const std::vector<Call> calls = {
      {"query verbatim", query, "", "/q", kFd3Open, 0,
       "HBA Instance      : 0\nFlash Image: 2.10\nPort Name: 21-00-00-e0-8b-1a-2b-3c\n"
       "  Model: FCA-2562\n\nHBA Instance: 1\r\n",
       "", ""},
      {"query exit code", "query-exit 3\n", "", "/q", kFd3Open, 3, "", "", ""},
      {"no scenario", "", "", "/q", kFd3Open, 0, "", "", ""},
      {"update without options", "", "", "", kFd3Open, 0, out, err, fd3},
      {"silent", query, "", "/s", kFd3Open, 201, out, err, fd3},
      {"forced, descriptor 3 closed", "exit 7\n", "", "/f", kFd3Closed, 7, out, err, ""},
      {"silent and forced", "exit 0\n", "", "/s /f", kFd3Open, 0, out, err, fd3},
      {"killed parent", "kill-parent\nexit 0\n", "", "/f", kInShell, 137, out, err, fd3},
      {"wrong order", "", "", "/f /s", kFd3Open, 2, "", unknown("/s"), ""},
      {"unknown option", "", "", "/x", kFd3Open, 2, "", unknown("/x"), ""},
      {"query with more", "", "", "/q /f", kFd3Open, 2, "", unknown("/q"), ""},
      {"one word", "", "", "'/s /f'", kFd3Open, 2, "", unknown("/s /f"), ""},
  };
  SimServer server;
  // The tool is placed once, and every row below runs in this same server.
  PutQLogicTool(server, "");
  Expect(calls, RunCalls(server, kQLogicTool, kQLogicScenario, calls));
  // Only accepted update calls are logged, five lines in all. The three /q rows and the refused
  // command lines add nothing.
  EXPECT_EQ(server.ReadWorkFile(kQLogicCalls),
            "qlafwupdate\nqlafwupdate /s\nqlafwupdate /f\nqlafwupdate /s /f\nqlafwupdate /f\n");
}

TEST(SimVendorTools, BrocadeUpdateOnlyWithItsCommandLine) {
  const std::string out =
      "bcu_bootupdate: updating the boot code of all adapters from bfa_boot_fw\n";
  const std::string err = "bcu_bootupdate: warning: simulated tool, no boot code written\n";
  const std::string fd3 = "bcu_bootupdate: trace on descriptor 3\n";
  // The only command line the tool accepts, word for word.
  const std::string update = "boot --update bfa_boot_fw -a";
  auto refused = [](const std::string& line) {
    return "bcu_bootupdate: unsupported command line '" + line +
           "'; use: boot --update bfa_boot_fw -a\n";
  };
  const std::vector<Call> calls = {
      {"update", "", "", update, kFd3Open, 0, out, err, fd3},
      {"scenario code", "exit 9\n", "", update, kFd3Open, 9, out, err, fd3},
      {"descriptor 3 closed", "exit 0\n", "", update, kFd3Closed, 0, out, err, ""},
      {"killed parent", "kill-parent\n", "", update, kInShell, 137, out, err, fd3},
      {"no -a", "", "", "boot --update bfa_boot_fw", kFd3Open, 2, "",
       refused("boot --update bfa_boot_fw"), ""},
      {"other image", "", "", "boot --update other_fw -a", kFd3Open, 2, "",
       refused("boot --update other_fw -a"), ""},
      {"extra option", "", "", update + " -x", kFd3Open, 2, "", refused(update + " -x"), ""},
      {"one word", "", "", "'" + update + "'", kFd3Open, 2, "", refused(update), ""},
      {"query", "", "", "/q", kFd3Open, 2, "", refused("/q"), ""},
      {"nothing", "", "", "", kFd3Open, 2, "", refused(""), ""},
      {"image missing", "", "rm bfa_boot_fw", update, kFd3Open, 3, "",
       "bcu_bootupdate: no boot image bfa_boot_fw in ", ""},
  };
  SimServer server;
  PutBrocadeTool(server, "");
  // The last row's error ends with the work directory, which is known only once the server exists,
  // so the expected table is copied and completed here.
  std::vector<Call> expected = calls;
  expected.back().err += server.WorkDir() + "\n";
  Expect(expected, RunCalls(server, kBrocadeTool, kBrocadeScenario, calls));
  // The first four rows pass with the image present and each logs its full line. The refused rows
  // and the missing-image row log nothing.
  EXPECT_EQ(server.ReadWorkFile(kBrocadeCalls), "bcu_bootupdate " + update + "\n" +
                                                    "bcu_bootupdate " + update + "\n" +
                                                    "bcu_bootupdate " + update + "\n" +
                                                    "bcu_bootupdate " + update + "\n");
}

// "wait-for PATH" holds an update: PATH.started appears, no output comes
// until PATH exists, then the update ends with the scenario's code.
TEST(SimVendorTools, WaitForHoldsTheUpdate) {
  // Each tool's name, scenario path and the arguments that start an update.
  struct Tool {
    std::string name, scenario, args;
  } tools[] = {
      {kQLogicTool, kQLogicScenario, "/s /f"},
      {kBrocadeTool, kBrocadeScenario, "boot --update bfa_boot_fw -a"},
      {"elxflash.sh", "/etc/elxflash-sim/scenario", "/update"},
  };
  for (const Tool& t : tools) {
    SimServer server;
    if (t.name == kQLogicTool) PutQLogicTool(server, "");
    if (t.name == kBrocadeTool) PutBrocadeTool(server, "");
    // elxflash.sh is copied from its source file. The empty scenario gives its /etc directory in
    // advance, which the printf redirect below needs.
    if (t.name == "elxflash.sh") {
      server.PutWorkFile(t.name, ReadFileText(VendorToolSource("../flashkit/elxflash.sh")));
      server.PutFile(t.scenario, "");
    }
    // Polls up to 200 times, 0.05 s apart (about 10 s), for go.started. It then checks that
    // held.out is still empty, creates go and waits for the background tool, whose status must be
    // the scenario's 3.
    SimRun run = server.Run("/bin/sh", {"-c",
        "chmod 755 ./" + t.name + "; printf 'wait-for %s/go\\nexit 3\\n' \"$PWD\" > " +
        t.scenario + "; ./" + t.name + " " + t.args + " >held.out 2>/dev/null 3>&- &\n"
        "i=0; while [ ! -e go.started ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
        "test -e go.started && echo started; test -s held.out || echo holding\n"
        "touch go; wait $!; echo status $?"});
    EXPECT_EQ(run.out, "started\nholding\nstatus 3\n") << t.name << "\n" << run.err;
    // Once released, the tool has written its output to held.out.
    EXPECT_NE(server.ReadWorkFile("held.out"), "") << t.name;
  }
}

}  // namespace
