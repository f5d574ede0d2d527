// The elxflash kit as the shipped executable prepares it: archives that are
// missing, doubled, empty, corrupt or without the script, an older kit
// unpacked beside the new one, and kits whose script or directory is a
// link all end the run with "FAILED!", the reason and status 7, before any
// mode change or run; a kit with an awkward file name still works. And the
// report: replaced whole or not at all, never written through a link, and
// well-formed whatever bytes the kit's query printed.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "tests/e2e/emulex_e2e.h"

namespace {

const std::string kKitFailed = kLoaded + "Preparing the Emulex Kit...FAILED!\n";

void Shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

// A file or, with a link target, a link in a zip.
struct ZipEntry {
  std::string path;
  std::string content;
  std::string link_to;
};

// Builds a zip in the package directory from the entries (links stored as
// links, so unzip recreates them).
void PutZip(SimServer& server, const std::string& name, const std::vector<ZipEntry>& entries) {
  char stage[] = "/tmp/kit-stage.XXXXXX";
  if (!mkdtemp(stage)) throw std::runtime_error("mkdtemp");
  for (const ZipEntry& e : entries) {
    std::string path = std::string(stage) + "/" + e.path;
    Shell("mkdir -p '" + path.substr(0, path.rfind('/')) + "'");
    if (e.link_to.empty()) {
      WriteFileText(path, e.content);
    } else if (symlink(e.link_to.c_str(), path.c_str()) != 0) {
      throw std::runtime_error("symlink " + path);
    }
  }
  Shell(std::string("cd '") + stage + "' && zip -q -y -r '" + server.WorkDir() + "/" + name +
        "' . && rm -rf '" + stage + "'");
}

// A script of the test's own that leaves a mark if anything runs it.
std::string PutMarkingScript(SimServer& server, const std::string& name) {
  std::string path = server.WorkDir() + "/" + name;
  WriteFileText(path, "#!/bin/sh\ntouch '" + server.WorkDir() + "/ran'\n", 0600);
  return path;
}

TEST(EmulexKit, BrokenKitsFailTheRunBeforeAnythingRuns) {
  struct Case {
    const char* what;
    std::function<void(SimServer&)> set_up;  // besides the catalogue and the scenario
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {"no archive", [](SimServer&) {}, {"/f"},
       "Expected one kit archive elxflashStandalone*.zip, found 0."},
      {"two archives",
       [](SimServer& s) {
         PutFlashKit(s, kNeedsUpgrade);
         Shell("cp '" + s.WorkDir() + "/" + kKitZip + "' '" + s.WorkDir() +
               "/elxflashStandalone-2.zip'");
       },
       {"/f"}, "Expected one kit archive elxflashStandalone*.zip, found 2."},
      {"zero-byte archive", [](SimServer& s) { s.PutWorkFile("elxflashStandalone-0.zip", ""); },
       {"/d", "report.xml"},
       "The kit archive elxflashStandalone-0.zip could not be unpacked."},
      {"corrupt archive",
       [](SimServer& s) {
         s.PutWorkFile("elxflashStandalone-bad.zip", std::string("PK\x03\x04", 4) + "not a zip");
       },
       {"/d", "report.xml"},
       "The kit archive elxflashStandalone-bad.zip could not be unpacked."},
      {"archive without the script",
       [](SimServer& s) {
         PutZip(s, "elxflashStandalone-x.zip",
                {{"elxflashStandalone-x/lx/readme.txt", "no script here\n", ""}});
       },
       {"/d", "report.xml"},
       "Expected one kit script elxflashStandalone*/lx/elxflash.sh, found 0."},
      {"older kit unpacked beside",
       [](SimServer& s) {
         PutFlashKit(s, kNeedsUpgrade);
         Shell("mkdir -p '" + s.WorkDir() + "/elxflashStandalone-old/lx'");
         PutMarkingScript(s, "elxflashStandalone-old/lx/elxflash.sh");
       },
       {"/d", "report.xml"},
       "Expected one kit script elxflashStandalone*/lx/elxflash.sh, found 2."},
      {"script is a link",
       [](SimServer& s) {
         std::string target = PutMarkingScript(s, "target.sh");
         PutZip(s, "elxflashStandalone-lnk.zip",
                {{"elxflashStandalone-lnk/lx/elxflash.sh", "", target}});
       },
       {"/d", "report.xml"},
       "The kit script elxflashStandalone-lnk/lx/elxflash.sh is not a regular file."},
      {"kit directory is a link",
       [](SimServer& s) {
         Shell("mkdir -p '" + s.WorkDir() + "/real/lx'");
         PutMarkingScript(s, "real/lx/elxflash.sh");
         PutZip(s, "elxflashStandalone-lnk.zip",
                {{"elxflashStandalone-lnk", "", s.WorkDir() + "/real"}});
       },
       {"/d", "report.xml"},
       "The kit script elxflashStandalone-lnk/lx/elxflash.sh is not a regular file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimServer server;
    server.PutWorkFile("reference.xml", kCatalogue);
    server.PutFile(kKitScenario, kNeedsUpgrade);
    c.set_up(server);
    SimRun run = server.Run(BootFw(), c.args);
    EXPECT_EQ(run.out, kKitFailed + "ERROR! : " + c.error + "\n");
    EXPECT_EQ(run.log, run.out);
    EXPECT_EQ(run.status, 7);
    EXPECT_FALSE(server.WorkFileExists("report.xml"));
    EXPECT_FALSE(server.WorkFileExists(kKitCalls)) << "nothing flashed";
    EXPECT_FALSE(server.WorkFileExists("ran")) << "no script of the test ran";
    for (const char* own : {"target.sh", "elxflashStandalone-old/lx/elxflash.sh",
                            "real/lx/elxflash.sh"}) {
      if (server.WorkFileExists(own)) {
        EXPECT_EQ(FileMode(server.WorkDir() + "/" + own), 0600u) << own << " keeps its mode";
      }
    }
  }
}

TEST(EmulexKit, ArchiveNameReachesUnzipAsOneWord) {
  SimServer server;
  SetUpPackage(server, kNeedsUpgrade);
  const std::string odd = "elxflashStandalone-it's $(touch pwned) *.zip";
  ASSERT_EQ(rename((server.WorkDir() + "/" + kKitZip).c_str(),
                   (server.WorkDir() + "/" + odd).c_str()),
            0);
  SimRun run = server.Run(BootFw(), {"/d", "report.xml"});
  EXPECT_EQ(run.out, kLoaded + kPrepared + "Generating self-discovery XML...done.\n");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(server.ReadWorkFile("report.xml").find("10DF.F100.10DF.F100"), std::string::npos);
  EXPECT_FALSE(server.WorkFileExists("pwned"));
}

// Names in the package directory that begin with a dot: none of the
// test's own, so anything there was left behind by the run.
std::vector<std::string> HiddenNames(const SimServer& server) {
  std::vector<std::string> names;
  DIR* dir = opendir(server.WorkDir().c_str());
  if (!dir) return names;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != ".." && name[0] == '.') names.push_back(name);
  }
  closedir(dir);
  return names;
}

