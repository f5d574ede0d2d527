// The member set of a class node: which characters an NFAClassNode or
// NFACIClassNode accepts.
//
// Values below 256 are looked up in a bitmap (the hot path while scanning
// a subject); larger wide characters in a sorted vector. Covered by
// tests/pattern/classes_test.cc.
#ifndef PATTERN_INTERNAL_CHAR_SET_H_
#define PATTERN_INTERNAL_CHAR_SET_H_

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "pattern/traits.h"

namespace fcpattern {

template <class CharT>
class CharSet {
 public:
  using Traits = PatternTraits<CharT>;
  using String = std::basic_string<CharT>;

  CharSet() = default;
  // Order and repetition in `members` carry no meaning.
  explicit CharSet(const String& members) {
    for (CharT c : members) {
      unsigned v = Traits::code(c);
      if (v < 256) {
        low_[v >> 6] |= uint64_t{1} << (v & 63);
      } else {
        high_.push_back(v);
      }
    }
    std::sort(high_.begin(), high_.end());
    high_.erase(std::unique(high_.begin(), high_.end()), high_.end());
    size_ = static_cast<int>(high_.size());
    for (uint64_t word : low_) size_ += __builtin_popcountll(word);
  }

  bool contains(CharT c) const {
    unsigned v = Traits::code(c);
    if (v < 256) return (low_[v >> 6] >> (v & 63)) & 1;
    return std::binary_search(high_.begin(), high_.end(), v);
  }

  // Number of distinct members.
  int size() const { return size_; }

 private:
  uint64_t low_[4] = {0, 0, 0, 0};
  std::vector<unsigned> high_;
  int size_ = 0;
};

}  // namespace fcpattern

#endif  // PATTERN_INTERNAL_CHAR_SET_H_
