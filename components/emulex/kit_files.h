// The kit's files as preparation finds them in the package directory: the
// paths a wildcard pattern matches, and the checks that keep the kit
// script from being reached through a link.
// Tests: tests/components/emulex/kit_files_test.cc, tests/e2e/emulex_kit_test.cc.
#ifndef COMPONENTS_EMULEX_KIT_FILES_H_
#define COMPONENTS_EMULEX_KIT_FILES_H_

#include <string>
#include <vector>

namespace EmulexComp {

// The existing paths (links themselves count, dangling or not) that a
// shell-style pattern matches, sorted; no shell is involved.
std::vector<std::string> MatchingPaths(const std::string& pattern);

// Makes a relative path a regular file executable for all and writable by
// its owner only (mode 755). False, with nothing changed, when any
// component of the path is a link, a directory component is not a
// directory, or the last one is not a regular file.
bool MakeExecutableWithoutLinks(const std::string& path);

}  // namespace EmulexComp

#endif  // COMPONENTS_EMULEX_KIT_FILES_H_
