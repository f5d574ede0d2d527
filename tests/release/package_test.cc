// Component packages from scripts/package.sh: for each vendor the package
// built from this tree's executables, unpacked into a simulated server,
// writes its report (status 3) and flashes (status 1) as the demo does;
// the script refuses what the component could not use.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/sim_server.h"

namespace fs = std::filesystem;

namespace {

// The source path and the version come from the build as string macros.
const std::string kSource = FC_SOURCE_DIR;
const std::string kVersion = FC_PROJECT_VERSION;

struct Result {
  int status;
  std::string out;
  std::string err;
};

// Runs a shell command line; standard output and error come back apart.
Result Shell(const std::string& command, const std::string& scratch) {
  // The output file names in the scratch directory are fixed, so two commands sharing one scratch
  // directory must not run at the same time.
  std::string out = scratch + "/cmd.out", err = scratch + "/cmd.err";
  int raw = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
  // A command killed by a signal reports 128, so it can never pass as status 0.
  Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : 128, ReadFileText(out), ReadFileText(err)};
  // The files are removed so that later calls and the archive checks see only their own output.
  fs::remove(out);
  fs::remove(err);
  return r;
}

class Scratch {
 public:
  // mkdtemp replaces the X's in place and creates the directory. On failure the constructor throws
  // instead of leaving an empty path.
  Scratch() {
    char tmpl[] = "/tmp/fc-release-test.XXXXXX";
    if (mkdtemp(tmpl) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
  }
  ~Scratch() {
    std::error_code ignored;
    // Errors are ignored so the destructor never throws.
    fs::remove_all(dir_, ignored);
  }
  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_;
};

// Runs package.sh with the vendor arguments, the output directory and the build directory whose
// executables go into the package. FC_BUILD_DIR joins the surrounding literals by string
// concatenation. The output directory is returned unchanged.
std::string Package(const std::string& args, const std::string& out, const std::string& scratch,
                    Result* result) {
  *result = Shell("bash '" + kSource + "/scripts/package.sh' " + args + " --out '" + out +
                      "' --build-dir '" FC_BUILD_DIR "'",
                  scratch);
  return out;
}

// Sorted names in an archive listing, one per line, directories left out.
std::vector<std::string> Names(const std::string& listing) {
  std::vector<std::string> names;
  size_t start = 0;
  // Splits on newlines. A last line without a newline still counts, and a trailing newline ends
  // the loop because start then passes the size.
  while (start < listing.size()) {
    size_t end = listing.find('\n', start);
    if (end == std::string::npos) end = listing.size();
    std::string name = listing.substr(start, end - start);
    // A leading "./" is dropped so that listings with and without it compare equal.
    if (name.rfind("./", 0) == 0) name = name.substr(2);
    // Names ending in "/" are directories, and empty lines are dropped too.
    if (!name.empty() && name.back() != '/') names.push_back(name);
    start = end + 1;
  }
  // Sorted so the order inside the archive does not matter.
  std::sort(names.begin(), names.end());
  return names;
}

// Copies a server tree laid out for `simserver --root` into the server.
void StageTree(SimServer& server, const std::string& root) {
  // Only regular files are copied. A path root/etc/x becomes "/etc/x" in the server.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    struct stat st;
    // An ASSERT in a void function returns only from StageTree, at the first file that stat cannot
    // read.
    ASSERT_EQ(stat(entry.path().c_str(), &st), 0);
    std::string inside = "/" + fs::relative(entry.path(), root).string();
    // The permission bits travel with the content, so staged scripts and tools stay executable.
    server.PutFile(inside, ReadFileText(entry.path()), st.st_mode & 07777);
  }
}

struct VendorCase {
  std::string vendor;
  std::string exe;
  std::string catalogue;          // relative to the source tree
  std::vector<std::string> kits;  // absolute
};

// The first vendor's kit comes from the build; the others' kits are tools from the simulator's
// vendortools directory, one for the second vendor and two for the third.
std::vector<VendorCase> Vendors() {
  std::string tools = kSource + "/sim/vendortools/";
  return {
      {"emulex", "fcbootfw", "demo/package/reference.xml", {FC_FLASHKIT_ZIP}},
      {"qlogic", "fcbootfw-qlogic", "demo/qlogic/reference.xml", {tools + "qlafwupdate"}},
      {"brocade", "fcbootfw-brocade", "demo/brocade/reference.xml",
       {tools + "bcu_bootupdate", tools + "bfa_boot_fw"}},
  };
}

