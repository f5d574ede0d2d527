// Text conversions, splitting and file checks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "base/files.h"
#include "base/text.h"

namespace {

TEST(TextConversion, WideningNarrowingAndUpperCase) {
  // Each byte becomes one wchar_t with sign extension: 0xE9 read as a signed char is -23.
  // Narrowing keeps only the low byte, so both 0x1E9 and -23 give 0xE9.
  EXPECT_EQ(WidenBytes("A\xE9"), (std::wstring{L'A', wchar_t(-23)}));
  EXPECT_EQ(NarrowText(std::wstring{L'a', wchar_t(0x1E9), wchar_t(-23)}), "a\xE9\xE9");
  EXPECT_EQ(ToWide("10DF.F100"), L"10DF.F100");
  EXPECT_EQ(ToWide(""), L"");
  EXPECT_EQ(ToUpper(L"lpe12002-x"), L"LPE12002-X");
}

TEST(FileExists, FollowsThePath) {
  // FileExists follows links: /proc/self/exe is a symbolic link to the running test binary.
  EXPECT_TRUE(FileExists("/"));
  EXPECT_TRUE(FileExists("/proc/self/exe")) << "a link to an existing file";
  EXPECT_FALSE(FileExists("/proc/self/no-such-file"));
  EXPECT_FALSE(FileExists(""));
}

// A scratch directory holding one of each kind of entry.
class FileKinds : public ::testing::Test {
 protected:
  // Builds a regular file holding "old", a link to it, a link to the absent "missing", a directory
  // and a FIFO; a failed ASSERT here stops the test before its body runs.
  void SetUp() override {
    char tmpl[] = "/tmp/fc-files-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // The temporary stream is closed at the end of the statement, so "old" is on disk before the
    // links are made.
    std::ofstream(At("file")) << "old";
    ASSERT_EQ(symlink(At("file").c_str(), At("link").c_str()), 0);
    ASSERT_EQ(symlink(At("missing").c_str(), At("dangling").c_str()), 0);
    ASSERT_EQ(mkdir(At("dir").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(At("fifo").c_str(), 0644), 0);
  }
  void TearDown() override {
    // Return values are not checked, so names that were never created, such as "new" in most
    // tests, are simply passed over.
    for (const char* name : {"file", "link", "dangling", "fifo", "new"}) unlink(At(name).c_str());
    rmdir(At("dir").c_str());
    rmdir(dir_.c_str());
  }
  std::string At(const std::string& name) const { return dir_ + "/" + name; }
  // Streams the whole file through rdbuf; a file that is absent reads as empty text.
  std::string Read(const std::string& name) const {
    std::ifstream in(At(name));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string dir_;
};

TEST_F(FileKinds, OnlyRegularFilesCountAndOnlyUnlinkedOnesOpenForAppending) {
  struct Row {
    const char* name;
    bool regular;     // IsRegularFile
    bool appendable;  // OpenForAppend without create
  };
  // Only "file" is both regular and appendable: IsRegularFile follows "link" to the file, while
  // OpenForAppend refuses the link itself.
  const Row rows[] = {
      {"file", true, true},      {"link", true, false},     {"dangling", false, false},
      {"dir", false, false},     {"fifo", false, false},    {"missing", false, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(IsRegularFile(At(r.name)), r.regular) << r.name;
    // Called without the create flag, so "missing" must fail instead of being made.
    int fd = OpenForAppend(At(r.name));
    EXPECT_EQ(fd >= 0, r.appendable) << r.name;
    // Only a successful open is closed, so the loop leaks no descriptor.
    if (fd >= 0) close(fd);
  }
  // Through the link nothing was written and nothing was created anywhere.
  EXPECT_EQ(Read("file"), "old");
  EXPECT_FALSE(FileExists(At("missing")));
}

TEST_F(FileKinds, FifoWithAReaderIsStillRefused) {
  // With O_NONBLOCK the read end opens without a writer; once a reader exists, opening for writing
  // would not block, so the -1 results show the FIFO is refused for its kind, with or without
  // create.
  int reader = open(At("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(OpenForAppend(At("fifo")), -1);
  EXPECT_EQ(OpenForAppend(At("fifo"), true), -1);
  close(reader);
}

TEST_F(FileKinds, AppendsAndCreatesWithTheGivenMode) {
  int fd = OpenForAppend(At("file"));
  ASSERT_GE(fd, 0);
  // The write goes to the end, after the existing "old".
  EXPECT_TRUE(WriteAll(fd, "+more"));
  EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC) << "closed on exec";
  close(fd);
  EXPECT_EQ(Read("file"), "old+more");

  // umask is cleared so the new file gets exactly the requested 0644, and it is restored right
  // after the call.
  mode_t saved = umask(0);
  fd = OpenForAppend(At("new"), true, 0644);
  umask(saved);
  ASSERT_GE(fd, 0);
  close(fd);
  struct stat st;
  ASSERT_EQ(stat(At("new").c_str(), &st), 0);
  // Masking with 07777 drops the file-type bits and keeps only the permission bits.
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  // Creating never goes through a link either.
  EXPECT_EQ(OpenForAppend(At("dangling"), true), -1);
  EXPECT_FALSE(FileExists(At("missing")));
}

TEST(SplitLines, CutsAtLineFeedsOnly) {
  // Only '\n' splits lines, so "\r" stays part of "b"; a final line feed adds no empty piece, and
  // empty input gives no lines.
  EXPECT_EQ(SplitLines("a\n\nb\r\nc"), (std::vector<std::string>{"a", "", "b\r", "c"}));
  EXPECT_EQ(SplitLines("a\n"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(SplitLines(""), (std::vector<std::string>{}));
}

}  // namespace
