// Dotted version comparison over plain text, and the action word for a
// comparison result.
// Tests: tests/base/version_test.cc, tests/framework/version_compare_simtest.cc.
#ifndef BASE_VERSION_H_
#define BASE_VERSION_H_

#include <string>
#include <vector>

// 1 when a is newer, -1 when older, 0 when equal. Pieces of digits compare
// as numbers of any size (leading zeros do not count), any other piece as
// text in character code order; of two versions where one is a prefix of
// the other, the longer is newer.
int CompareVersionParts(const std::vector<std::wstring>& a, const std::vector<std::wstring>& b);

// CompareVersionParts of both texts split at ".".
int CompareVersionTexts(const std::wstring& a, const std::wstring& b);

// The action word for a comparison result (kit first, installed second):
// 1 "upgrade", -1 "downgrade", 0 "rewrite", anything else "unknown".
std::wstring ActionWord(int comparison);

#endif  // BASE_VERSION_H_