TEST(ReleasePackage, EachVendorsPackageRunsItsReportAndFlashInASimulatedServer) {
  for (const VendorCase& c : Vendors()) {
    SCOPED_TRACE(c.vendor);
    Scratch scratch;
    std::string args = c.vendor + " --catalogue '" + kSource + "/" + c.catalogue + "'";
    for (const std::string& kit : c.kits) args += " --kit '" + kit + "'";
    Result made;
    std::string out = Package(args, scratch.Dir() + "/out", scratch.Dir(), &made);
    ASSERT_EQ(made.status, 0) << made.err;
    std::string base = out + "/fcbootfw-" + c.vendor + "-" + kVersion;
    // The script prints the two archive paths on standard output, the tar.gz first.
    EXPECT_EQ(made.out, base + ".tar.gz\n" + base + ".zip\n");

    // Both archives hold the same files, at the top, as the manager unpacks them.
    std::vector<std::string> expected = {c.exe, "README", "reference.xml"};
    for (const std::string& kit : c.kits) expected.push_back(fs::path(kit).filename());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(Shell("tar -tzf '" + base + ".tar.gz'", scratch.Dir()).out), expected);
    EXPECT_EQ(Names(Shell("unzip -Z1 '" + base + ".zip'", scratch.Dir()).out), expected);

    SimServer server;
    // Only the tar.gz is unpacked; the zip is checked by its listing alone.
    Result unpacked =
        Shell("tar -xzf '" + base + ".tar.gz' -C '" + server.WorkDir() + "'", scratch.Dir());
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    // The catalogue must arrive unchanged.
    EXPECT_EQ(server.ReadWorkFile("reference.xml"), ReadFileText(kSource + "/" + c.catalogue));
    std::string readme = server.ReadWorkFile("README");
    EXPECT_NE(readme.find(c.exe + " " + kVersion), std::string::npos) << readme;
    struct stat st;
    ASSERT_EQ(stat((server.WorkDir() + "/" + c.exe).c_str(), &st), 0);
    // Only the permission bits are compared; 0755 lets the server run the file.
    EXPECT_EQ(st.st_mode & 0777, 0755u);

    // The first vendor uses the demo's ready-made server tree. The others build theirs with their
    // own prepare.sh, from the build directory into the scratch directory.
    if (c.vendor == "emulex") {
      StageTree(server, kSource + "/demo/server");
    } else {
      std::string world = scratch.Dir() + "/server";
      Result prepared = Shell("bash '" + kSource + "/demo/" + c.vendor + "/prepare.sh' '" +
                                  FC_BUILD_DIR "' '" + world + "'",
                              scratch.Dir());
      ASSERT_EQ(prepared.status, 0) << prepared.err;
      StageTree(server, world);
    }

    // With "/d report.xml" the executable writes the report and exits with 3. A report without a
    // device element fails the check below.
    SimRun report = server.Run("./" + c.exe, {"/d", "report.xml"});
    EXPECT_EQ(report.status, 3) << report.out << report.err;
    EXPECT_NE(server.ReadWorkFile("report.xml").find("<device>"), std::string::npos);
    // Without arguments the executable flashes and exits with 1, printing "Flash complete [1]".
    SimRun flash = server.Run("./" + c.exe);
    EXPECT_EQ(flash.status, 1) << flash.out << flash.err;
    EXPECT_NE(flash.out.find("Flash complete [1]"), std::string::npos) << flash.out;
  }
}

// Each case gives an argument line the script must refuse, together with part of the message it
// must print on standard error.
TEST(ReleasePackage, RefusesWhatTheComponentCouldNotUse) {
  Scratch scratch;
  std::string dir = scratch.Dir();
  WriteFileText(dir + "/reference.xml", ReadFileText(kSource + "/demo/package/reference.xml"));
  // This catalogue's root element is never closed; it is used for the "reader refuses it" case.
  WriteFileText(dir + "/broken.xml", "<?xml version=\"1.0\"?>\n<corvam_fchba_reference>\n");
  for (const char* kit : {"kit.zip", "elxflashStandalone-1.zip", "qlafwupdate.sh", "qlafwupdate",
                          "bcu_bootupdate", "bfa_boot_fw"})
    WriteFileText(dir + "/" + kit, "tool\n");
  std::string good = " --catalogue '" + dir + "/reference.xml'";
  struct Case {
    std::string args;
    std::string message;
  } cases[] = {
      {"hitachi" + good, "unknown vendor 'hitachi'"},
      {"emulex", "no catalogue given"},
      {"emulex --catalogue '" + dir + "/missing.xml'", "not found"},
      {"emulex --catalogue '" + dir + "'", "not found"},
      {"emulex --catalogue '" + dir + "/broken.xml'", "reader refuses it"},
      {"emulex" + good + " --kit '" + dir + "/kit.zip'", "would not find kit 'kit.zip'"},
      {"emulex" + good + " --kit '" + dir + "/qlafwupdate'", "would not find kit 'qlafwupdate'"},
      {"qlogic" + good + " --kit '" + dir + "/qlafwupdate.sh'", "would not find kit"},
      {"qlogic" + good + " --kit '" + dir + "/bfa_boot_fw'", "would not find kit"},
      {"brocade" + good + " --kit '" + dir + "/elxflashStandalone-1.zip'", "would not find kit"},
      {"brocade" + good + " --kit '" + dir + "/bcu_bootupdate' --kit '" + dir + "/absent/bfa_boot_fw'",
       "not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Result r;
    // All cases share dir/out, so a package left by one case would also fail the check in every
    // later case.
    std::string out = Package(c.args, dir + "/out", dir, &r);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // A refused run may leave the output directory absent or empty, but never holding a file.
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << "a package was written";
  }
}

}  // namespace
