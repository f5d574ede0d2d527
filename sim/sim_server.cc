// SimServer: staging and running in the simulated server.
#include "sim/sim_server.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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

std::string SimServer::StagedPath(const std::string& path) const {
  static const char* kRoots[] = {"/etc/", "/var/", "/usr/lib/", "/usr/lib64/", "/lib/", "/sys/"};
  for (const char* r : kRoots)
    if (path.rfind(r, 0) == 0) return root_ + path;
  throw std::runtime_error("SimServer cannot place " + path);
}

void SimServer::PutFile(const std::string& path, const std::string& content, mode_t mode) {
  WriteFileText(StagedPath(path), content, mode);
}

void SimServer::MakeDir(const std::string& path) { MakeDirs(StagedPath(path + "/")); }

void SimServer::Remove(const std::string& path) { removals_.push_back(path); }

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
