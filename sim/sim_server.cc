// SimServer: staging and running in the simulated server.
#include "sim/sim_server.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef FC_SIMSERVER_SCRIPT
#error "FC_SIMSERVER_SCRIPT must name the simserver script"
#endif

namespace {

void MakeDirs(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) throw std::runtime_error("cannot create " + path + ": " + error.message());
}

std::string DirName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFileText(const std::string& path, const std::string& content, mode_t mode) {
  MakeDirs(DirName(path));
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out << content;
  }
  chmod(path.c_str(), mode);
}

std::string SimServer::Script() { return FC_SIMSERVER_SCRIPT; }

SimServer::SimServer() {
  char tmpl[] = "/tmp/simsrv-test.XXXXXX";
  if (mkdtemp(tmpl) == nullptr) throw std::runtime_error("mkdtemp failed");
  base_ = tmpl;
  root_ = base_ + "/root";
  work_ = base_ + "/package";
  MakeDirs(root_);
  MakeDirs(work_);
}

SimServer::~SimServer() {
  std::error_code ignored;  // leftovers in /tmp are harmless
  std::filesystem::remove_all(base_, ignored);
}

namespace {

namespace fs = std::filesystem;

const char kOverlaid[] = "/etc, /var, /usr/lib, /usr/lib64";

// The path as the simulated server resolves it: links resolved on the host,
// which is the overlays' lower layer. With keep_last the last name is kept
// as it is, since removing or replacing a link acts on the link itself.
// Empty for a relative path, "/" and a last name of "." or "..".
std::string HostTarget(const std::string& path, bool keep_last) {
  if (path.empty() || path[0] != '/') return "";
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  fs::path raw(p);
  std::string last = raw.filename().string();
  if (last.empty() || last == "." || last == "..") return "";
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(keep_last ? raw.parent_path() : raw, error);
  if (error) return "";
  return keep_last ? (resolved / last).string() : resolved.string();
}

// The overlaid directory's name followed by the rest of the resolved path,
// when it lies strictly inside one; otherwise empty.
std::string InOverlay(const std::string& target) {
  for (const char* dir : {"/etc", "/var", "/usr/lib", "/usr/lib64"}) {
    std::error_code error;
    fs::path top = fs::canonical(dir, error);
    if (error) continue;  // the script overlays only directories that exist
    std::string prefix = top.string() + "/";
    if (target.size() > prefix.size() && target.compare(0, prefix.size(), prefix) == 0)
      return dir + target.substr(prefix.size() - 1);
  }
  return "";
}

[[noreturn]] void Refuse(const std::string& what, const std::string& path,
                         const std::string& target) {
  std::string message = "SimServer refuses to " + what + " " + path + ": it is not inside " +
                        kOverlaid;
  if (what != "remove") message += " or /sys";
  if (!target.empty() && target != path) message += " (it resolves to " + target + ")";
  throw std::invalid_argument(message);
}

}  // namespace

std::string SimServer::StagedPath(const std::string& path, bool keep_last) const {
  // The prepared /sys tree is the simulated server's own: nothing of the
  // host's /sys is resolved, only the path's own "." and ".." are.
  std::string plain = fs::path(path).lexically_normal().string();
  while (plain.size() > 1 && plain.back() == '/') plain.pop_back();
  if ((plain == "/sys" && !keep_last) || plain.rfind("/sys/", 0) == 0) return root_ + plain;
  std::string target = HostTarget(path, keep_last);
  std::string staged = InOverlay(target);
  if (staged.empty()) Refuse("stage", path, target);
  return root_ + staged;
}

void SimServer::PutFile(const std::string& path, const std::string& content, mode_t mode) {
  WriteFileText(StagedPath(path, true), content, mode);
}

void SimServer::MakeDir(const std::string& path) { MakeDirs(StagedPath(path, false)); }

void SimServer::Remove(const std::string& path) {
  std::string target = HostTarget(path, true);
  if (InOverlay(target).empty()) Refuse("remove", path, target);
  removals_.push_back(path);
}

void SimServer::PutWorkFile(const std::string& name, const std::string& content, mode_t mode) {
  WriteFileText(work_ + "/" + name, content, mode);
}

std::string SimServer::ReadWorkFile(const std::string& name) const {
  return ReadFileText(work_ + "/" + name);
}

bool SimServer::WorkFileExists(const std::string& name) const {
  struct stat st;
  return stat((work_ + "/" + name).c_str(), &st) == 0;
}

SimRun SimServer::Run(const std::string& program, const std::vector<std::string>& args) {
  std::string out_path = base_ + "/stdout", err_path = base_ + "/stderr";
  std::string log_path = base_ + "/Component.log";
  unlink(log_path.c_str());

  std::vector<std::string> argv = {"/bin/bash", Script(), "--root", root_, "--workdir", work_,
                                   "--log-out", log_path};
  for (const std::string& r : removals_) {
    argv.push_back("--rm");
    argv.push_back(r);
  }
  if (ro_log_) argv.push_back("--ro-log");
  argv.push_back("--");
  // FC_TEST_WRAPPER (a command prefix split on blanks, e.g. "valgrind -q")
  // runs the program under that command inside the simulated server.
  if (const char* wrapper = std::getenv("FC_TEST_WRAPPER")) {
    std::istringstream words(wrapper);
    for (std::string word; words >> word;) argv.push_back(word);
  }
  argv.push_back(program);
  for (const std::string& a : args) argv.push_back(a);

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(&a[0]);
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    _exit(127);
  }
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error(std::string("waitpid failed: ") + strerror(errno));
  }
  SimRun run;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  run.out = ReadFileText(out_path);
  run.err = ReadFileText(err_path);
  struct stat st;
  run.has_log = stat(log_path.c_str(), &st) == 0;
  if (run.has_log) run.log = ReadFileText(log_path);
  if (run.status == 125 && run.err.find("simserver:") != std::string::npos)
    throw std::runtime_error("simulated server unavailable: " + run.err);
  return run;
}
