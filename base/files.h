// File checks.
// Tests: tests/base/text_test.cc.
#ifndef BASE_FILES_H_
#define BASE_FILES_H_

#include <string>

// Whether something exists at path (stat succeeds; links are followed).
bool FileExists(const std::string& path);

#endif  // BASE_FILES_H_
