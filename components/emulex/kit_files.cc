// Kit file matching, the link-free chmod and shell quoting.
#include "components/emulex/kit_files.h"

#include <fcntl.h>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace EmulexComp {

namespace {

// Closes a directory descriptor unless it is the working directory's.
void CloseDir(int fd) {
  if (fd != AT_FDCWD) close(fd);
}

}  // namespace

std::vector<std::string> MatchingPaths(const std::string& pattern) {
  std::vector<std::string> paths;
  glob_t found = {};
  if (glob(pattern.c_str(), 0, nullptr, &found) == 0) {
    for (size_t i = 0; i < found.gl_pathc; ++i) {
      struct stat st;
      // glob may name a path only because the pattern has no wildcard
      // left in its last part; only what is really there counts.
      if (lstat(found.gl_pathv[i], &st) == 0) paths.push_back(found.gl_pathv[i]);
    }
  }
  globfree(&found);
  std::sort(paths.begin(), paths.end());
  return paths;
}

bool MakeExecutableWithoutLinks(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }

  // Each component is looked at without following it, then opened without
  // following it, so a link swapped in between is refused too.
  int dir = AT_FDCWD;
  for (size_t i = 0; i < names.size(); ++i) {
    const bool last = i + 1 == names.size();
    struct stat st;
    if (fstatat(dir, names[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !(last ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode))) {
      CloseDir(dir);
      return false;
    }
    int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (!last) flags |= O_DIRECTORY;
    int fd = openat(dir, names[i].c_str(), flags);
    CloseDir(dir);
    if (fd < 0) return false;
    if (!last) {
      dir = fd;
      continue;
    }
    bool done = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && fchmod(fd, 0755) == 0;
    close(fd);
    return done;
  }
  return false;
}


}  // namespace EmulexComp
