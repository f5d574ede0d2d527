// The simulated server itself: what a run sees, and that the host is
// never written.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "sim/sim_server.h"

namespace {

bool HostHas(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

bool LibLinksIntoUsrLib() {
  std::error_code error;
  return std::filesystem::canonical("/lib", error) == std::filesystem::canonical("/usr/lib", error);
}

// A directory of the test's own under /tmp, with one file, the host-side
// target every refused call aims at.
class HostVictim : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/simsrv-victim.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    file_ = dir_ + "/keep";
    WriteFileText(file_, "host\n");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_, file_;
};

TEST(SimServer, StagedFilesAreVisibleAndWritesStayInside) {
  SimServer server;
  server.PutFile("/etc/simserver-test.conf", "staged\n");
  server.PutFile("/usr/lib64/simserver-test.so", "lib");
  // Where /lib is a directory of its own it is not overlaid.
  if (LibLinksIntoUsrLib())
    server.MakeDir("/lib/cim");
  else
    server.MakeDir("/usr/lib/cim");
  server.PutFile("/sys/bus/pci/devices/0000:01:00.0/vendor", "0x10df\n");
  server.PutWorkFile("reference.xml", "<x/>");
  SimRun run = server.Run("/bin/sh", {"-c",
      "cat /etc/simserver-test.conf; cat /usr/lib64/simserver-test.so; echo;"
      "test -d /usr/lib/cim && echo cim; cat /sys/bus/pci/devices/0000:01:00.0/vendor;"
      "ls; echo err >&2; mkdir -p /var/mox; echo logged > /var/mox/Component.log;"
      "touch /etc/simserver-written; exit 5"});
  EXPECT_EQ(run.out, "staged\nlib\ncim\n0x10df\nreference.xml\n");
  EXPECT_EQ(run.err, "err\n");
  EXPECT_EQ(run.status, 5);
  EXPECT_TRUE(run.has_log);
  EXPECT_EQ(run.log, "logged\n");
  for (const char* p : {"/etc/simserver-test.conf", "/etc/simserver-written",
                        "/usr/lib64/simserver-test.so", "/usr/lib/cim", "/var/mox/Component.log"})
    EXPECT_FALSE(HostHas(p)) << p;
}

TEST(SimServer, RemovedFilesAndReadOnlyLog) {
  ASSERT_TRUE(HostHas("/etc/hostname"));
  SimServer server;
  server.Remove("/etc/hostname");
  server.SetLogReadOnly(true);
  SimRun run = server.Run("/bin/sh", {"-c",
      "test -e /etc/hostname || echo gone; touch /var/mox/Component.log 2>/dev/null || echo ro"});
  EXPECT_EQ(run.out, "gone\nro\n");
  EXPECT_FALSE(run.has_log);
  EXPECT_TRUE(HostHas("/etc/hostname"));
}

TEST_F(HostVictim, HarnessRefusesPathsOutsideTheOverlays) {
  const std::string lib = LibLinksIntoUsrLib() ? "" : "/lib/simserver-test";
  struct Case {
    const char* call;
    std::string path;
  } cases[] = {
      {"put", "/usr/share/simserver-test/file"},
      {"put", file_},
      {"put", "/etc/../" + file_.substr(1)},  // ".." is resolved first
      {"put", "/var/run/../../" + file_.substr(1)},
      {"put", "etc/relative"},
      {"put", "/etc"},
      {"dir", "/usr/share/simserver-test"},
      {"dir", "/"},
      {"remove", file_},
      {"remove", dir_ + "/"},
      {"remove", "/usr/share/doc"},
      {"remove", "/etc"},
      {"remove", "/sys/class"},
      {"put", lib},
  };
  for (const Case& c : cases) {
    if (c.path.empty()) continue;
    SimServer server;
    try {
      if (std::string(c.call) == "put")
        server.PutFile(c.path, "x");
      else if (std::string(c.call) == "dir")
        server.MakeDir(c.path);
      else
        server.Remove(c.path);
      ADD_FAILURE() << c.call << " " << c.path << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("refuses to"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(ReadFileText(file_), "host\n");
  EXPECT_FALSE(HostHas("/usr/share/simserver-test"));
}

// The script judges on its own, after resolving links inside the namespace:
// a link in /etc that points at the test's directory is neither removed
// through nor copied through, and nothing runs.
TEST_F(HostVictim, ScriptRefusesRemovalsAndCopiesThatLeaveTheOverlays) {
  const std::string script = SimServer::Script();
  const std::string stage = dir_ + "/stage";
  WriteFileText(stage + "/etc/simserver-out/keep", "staged\n");
  // Each line runs inside an outer simulated server, where /etc may be
  // written; "ran" shows whether the inner command was started.
  const std::string setup = "ln -s " + dir_ + " /etc/simserver-out; ";
  const std::string inner = " -- sh -c 'echo ran' 2>&1; echo status $?";
  struct Case {
    std::string options;
    std::string refusal;
  } cases[] = {
      {"--rm " + file_, "refusing to remove " + file_},
      {"--rm /etc/../" + file_.substr(1), "refusing to remove /etc/../"},
      {"--rm /etc/simserver-out/keep", "(it resolves to " + file_ + ")"},
      {"--rm /sys/kernel", "refusing to remove /sys/kernel"},
      {"--rm /etc", "refusing to remove /etc:"},
      {"--root " + stage, "refusing to copy " + stage + "/etc/simserver-out to /etc/simserver-out"},
  };
  for (const Case& c : cases) {
    SimServer server;
    SimRun run = server.Run("/bin/sh", {"-c", setup + "bash " + script + " " + c.options + inner});
    EXPECT_NE(run.out.find(c.refusal), std::string::npos) << c.options << "\n" << run.out;
    EXPECT_NE(run.out.find("status 125"), std::string::npos) << c.options << "\n" << run.out;
    EXPECT_EQ(run.out.find("ran"), std::string::npos) << c.options << "\n" << run.out;
    EXPECT_EQ(ReadFileText(file_), "host\n") << c.options;
  }
  // The link itself is inside /etc: removing it leaves its target alone.
  SimServer server;
  SimRun run = server.Run("/bin/sh", {"-c", setup + "bash " + script +
                                                " --rm /etc/simserver-out/ -- sh -c "
                                                "'test -e /etc/simserver-out || echo gone'"});
  EXPECT_EQ(run.out, "gone\n") << run.err;
  EXPECT_EQ(ReadFileText(file_), "host\n");
}

}  // namespace
