// SimServer: a simulated server for end-to-end tests. It stages files for
// /etc, /var, /usr/lib and /usr/lib64, an optional tree for /sys, and
// a package working directory, then runs an executable there through the
// `simserver` script (private mount namespace, overlays on the host), and
// hands back its output, exit status and "/var/mox/Component.log".
// Each SimServer has its own temporary directory, so tests can run in
// parallel. Tests: tests/sim/sim_server_test.cc.
#ifndef SIM_SIM_SERVER_H_
#define SIM_SIM_SERVER_H_

#include <sys/types.h>

#include <string>
#include <vector>

struct SimRun {
  std::string out;   // standard output
  std::string err;   // standard error
  int status = -1;   // exit status, or 128 + signal number
  bool has_log = false;
  std::string log;   // "/var/mox/Component.log" after the run
};

class SimServer {
 public:
  SimServer();
  ~SimServer();
  SimServer(const SimServer&) = delete;
  SimServer& operator=(const SimServer&) = delete;

  // Staging accepts only places the simulated server overlays: paths that,
  // with the links of their directories resolved on the host (the overlays'
  // lower layer), lie inside /etc, /var, /usr/lib or /usr/lib64, and paths
  // inside /sys (the prepared tree put over it). So "/lib/x" is accepted
  // where /lib links into /usr/lib. Anything else throws
  // std::invalid_argument at once, and the simserver script judges again.

  // A file as the simulated server will show it; it replaces a link there.
  void PutFile(const std::string& path, const std::string& content, mode_t mode = 0644);
  void MakeDir(const std::string& path);
  // Removes a host file (or a link itself) from the simulated server's view;
  // /sys is refused too (its prepared tree holds only what was staged).
  void Remove(const std::string& path);
  // Puts a prepared tree over /sys (files added with PutFile("/sys/...")).
  // The log directory becomes a read-only mount.
  void SetLogReadOnly(bool read_only) { ro_log_ = read_only; }

  // The package working directory (host path) and files in it.
  const std::string& WorkDir() const { return work_; }
  void PutWorkFile(const std::string& name, const std::string& content, mode_t mode = 0644);
  std::string ReadWorkFile(const std::string& name) const;
  bool WorkFileExists(const std::string& name) const;

  // Runs program with args (argv[0] is program) in the working directory.
  // When the environment variable FC_TEST_WRAPPER is set, its blank-separated
  // words come before the program (e.g. a memory checker and its options).
  SimRun Run(const std::string& program, const std::vector<std::string>& args = {});

  // Path of the simserver script.
  static std::string Script();

 private:
  // Where path goes in the staged tree; keep_last: the last name is not
  // resolved (a file replaces a link), else the whole path is (a directory).
  std::string StagedPath(const std::string& path, bool keep_last) const;

  std::string base_;   // temporary directory owned by this object
  std::string root_;   // staged tree copied over the host
  std::string work_;   // package working directory
  std::vector<std::string> removals_;
  bool ro_log_ = false;
};

// Small file helpers for tests.
std::string ReadFileText(const std::string& path);
void WriteFileText(const std::string& path, const std::string& content, mode_t mode = 0644);

#endif  // SIM_SIM_SERVER_H_
