// The simulated server itself: what a run sees, and that the host is
// never written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "sim/sim_server.h"

namespace {

bool HostHas(const char* path) {
  struct stat st;
  return stat(path, &st) == 0;
}

TEST(SimServer, StagedFilesAreVisibleAndWritesStayInside) {
  SimServer server;
  server.PutFile("/etc/simserver-test.conf", "staged\n");
  server.PutFile("/usr/lib64/simserver-test.so", "lib");
  server.MakeDir("/lib/cim");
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

}  // namespace