bool IsLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

const std::string kReportFailed = kLoaded + kPrepared + "Generating self-discovery XML...FAILED!\n";

TEST(EmulexReport, LinkAtTheReportPathIsReplacedNotFollowed) {
  SimServer server;
  SetUpPackage(server, kNeedsUpgrade);
  const std::string owned = server.WorkDir() + "/owned.txt";
  WriteFileText(owned, "the test's own file\n", 0600);
  const std::string report = server.WorkDir() + "/report.xml";
  ASSERT_EQ(symlink(owned.c_str(), report.c_str()), 0);

  SimRun run = server.Run(BootFw(), {"/d", "report.xml"});
  EXPECT_EQ(run.out, kLoaded + kPrepared + "Generating self-discovery XML...done.\n");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(ReadFileText(owned), "the test's own file\n");
  EXPECT_EQ(FileMode(owned), 0600u);
  EXPECT_FALSE(IsLink(report));
  EXPECT_EQ(FileMode(report), 0644u);
  EXPECT_NE(ReadFileText(report).find("10DF.F100.10DF.F100"), std::string::npos);
  EXPECT_EQ(HiddenNames(server), std::vector<std::string>{});
}

TEST(EmulexReport, ReportThatCannotBePutInPlaceFailsTheRun) {
  {
    SCOPED_TRACE("a directory at the report path");
    SimServer server;
    SetUpPackage(server, kNeedsUpgrade);
    server.PutWorkFile("report.xml/old.txt", "kept\n");
    SimRun run = server.Run(BootFw(), {"/d", "report.xml"});
    EXPECT_EQ(run.out, kReportFailed);
    EXPECT_EQ(run.log, run.out);
    EXPECT_EQ(run.status, 7);
    EXPECT_EQ(server.ReadWorkFile("report.xml/old.txt"), "kept\n");
    EXPECT_EQ(HiddenNames(server), std::vector<std::string>{}) << "the new report is removed";
  }
  {
    SCOPED_TRACE("a FIFO at the report path");
    SimServer server;
    SetUpPackage(server, kNeedsUpgrade);
    const std::string fifo = server.WorkDir() + "/report.xml";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    SimRun run = server.Run(BootFw(), {"/d", "report.xml"});
    EXPECT_EQ(run.out, kReportFailed);
    EXPECT_EQ(run.status, 7);
    struct stat st;
    EXPECT_TRUE(lstat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) << "left as it was";
    EXPECT_EQ(HiddenNames(server), std::vector<std::string>{});
  }
  {
    SCOPED_TRACE("a read-only report directory");
    SimServer server;
    SetUpPackage(server, kNeedsUpgrade);
    server.SetLogReadOnly(true);
    SimRun run = server.Run(BootFw(), {"/d", "/var/mox/report.xml"});
    // Every message is followed by the log's own error line here.
    const std::string generating = "Generating self-discovery XML...";
    size_t at = run.out.find(generating);
    ASSERT_NE(at, std::string::npos) << run.out;
    std::string tail = run.out.substr(at + generating.size());
    EXPECT_EQ(Lines(tail).size(), 3u) << tail;
    EXPECT_EQ(Lines(tail).at(1), "FAILED!") << tail;
    EXPECT_EQ(tail.find("done."), std::string::npos) << tail;
    EXPECT_EQ(run.status, 7);
  }
}

TEST(EmulexReport, ControlBytesFromTheQueryBecomeQuestionMarks) {
  SimServer server;
  // The kit expands the escapes: the firmware text carries 0x01, 0x0B, 0x1B
  // and 0x1F; tab and carriage return may stand in XML and stay.
  SetUpPackage(server,
               "adapter HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, "
               "Firmware=XY2.\\x01\\x0b0\\x1b[1m\\x1f\\t\\r1, Boot Code=XY5.12a2\n");
  SimRun run = server.Run(BootFw(), {"/d", "report.xml"});
  EXPECT_EQ(run.out, kLoaded + kPrepared + "Generating self-discovery XML...done.\n");
  EXPECT_EQ(run.status, 3);
  std::string report = server.ReadWorkFile("report.xml");
  EXPECT_NE(report.find("<active_version value=\"2.??0?[1m?&#9;&#13;1\"/>"), std::string::npos)
      << report;
  for (char c : report) {
    unsigned char b = static_cast<unsigned char>(c);
    EXPECT_FALSE(b < 0x20 && b != '\n') << "byte " << int(b) << " in the report";
  }
}

}  // namespace
