// Shell capture, wait statuses and the line reader.
#include <gtest/gtest.h>
#include <signal.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "base/shell.h"
#include "base/streams.h"

namespace {

TEST(RunCommand, CapturesStandardOutputWhole) {
  EXPECT_EQ(RunCommand("true"), "") << "no output is empty text, not ERROR";
  // Only standard output is captured: the text written to standard error is absent, and no line
  // feed is added after "b".
  EXPECT_EQ(RunCommand("printf 'a\\nb'; echo err >&2"), "a\nb");
  std::string long_line(300, 'x');
  // printf pads 0 to 300 zeros and tr turns them into x's, giving one 300-character line and its
  // line feed, captured whole.
  EXPECT_EQ(RunCommand("printf '%0300d\\n' 0 | tr 0 x"), long_line + "\n");
  EXPECT_EQ(RunCommand("head -c 100000 /dev/zero | tr '\\0' y").size(), 100000u);
}

TEST(RunCommand, StopsReadingAtTheLimit) {
  // Exactly the limit and one byte over: both come back as kCommandOutputLimit bytes, so output
  // past the limit is dropped instead of making the call fail.
  struct Case {
    std::string command;
    size_t size;
  } cases[] = {
      {"head -c " + std::to_string(kCommandOutputLimit) + " /dev/zero", kCommandOutputLimit},
      {"head -c " + std::to_string(kCommandOutputLimit + 1) + " /dev/zero", kCommandOutputLimit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(RunCommand(c.command).size(), c.size);
  }
}

TEST(RunCommand, EndlessOutputEndsOnABrokenPipeAndIsAwaited) {
  // mkdtemp fills in the X's of the template in place and creates the directory.
  char dir[] = "/tmp/shell-test.XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string status_file = std::string(dir) + "/status";
  // The shell records how the writer ended; RunCommand returns only after
  // the shell is done, so the record is there once it returns.
  std::string output = RunCommand("yes; echo $? > " + status_file);
  ASSERT_EQ(output.size(), kCommandOutputLimit);
  // yes writes "y\n" over and over, so the captured text starts with whole lines.
  EXPECT_EQ(output.compare(0, 6, "y\ny\ny\n"), 0);
  EXPECT_EQ(output.back(), '\n');
  std::ifstream in(status_file);
  int status = -1;
  ASSERT_TRUE(in >> status) << "the command was not awaited";
  // A nonzero code recorded by the shell shows that yes was stopped once RunCommand stopped
  // reading.
  EXPECT_NE(status, 0) << "the writer must end on the broken pipe";
  unlink(status_file.c_str());
  rmdir(dir);
}

TEST(ExitCodeOf, WaitStatusReading) {
  // The exit code sits in bits 8 to 15 of the status: 3 << 8 is 768 and reads as 3.
  EXPECT_EQ(ExitCodeOf(0), 0);
  EXPECT_EQ(ExitCodeOf(3 << 8), 3);
  EXPECT_EQ(ExitCodeOf(127 << 8), 127);
  EXPECT_EQ(ExitCodeOf(-1), 255) << "the child could not be created";
  EXPECT_EQ(ExitCodeOf(SIGKILL), 128 + SIGKILL) << "killed: never read as success";
  // The core-dump bit 0x80 is masked away, leaving only the signal number for 128 + signal.
  EXPECT_EQ(ExitCodeOf(SIGTERM | 0x80), 128 + SIGTERM) << "with a core dump";
}

TEST(LineReader, KeepsLineEndsAndNulBytes) {
  // FileStream wraps the FILE* from tmpfile and tests true when the file was opened.
  FileStream file(std::tmpfile());
  ASSERT_TRUE(file);
  // The length 11 is passed explicitly; built from the literal alone, the string would stop at the
  // embedded NUL.
  const std::string text("a\n\nb\0c\nlast", 11);
  ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file.get()), text.size());
  // Rewinds after writing so that the reader starts at the first byte.
  std::rewind(file.get());
  LineReader reader(file.get());
  std::string line;
  std::vector<std::string> lines;
  while (reader.Next(&line)) lines.push_back(line);
  // Each line keeps its line feed, the empty line comes back as "\n", the NUL stays inside the
  // third line, and the unterminated "last" is still returned.
  EXPECT_EQ(lines, (std::vector<std::string>{"a\n", "\n", std::string("b\0c\n", 4), "last"}));
}

}  // namespace
