// The shipped executables' run-time needs: only the C library, libm and
// libxml2 as shared libraries (the C++ runtime and libgcc are linked in),
// and no GLIBC symbol version above the one the package README states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// FC_SHIPPED is a colon-separated list of paths. An empty list gives no paths, and the loops below
// then check nothing.
std::vector<std::string> Shipped() {
  std::vector<std::string> paths;
  std::istringstream list(FC_SHIPPED);
  for (std::string path; std::getline(list, path, ':');) paths.push_back(path);
  return paths;
}

// Returns everything the command writes on standard output. A popen failure gives empty text
// without a test failure; a nonzero exit fails the test, but the output is still returned.
std::string Capture(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  // Reads in 4096-byte chunks until fread returns 0.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return out;
}

// The libraries of the NEEDED entries in `readelf -d` output.
std::vector<std::string> NeededLibraries(const std::string& dynamic) {
  // Group 1 is the library name inside the brackets.
  static const std::regex kNeeded(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])");
  std::vector<std::string> names;
  for (std::sregex_iterator it(dynamic.begin(), dynamic.end(), kNeeded), end; it != end; ++it)
    names.push_back((*it)[1]);
  return names;
}

// regex_match needs the whole name to fit the pattern. So "libxml2.so", which has no numeric
// suffix, and "libc.so.6.bak", which has trailing text, are refused. The dynamic loader's names
// are allowed too.
bool Allowed(const std::string& library) {
  static const std::regex kAllowed(
      R"((libc|libm|libxml2|libdl|libpthread)\.so\.[0-9]+|ld-linux[-a-z0-9_.]*\.so\.[0-9]+)");
  return std::regex_match(library, kAllowed);
}

using Version = std::pair<int, int>;

// The highest GLIBC_x.y named in the text (readelf -V output, a README).
Version HighestGlibc(const std::string& text) {
  // Versions compare as integer pairs, so 2.34 ranks above 2.4. "GLIBC_2.2.5" counts as 2.2, and
  // "GLIBC_PRIVATE" does not count at all. Text with no match leaves {0, 0}.
  static const std::regex kGlibc(R"(GLIBC_([0-9]+)\.([0-9]+))");
  Version highest{0, 0};
  for (std::sregex_iterator it(text.begin(), text.end(), kGlibc), end; it != end; ++it)
    highest = std::max(highest, Version{std::stoi((*it)[1]), std::stoi((*it)[2])});
  return highest;
}

std::string Text(Version v) { return std::to_string(v.first) + "." + std::to_string(v.second); }

TEST(ReleaseLinkage, LibraryNamesSortIntoAllowedAndRefused) {
  for (const char* name : {"libc.so.6", "libm.so.6", "libxml2.so.2", "libdl.so.2",
                           "libpthread.so.0", "ld-linux-x86-64.so.2", "ld-linux-aarch64.so.1"})
    EXPECT_TRUE(Allowed(name)) << name;
  for (const char* name : {"libstdc++.so.6", "libgcc_s.so.1", "libasan.so.8", "libz.so.1",
                           "libcrypto.so.3", "libxml2.so", "libc.so.6.bak"})
    EXPECT_FALSE(Allowed(name)) << name;
  // Only NEEDED lines are collected; the INIT line is skipped.
  EXPECT_EQ(NeededLibraries(" 0x1 (NEEDED)  Shared library: [libstdc++.so.6]\n"
                            " 0x1 (NEEDED)  Shared library: [libc.so.6]\n"
                            " 0xc (INIT)    0x2000\n"),
            (std::vector<std::string>{"libstdc++.so.6", "libc.so.6"}));
  EXPECT_EQ(HighestGlibc("GLIBC_2.2.5 GLIBC_2.34 GLIBC_2.4 GLIBC_PRIVATE GLIBC_2.17"),
            Version(2, 34));
}

TEST(ReleaseLinkage, ShippedExecutablesNeedOnlyTheCLibraryLibmAndLibxml2) {
  if (FC_SANITIZED) GTEST_SKIP() << "the sanitizer build needs its shared runtimes";
  for (const std::string& exe : Shipped()) {
    // The dynamic section's NEEDED entries are the shared libraries the loader must find for this
    // executable.
    std::vector<std::string> needed = NeededLibraries(Capture("readelf -d '" + exe + "'"));
    std::string all;
    for (const std::string& name : needed) {
      all += name + " ";
      EXPECT_TRUE(Allowed(name)) << exe << " needs " << name;
    }
    // A parse that found nothing would pass vacuously.
    EXPECT_NE(all.find("libc.so."), std::string::npos) << exe << ": " << all;
    EXPECT_NE(all.find("libxml2.so."), std::string::npos) << exe << ": " << all;
  }
}

TEST(ReleaseLinkage, HighestGlibcVersionIsTheOneTheReadmeStates) {
  if (FC_SANITIZED) GTEST_SKIP() << "the stated floor is the one of the shipped build";
  std::ifstream readme(FC_PACKAGE_README);
  std::stringstream text;
  text << readme.rdbuf();
  Version stated = HighestGlibc(text.str());
  // Without a stated version, every executable would be compared against 0.0.
  ASSERT_NE(stated, Version(0, 0)) << "no GLIBC_x.y in " << FC_PACKAGE_README;
  for (const std::string& exe : Shipped()) {
    // The highest GLIBC_x.y among the executable's version references is the floor it needs.
    Version needed = HighestGlibc(Capture("readelf -V --wide '" + exe + "'"));
    // Each requirement is printed to standard output, so it shows in the log even when the test
    // passes.
    std::printf("%s requires GLIBC_%s\n", exe.c_str(), Text(needed).c_str());
    // The check is equality, not "at most", so a build that needs a lower version also fails and
    // the README stays exact.
    EXPECT_EQ(Text(needed), Text(stated)) << exe;
  }
}

}  // namespace
