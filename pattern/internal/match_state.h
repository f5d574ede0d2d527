// MatchState: everything one match changes while it walks a pattern's
// node graph: group positions, loop counters, the search mode, the
// budgets, and the backtracking stack.
//
// The walk (walk(), engine.cc) keeps every choice point and every undo
// record as a frame on an explicit stack on the heap, never as a C-stack
// frame, so its C-stack use is small and fixed whatever the subject and
// pattern. Each matcher holds one MatchState; the simple nodes read it in
// step(). Covered by tests/pattern/budget_test.cc and the other tests of
// tests/pattern/.
#ifndef PATTERN_INTERNAL_MATCH_STATE_H_
#define PATTERN_INTERNAL_MATCH_STATE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pattern/node_names.h"

namespace fcpattern {

template <class CharT>
class BasicPattern;

// What a frame of the backtracking stack records.
enum FrameKind : uint32_t {
  kStartRetry,       // a: position tried; the search tries the next one
  kOrSecond,         // a: position; the second branch is tried there
  kHeadUndo,         // a: previous start of the group
  kTailUndo,         // a: previous end of the group
  kPrologueUndo,     // a, b, c: previous loop count, mark and start
  kLoopUndo,         // a: previous loop start; the iteration is taken back
  kLoopGreedy,       // a: previous loop start, b: position; then continue
  kLoopPossessive,   // as kLoopGreedy, continuing only at the innermost
  kLoopLazy,         // a: position, b: previous loop start; try the body
  kGreedyBack,       // a: base, b: repetitions, c: width; one fewer next
  kLazyMore,         // a: position, b: repetitions; one more next
  kCaptureSave,      // a, b: saved start and end of a group (data)
  kCaptureRestore,   // restores the groups saved just below
  kLookAheadBarrier, // a: position; start of a look-ahead's sub-match
  kPossessiveMin,    // a: start of the repetition, b: repetitions done
  kPossessiveScan,   // a: start of the repetition, b: repetitions, c: width
};

// One entry of the backtracking stack: a choice to try, an undo record or
// saved data. `tag` holds the frame kind (low 8 bits) and the index of the
// node it belongs to (the rest); a, b and c depend on the kind.
struct Frame {
  uint32_t tag;
  int a;
  int b;
  int c;
};

// A growable stack of frames: a small inline block first (so short
// matches allocate nothing), then one heap block that doubles up to
// kMaxFrames.
class FrameStack {
 public:
  static constexpr size_t kMaxBytes = size_t{256} << 20;
  static constexpr size_t kMaxFrames = kMaxBytes / sizeof(Frame);

  FrameStack() = default;
  FrameStack(const FrameStack&) = delete;
  FrameStack& operator=(const FrameStack&) = delete;

  // False when the stack would exceed kMaxFrames (or memory runs out).
  bool push(uint32_t tag, int a, int b = 0, int c = 0) {
    if (size_ == capacity_ && !grow()) return false;
    data_[size_++] = Frame{tag, a, b, c};
    return true;
  }
  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }
  Frame& operator[](size_t i) { return data_[i]; }
  Frame pop() { return data_[--size_]; }
  void truncate(size_t n) { size_ = n; }
  void clear() { size_ = 0; }
  // Gives back a large heap block after a search.
  void trim();

 private:
  static constexpr size_t kInline = 48;
  static constexpr size_t kKeep = size_t{1} << 16;
  bool grow();

  Frame inline_[kInline];
  std::unique_ptr<Frame[]> heap_;
  Frame* data_ = inline_;
  size_t size_ = 0;
  size_t capacity_ = kInline;
};

// Whether the walk takes its shortcuts (a greedy repetition giving back
// characters only to where the item after it can match; the search
// skipping start positions where the pattern cannot begin). They never
// change a result; switching them off gives the plain walk, which the
// differential tests compare against. Process-wide; on by default.
bool matchShortcuts();
void setMatchShortcuts(bool on);

