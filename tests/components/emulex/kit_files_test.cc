// Kit file matching, the link-free chmod and shell quoting, on files the
// test creates in a temporary directory of its own.
#include "components/emulex/kit_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/shell.h"

namespace {

using EmulexComp::MakeExecutableWithoutLinks;
using EmulexComp::MatchingPaths;

// Runs each test in a fresh temporary directory, the working directory
// the functions act on.
class KitFiles : public ::testing::Test {
 protected:
  // The functions under test work on paths relative to the working directory, so each test moves
  // into its own mkdtemp directory and saves the old one for TearDown.
  void SetUp() override {
    char dir[] = "/tmp/kit-files.XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    ASSERT_NE(getcwd(old_, sizeof old_), nullptr);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  // TearDown returns to the saved directory before the removal, so the tree is not deleted while
  // it is still the working directory.
  void TearDown() override {
    ASSERT_EQ(chdir(old_), 0);
    std::string rm = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(rm.c_str()), 0);
  }
  // The file is created with O_EXCL, so creating the same path twice fails the test. chmod is
  // applied after open because the umask can clear bits of the mode given to open.
  static void File(const char* path, mode_t mode = 0644) {
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL, mode);
    ASSERT_GE(fd, 0) << path;
    close(fd);
    ASSERT_EQ(chmod(path, mode), 0);
  }
  // lstat reads a link's own mode, not its target's. The mask keeps the permission and special
  // bits, and 0 stands for a path that does not exist.
  static mode_t Mode(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0 ? (st.st_mode & 07777) : 0;
  }
  std::string dir_;
  char old_[4096];
};

TEST_F(KitFiles, MatchesCountWhatIsThereIncludingLinks) {
  ASSERT_EQ(mkdir("kitA", 0755), 0);
  ASSERT_EQ(mkdir("kitA/lx", 0755), 0);
  File("kitA/lx/run.sh");
  ASSERT_EQ(mkdir("kitB", 0755), 0);  // no lx/run.sh inside
  ASSERT_EQ(symlink("nowhere", "kitC"), 0);
  File("kit.zip");
  ASSERT_EQ(symlink("missing.zip", "kit2.zip"), 0);

  // kitB lacks lx/run.sh and kitC is a dangling link, so only a full existing path matches. A
  // dangling link matching the zip pattern is still listed.
  EXPECT_EQ(MatchingPaths("kit*/lx/run.sh"), std::vector<std::string>{"kitA/lx/run.sh"});
  EXPECT_EQ(MatchingPaths("kit*.zip"), (std::vector<std::string>{"kit.zip", "kit2.zip"}))
      << "a dangling link is still a name that is there";
  EXPECT_EQ(MatchingPaths("none*.zip"), std::vector<std::string>{});
}

TEST_F(KitFiles, ModeChangesOnlyForARegularFileReachedWithoutLinks) {
  ASSERT_EQ(mkdir("kit", 0755), 0);
  ASSERT_EQ(mkdir("kit/lx", 0755), 0);
  File("kit/lx/file.sh");
  File("target.sh", 0600);
  ASSERT_EQ(symlink("../../target.sh", "kit/lx/link.sh"), 0);
  ASSERT_EQ(mkfifo("kit/lx/fifo.sh", 0600), 0);
  ASSERT_EQ(mkdir("kit/lx/dir.sh", 0700), 0);
  ASSERT_EQ(symlink("kit", "linked"), 0);
  ASSERT_EQ(symlink("lx", "kit/lxlink"), 0);

  struct Case {
    const char* path;
    bool made;
  } cases[] = {
      {"kit/lx/link.sh", false},        {"kit/lx/fifo.sh", false},
      {"kit/lx/dir.sh", false},         {"linked/lx/file.sh", false},
      {"kit/lxlink/file.sh", false},    {"kit/lx/missing.sh", false},
      {"kit/lx/file.sh/x", false},      {"", false},
      {"kit/lx/file.sh", true},
  };
  // After every refused path, all four modes are checked, so a refusal that still changed a link
  // target, fifo or directory is caught at once.
  for (const Case& c : cases) {
    EXPECT_EQ(MakeExecutableWithoutLinks(c.path), c.made) << c.path;
    if (!c.made) {
      EXPECT_EQ(Mode("kit/lx/file.sh"), 0644u) << c.path;
      EXPECT_EQ(Mode("target.sh"), 0600u) << c.path;
      EXPECT_EQ(Mode("kit/lx/fifo.sh"), 0600u) << c.path;
      EXPECT_EQ(Mode("kit/lx/dir.sh"), 0700u) << c.path;
    }
  }
  // The one accepted path turns 0644 into 0755. An absolute path is refused even though it names
  // the same regular file.
  EXPECT_EQ(Mode("kit/lx/file.sh"), 0755u);
  EXPECT_FALSE(MakeExecutableWithoutLinks(dir_ + "/kit/lx/file.sh")) << "relative paths only";
}

TEST_F(KitFiles, QuotedTextReachesTheShellAsOneWordUnchanged) {
  for (std::string text : {"plain.zip", "two words.zip", "it's.zip", "$(touch pwned)*.zip",
                           "'''", "", "a\\b\"c`d`"}) {
    // printf prints each argument followed by "|", so exactly one "|" at the end shows that the
    // shell received one word. The empty text must still arrive as one empty word.
    std::string command = "printf '%s|' " + ShellQuote(text) + " > quote.out";
    // Run and read back: one word, byte for byte.
    ASSERT_EQ(std::system(command.c_str()), 0) << text;
    char buffer[256] = {};
    int fd = open("quote.out", O_RDONLY);
    ASSERT_GE(fd, 0);
    ssize_t n = read(fd, buffer, sizeof buffer - 1);
    close(fd);
    EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), text + "|") << text;
  }
  // No file named pwned shows that the command substitution inside the quoted text never ran.
  EXPECT_NE(access("pwned", F_OK), 0);
}

}  // namespace
