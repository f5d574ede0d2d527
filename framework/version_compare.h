// Dotted version comparison and the summary of all action words into the
// driver's update decision.
// Tests: tests/framework/version_compare_simtest.cc.
#ifndef FRAMEWORK_VERSION_COMPARE_H_
#define FRAMEWORK_VERSION_COMPARE_H_

#include <string>
#include <vector>

// Pieces between separators; empty pieces stay, a trailing separator adds
// none, empty text gives no piece.
std::vector<std::wstring> SplitText(const std::wstring& text, wchar_t separator);

// 1 when a is newer, -1 when older, 0 when equal. Pieces of digits compare
// as numbers of any size (leading zeros do not count), any other piece as
// text in character code order; of two versions where one is a prefix of
// the other, the longer is newer.
int CompareVersionParts(const std::vector<std::wstring>& a, const std::vector<std::wstring>& b);

// CompareVersionParts of both texts split at ".": what
// CBaseCmp::CompareVersions returns, for code that has no component.
int CompareVersionTexts(const std::wstring& a, const std::wstring& b);

// The action word for a comparison result (kit first, installed second).
std::wstring ActionWord(int comparison);

#endif  // FRAMEWORK_VERSION_COMPARE_H_