template <class CharT>
class MatchState {
 public:
  using String = std::basic_string<CharT>;
  using NodeType = Node<CharT>;
  using Pattern = BasicPattern<CharT>;

  static constexpr long long kBaseSteps = 1000000;
  static constexpr long long kStepsPerChar = 64;
  static constexpr long long kMaxSteps = 100000000;

  // `subject` is the matcher's own copy and outlives this state.
  MatchState(const Pattern* pattern, const String* subject);
  MatchState(const MatchState&) = delete;
  MatchState& operator=(const MatchState&) = delete;

  // Group g is a capturing group (0 .. groupCount-1) or, negative, a
  // non-capturing one.
  int& start(int g) { return starts_[g + nonCapturing_]; }
  int& end(int g) { return ends_[g + nonCapturing_]; }
  int& loopCount(int g) { return loopCounts_[g + nonCapturing_]; }
  int& loopStart(int g) { return loopStarts_[g + nonCapturing_]; }
  int& loopMark(int g) { return loopMarks_[g + nonCapturing_]; }
  int start(int g) const { return starts_[g + nonCapturing_]; }
  int end(int g) const { return ends_[g + nonCapturing_]; }
  int groupCount() const { return groupCount_; }

  bool wholeMode() const { return wholeMode_; }
  void setWholeMode(bool whole) { wholeMode_ = whole; }
  int searchStart() const { return searchStart_; }
  void setSearchStart(int p) { searchStart_ = p; }

  // Clears the capturing groups and the loop counters between the start
  // positions of one search.
  void resetGroups();
  // Sets every group position to -1 (a reset matcher).
  void clearPositions();

  // Runs the pattern from p with fresh budgets: the end of the match, or
  // -1 (also when a budget ran out; see exhausted()).
  int search(int p);
  // Matches node n and everything after it at p within the current
  // budgets: the end position, or -1.
  int walk(const NodeType* n, int p);

  // Charges `steps` units of work; false once the budget is spent.
  bool charge(long long steps) {
    steps_ += steps;
    if (steps_ > stepBudget_) exhausted_ = true;
    return !exhausted_;
  }
  bool exhausted() const { return exhausted_; }

 private:
  // Pushes a frame for node n; false (and the budget marked exceeded) when
  // the stack is full.
  bool push(FrameKind kind, const NodeType* n, int a, int b = 0, int c = 0);
  const NodeType* nodeOf(const Frame& f) const { return nodes_[f.tag >> 8]; }
  // Undoes every frame without trying any choice (a budget ran out).
  void unwindAll();
  // The largest k <= top such that a greedy repetition of width one ending
  // at base + k can be followed by q's follow item; -1 when none.
  int greedyCandidate(const QuantifierNode<CharT>* q, int base, int top);
  // Restores capturing groups [from, to) from the frames just below `top`.
  void restoreCaptures(size_t top, int from, int to);

  const Pattern* pattern_;
  const String* subject_;
  NodeType* const* nodes_;
  int groupCount_;
  int nonCapturing_;
  // Indexed from -nonCapturing_ to groupCount_-1 (offset by nonCapturing_).
  // The five arrays lie side by side in one block: the inline one when
  // the pattern has at most kInlineGroups groups, which spares small
  // patterns any allocation, else a vector.
  static constexpr size_t kInlineGroups = 16;
  int inline_[5 * kInlineGroups];
  std::vector<int> heap_;
  size_t slots_;
  int* starts_;
  int* ends_;
  int* loopCounts_;
  int* loopStarts_;
  int* loopMarks_;
  int searchStart_ = 0;
  bool wholeMode_ = false;
  // Budget state of the current search.
  long long steps_ = 0;
  long long stepBudget_ = kMaxSteps;
  bool exhausted_ = false;
  // Backtracking stack, and the number of nested sub-matches (look-ahead,
  // atomic group) open on it.
  FrameStack frames_;
  int open_ = 0;
};

}  // namespace fcpattern

#endif  // PATTERN_INTERNAL_MATCH_STATE_H_
