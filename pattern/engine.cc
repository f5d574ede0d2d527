// The walk of the node graph: depth-first matching with backtracking, with
// every choice point and undo record on an explicit frame stack.
//
// Going forward, a node that records something (a group position, a loop
// counter) pushes a frame that undoes it, and a node with choices
// (alternation, repetition, the search's start positions) pushes a frame
// holding the next choice. On failure frames are popped: undo frames undo
// and failure goes on; a choice frame resumes the walk forward. This gives
// the results of the recursive formulation (each node calls its successor
// and undoes on failure) with a C-stack use that does not grow.
//
// Look-ahead and atomic groups match their inner sequence as a sub-match:
// a barrier frame marks its start; when the inner sequence ends, the
// frames above the barrier are dropped (the first success is final, as a
// returning call) and the walk continues after the node.
//
// Covered by tests/pattern/ (budget_test.cc for the stack and budgets).
#include <climits>
#include <cstring>
#include <new>
#include <type_traits>

#include "pattern/basic_pattern.h"
#include "pattern/internal/match_state.h"
#include "pattern/internal/nodes.h"

namespace fcpattern {

namespace {
// Process-wide switch, on by default. walk reads it each time it decides whether a width-1 greedy
// quantifier with a follow node jumps through greedyCandidate. When it is off, the quantifier
// backs off one repetition per failure.
bool shortcuts = true;
}  // namespace

bool matchShortcuts() { return shortcuts; }
void setMatchShortcuts(bool on) { shortcuts = on; }

// Doubles the capacity up to kMaxFrames, so 64 frames become 128. It returns false, leaving the
// stack as it was, when the stack is already at the cap or the allocation fails.
bool FrameStack::grow() {
  if (capacity_ >= kMaxFrames) return false;
  size_t bigger = capacity_ * 2 < kMaxFrames ? capacity_ * 2 : kMaxFrames;
  Frame* block = new (std::nothrow) Frame[bigger];
  if (block == nullptr) return false;
  // Frames are copied before heap_ is reset, because data_ may point into the block that reset
  // releases.
  for (size_t i = 0; i < size_; ++i) block[i] = data_[i];
  heap_.reset(block);
  data_ = block;
  capacity_ = bigger;
  return true;
}

// Empties the stack. A block larger than kKeep is released and the inline frames are used again; a
// smaller block is kept for the next search.
void FrameStack::trim() {
  size_ = 0;
  if (capacity_ > kKeep) {
    heap_.reset();
    data_ = inline_;
    capacity_ = kInline;
  }
}


// Lays out five arrays of slots_ ints each in one block: capture starts, capture ends, loop
// counts, loop starts and loop marks. slots_ counts capturing plus non-capturing groups. With 3
// capturing and 2 non-capturing groups, slots_ is 5 and the arrays begin at offsets 0, 5, 10, 15
// and 20. The heap vector of 25 ints is used only when slots_ exceeds kInlineGroups.
template <class CharT>
MatchState<CharT>::MatchState(const Pattern* pattern, const String* subject)
    : pattern_(pattern),
      subject_(subject),
      nodes_(pattern->nodes().data()),
      groupCount_(pattern->groupCount()),
      nonCapturing_(pattern->nonCapturingCount()),
      slots_(static_cast<size_t>(groupCount_) + nonCapturing_) {
  int* block = inline_;
  if (slots_ > kInlineGroups) {
    heap_.resize(5 * slots_);
    block = heap_.data();
  }
  starts_ = block;
  ends_ = block + slots_;
  loopCounts_ = block + 2 * slots_;
  loopStarts_ = block + 3 * slots_;
  loopMarks_ = block + 4 * slots_;
  // The first four arrays start at -1 and the loop marks at 0. The capturing groups' start and end
  // are then set to 0.
  for (size_t i = 0; i < 4 * slots_; ++i) block[i] = -1;
  for (size_t i = 0; i < slots_; ++i) loopMarks_[i] = 0;
  for (int g = 0; g < groupCount_; ++g) start(g) = end(g) = 0;
}

template <class CharT>
void MatchState<CharT>::resetGroups() {
  for (int g = 0; g < groupCount_; ++g) {
    start(g) = -1;
    end(g) = -1;
    loopCount(g) = -1;
  }
  for (int g = -nonCapturing_; g < 0; ++g) loopCount(g) = -1;
  // Charges 1 step plus one per 8 groups, so 16 groups cost 3. The caller checks exhausted_
  // afterwards.
  charge(1 + (groupCount_ + nonCapturing_) / 8);
}

template <class CharT>
void MatchState<CharT>::clearPositions() {
  // Unlike resetGroups, this also covers the non-capturing slots and leaves the loop state as it
  // is.
  for (size_t i = 0; i < slots_; ++i) starts_[i] = ends_[i] = -1;
}

// Runs one walk from p with a fresh budget and returns the end of the first match, or -1.
// Afterwards, exhausted_ separates running out of budget or stack from a plain mismatch.
template <class CharT>
int MatchState<CharT>::search(int p) {
  steps_ = 0;
  exhausted_ = false;
  const long long size = static_cast<long long>(subject_->size());
  // The budget grows with the subject: kBaseSteps plus kStepsPerChar per character. It is computed
  // in long long and capped at kMaxSteps.
  stepBudget_ = kBaseSteps + kStepsPerChar * size;
  if (stepBudget_ > kMaxSteps) stepBudget_ = kMaxSteps;
  // Positions are int; a subject they cannot index never matches.
  if (subject_->size() >= static_cast<size_t>(INT_MAX)) {
    exhausted_ = true;
    return -1;
  }
  const int r = walk(pattern_->head(), p);
  // Frames are scratch space only.
  frames_.trim();
  return r;
}

// The tag holds the frame kind in its low 8 bits and the node index above them, so nodeOf can find
// the node again on pop. If the stack cannot grow, exhausted_ is set and the caller treats the
// false result as failure.
template <class CharT>
bool MatchState<CharT>::push(FrameKind kind, const NodeType* n, int a, int b,
                             int c) {
  if (frames_.push(static_cast<uint32_t>(kind) |
                       (static_cast<uint32_t>(n->index) << 8),
                   a, b, c))
    return true;
  exhausted_ = true;
  return false;
}

// Given top single-character repetitions after base, returns the largest count k <= top whose next
// character the follow node accepts, or -1 if there is none. For "a*a" on "aaa", with base 0 and
// top 3, base + 3 reaches the end, so k starts at 2; s[2] is accepted and 2 is returned.
template <class CharT>
int MatchState<CharT>::greedyCandidate(const QuantifierNode<CharT>* q,
                                       int base, int top) {
  const String& s = *subject_;
  const int len = static_cast<int>(s.size());
  const NodeType* f = q->follow;
  int k = top;
  if (base + k >= len) --k;  // the item needs a character
  if (k < 0) return -1;
  if constexpr (std::is_same_v<CharT, char>) {
    // For narrow subjects with a literal follow, memrchr searches the k + 1 positions base..base +
    // k in one call. Its offset from base is the count.
    if (auto* c = dynamic_cast<const CharNode<char>*>(f)) {
      const void* hit = memrchr(s.data() + base, c->ch, static_cast<size_t>(k) + 1);
      charge(1 + (k + 1) / 16);
      return hit == nullptr ? -1
                            : static_cast<int>(static_cast<const char*>(hit) - (s.data() + base));
    }
  }
  const int from = k;
  while (k >= 0 && !f->acceptsChar(s[base + k])) --k;
  // Both searches charge one step plus one per 16 positions examined.
  charge(1 + (from - k) / 16);
  return k;
}

// Reads the to - from frames directly below index top, which hold kCaptureSave values in group
// order. With from 2, to 4 and top 10, frames 8 and 9 give groups 2 and 3.
template <class CharT>
void MatchState<CharT>::restoreCaptures(size_t top, int from, int to) {
  size_t i = top - static_cast<size_t>(to - from);
  for (int g = from; g < to; ++g, ++i) {
    start(g) = frames_[i].a;
    end(g) = frames_[i].b;
  }
}

// On exhaustion, pops every frame and applies each undo but resumes no choice. Captures and loop
// state return to their values before the walk.
template <class CharT>
void MatchState<CharT>::unwindAll() {
  while (!frames_.empty()) {
    const size_t at = frames_.size() - 1;
    const Frame f = frames_[at];
    const NodeType* n = nodeOf(f);
    switch (f.tag & 0xff) {
      case kStartRetry:
        // The overall start is cleared and no later start position is tried.
        start(0) = -1;
        break;
      case kHeadUndo:
        start(static_cast<const GroupHeadNode<CharT>*>(n)->group) = f.a;
        break;
      case kTailUndo:
        end(static_cast<const GroupTailNode<CharT>*>(n)->group) = f.a;
        break;
      case kPrologueUndo: {
        const int g = static_cast<const GroupLoopPrologueNode<CharT>*>(n)->group;
        loopCount(g) = f.a;
        loopMark(g) = f.b;
        loopStart(g) = f.c;
        break;
      }
      case kLoopUndo:
      case kLoopGreedy:
      case kLoopPossessive: {
        const int g = static_cast<const GroupLoopNode<CharT>*>(n)->group;
        loopStart(g) = f.a;
        // Greedy and possessive iteration frames are undone like kLoopUndo; their resume step is
        // skipped.
        loopCount(g) -= 1;
        break;
      }
      case kCaptureRestore:
        if (n->op() == NodeType::Op::kLookAhead) {
          auto* l = static_cast<const LookAheadNode<CharT>*>(n);
          restoreCaptures(at, l->captureFrom, l->captureTo);
        } else {
          auto* q = static_cast<const PossessiveQuantifierNode<CharT>*>(n);
          restoreCaptures(at, q->captureFrom, q->captureTo);
        }
        break;
      default:
        break;
    }
    frames_.pop();
  }
  open_ = 0;
}

// Keeps a current node and position. A successful step continues the loop; a failure goes to the
// popping loop below, which restores state until some frame supplies a new node and position.
template <class CharT>
int MatchState<CharT>::walk(const NodeType* n, int p) {
  using Op = typename NodeType::Op;
  const String& s = *subject_;
  const int len = static_cast<int>(s.size());
  // open_ counts the sub-matches whose barriers are on the stack.
  frames_.clear();
  open_ = 0;

  // The continuation of a possessive repetition with a nested inner
  // sequence: scan further repetitions from c, or go on after the node.
  auto possessiveScan = [&](const PossessiveQuantifierNode<CharT>* q, int c) {
    // With room for optional repetitions, a kPossessiveScan barrier (start c, count 0, no width
    // yet) opens a sub-match of the inner sequence at c. Otherwise the group ends at c.
    if (q->maximum - q->minimum > 0) {
      if (!push(kPossessiveScan, q, c, 0, 0)) return false;
      ++open_;
      n = q->inner;
      p = c;
      return true;
    }
    if (q->captureTo > q->captureFrom && !push(kCaptureRestore, q, 0))
      return false;
    n = q->next;
    p = c;
    return true;
  };
  auto possessiveDone = [&](const PossessiveQuantifierNode<CharT>* q, int c) {
    // The kCaptureRestore frame sits above the group's kCaptureSave frames. If the continuation
    // fails later, popping it restores the captures from before the group.
    if (q->captureTo > q->captureFrom && !push(kCaptureRestore, q, 0))
      return false;
    n = q->next;
    p = c;
    return true;
  };

  for (;;) {
    bool ok = true;
    if (n == nullptr) {
      // With no open sub-match, reaching the end of the graph ends the match at p.
      if (open_ == 0) return p;
      // A sub-match ended at p: drop its frames down to its barrier.
      size_t at = frames_.size();
      // The nearest barrier belongs to the innermost open sub-match. Frames above it are dropped
      // without being applied, so the inner sequence keeps its first result and its captures.
      for (;;) {
        --at;
        const uint32_t k = frames_[at].tag & 0xff;
        if (k == kLookAheadBarrier || k == kPossessiveMin ||
            k == kPossessiveScan)
          break;
      }
      const Frame b = frames_[at];
      frames_.truncate(at);
      --open_;
      const NodeType* owner = nodeOf(b);
      switch (b.tag & 0xff) {
        case kLookAheadBarrier: {
          auto* l = static_cast<const LookAheadNode<CharT>*>(owner);
          const bool saved = l->captureTo > l->captureFrom;
          if (l->positive) {
            ok = !saved || push(kCaptureRestore, l, 0);
            n = l->next;
            // A positive look-ahead consumes nothing, so the walk continues at b.a, where it
            // began.
            p = b.a;
          } else {
            // It matched, so the negative look-ahead fails and leaves no
            // captures behind.
            if (saved) restoreCaptures(frames_.size(), l->captureFrom, l->captureTo);
            ok = false;
          }
          break;
        }
        case kPossessiveMin: {
          auto* q = static_cast<const PossessiveQuantifierNode<CharT>*>(owner);
          // b.a is where this required repetition began, and b.b is how many finished before it.
          // An iteration that consumed nothing ends the required part. With minimum 3, barriers
          // with counts 0, 1 and 2 open three repetitions, and the third goes on to scanning.
          if (p <= b.a) {
            ok = possessiveScan(q, b.a);
          } else if (b.b + 1 < q->minimum) {
            ok = push(kPossessiveMin, q, p, b.b + 1);
            ++open_;
            n = q->inner;
          } else {
            ok = possessiveScan(q, p);
          }
          break;
        }
        default: {  // kPossessiveScan
          auto* q = static_cast<const PossessiveQuantifierNode<CharT>*>(owner);
          const int limit = q->maximum - q->minimum;
          // b.b counts the optional repetitions finished before this one, and b.c is the width of
          // the first of them. A repetition that consumed nothing, or whose width differs from
          // that first width, is dropped and the group ends at b.a.
          if (p <= b.a || (b.b > 0 && p - b.a != b.c)) {
            ok = possessiveDone(q, b.a);
          } else if (b.b + 1 < limit) {
            const int width = p - b.a;
            ok = push(kPossessiveScan, q, p, b.b + 1, width);
            ++open_;
            n = q->inner;
          } else {
            ok = possessiveDone(q, p);
          }
          break;
        }
      }
    } else if (++steps_ > stepBudget_) {
      exhausted_ = true;
      ok = false;
    } else if (n->isSimple()) {
      // A simple node returns the position after what it consumed, or a negative value. It pushes
      // nothing, so it has nothing to undo.
      p = n->step(s, *this, p);
      if (p < 0) ok = false;
      else n = n->next;
    } else {
      switch (n->op()) {
        case Op::kStart:
          start(0) = p;
          // In whole mode a match must start at 0, so no retry frame is pushed.
          if (wholeMode_) {
            if (p == 0) {
              n = n->next;
            } else {
              start(0) = -1;
              ok = false;
            }
          } else {
            // The first push of the walk lies at the bottom of the stack. It is popped only after
            // every choice for this start position has failed, and then moves the start one
            // position on.
            ok = push(kStartRetry, n, p);
            n = n->next;
          }
          break;
        case Op::kEnd:
          end(0) = p;
          // Outside whole mode the first end reached is returned. In whole mode only an end at the
          // subject's end counts.
          if (!wholeMode_ || p == len) return p;
          end(0) = -1;
          ok = false;
          break;
        case Op::kOr: {
          auto* o = static_cast<const OrNode<CharT>*>(n);
          ok = push(kOrSecond, n, p);
          n = o->first;
          break;
        }
        case Op::kLookAhead: {
          auto* l = static_cast<const LookAheadNode<CharT>*>(n);
          // The captures the inner sequence may change are saved below the barrier, at the fixed
          // offsets restoreCaptures reads. A failed push stops the loop with ok false.
          for (int g = l->captureFrom; ok && g < l->captureTo; ++g)
            ok = push(kCaptureSave, n, start(g), end(g));
          ok = ok && push(kLookAheadBarrier, n, p);
          ++open_;
          n = l->inner;
          break;
        }
        case Op::kGroupHead: {
          const int g = static_cast<const GroupHeadNode<CharT>*>(n)->group;
          // The old start goes into the undo frame before it is overwritten, so backtracking
          // restores exactly that value.
          ok = push(kHeadUndo, n, start(g));
          start(g) = p;
          n = n->next;
          break;
        }
        case Op::kGroupTail: {
          const int g = static_cast<const GroupTailNode<CharT>*>(n)->group;
          ok = push(kTailUndo, n, end(g));
          end(g) = p;
          n = n->next;
          break;
        }
        case Op::kLoopPrologue: {
          const int g =
              static_cast<const GroupLoopPrologueNode<CharT>*>(n)->group;
          // A loop start of -1 makes the first kLoop visit count as progress at any position.
          ok = push(kPrologueUndo, n, loopCount(g), loopMark(g), loopStart(g));
          loopCount(g) = 0;
          loopMark(g) = 0;
          loopStart(g) = -1;
          n = n->next;
          break;
        }
        case Op::kLoop: {
          auto* l = static_cast<const GroupLoopNode<CharT>*>(n);
          const int g = l->group;
          // The latest iteration began at or after p: it consumed nothing,
          // which ends the loop (so "(a*)*" terminates).
          const bool noProgress = loopStart(g) >= p;
          const int oldStart = loopStart(g);
          // Below the minimum the body always runs again. kLoopUndo only undoes the iteration and
          // offers no choice.
          if (!noProgress && loopCount(g) < l->minimum) {
            loopCount(g) += 1;
            loopStart(g) = p;
            ok = push(kLoopUndo, n, oldStart);
            n = l->body;
          } else if (noProgress || loopCount(g) >= l->maximum) {
            // A possessive loop that reached its maximum is the innermost
            // iteration: the outer ones must not give theirs back when the
            // continuation fails ("(?:a){0,1}+a" does not match "a").
            if (l->type == GroupLoopNode<CharT>::kPossessive &&
                loopCount(g) >= l->maximum)
              loopMark(g) = loopCount(g);
            n = n->next;
          } else if (l->type == GroupLoopNode<CharT>::kLazy) {
            // A lazy loop tries the continuation first. The frame keeps p and the old loop start,
            // so one more iteration can run from p.
            ok = push(kLoopLazy, n, p, oldStart);
            n = n->next;
          } else {
            const bool possessive = l->type == GroupLoopNode<CharT>::kPossessive;
            if (possessive) loopMark(g) = loopCount(g);
            loopStart(g) = p;
            loopCount(g) += 1;
            // The frame keeps the old loop start and p. If the body fails, the iteration is undone
            // and the walk resumes after the loop at p.
            ok = push(possessive ? kLoopPossessive : kLoopGreedy, n, oldStart, p);
            n = l->body;
          }
          break;
        }
        case Op::kGreedy: {
          auto* q = static_cast<const GreedyQuantifierNode<CharT>*>(n);
          const int c = q->minimumPart(s, *this, p);
          if (c == -1) {
            ok = false;
          } else if (q->minimum >= q->maximum) {
            n = n->next;
            p = c;
          } else {
            int width = 0;
            // scan counts up to maximum - minimum further repetitions from c and sets width to the
            // characters each repetition took.
            int k = q->scan(s, *this, c, q->maximum - q->minimum, width);
            if (q->follow != nullptr && width == 1 && shortcuts) {
              k = greedyCandidate(q, c, k);
              if (k < 0) {
                ok = false;
                break;
              }
            }
            // The frame holds the base, the next count to try and the width. With c = 2, k = 3 and
            // width 2, the walk goes on at 8, and the first retry is at 6.
            if (k > 0) ok = push(kGreedyBack, n, c, k - 1, width);
            n = n->next;
            p = c + k * width;
          }
          break;
        }
        case Op::kLazy: {
          auto* q = static_cast<const LazyQuantifierNode<CharT>*>(n);
          const int c = q->minimumPart(s, *this, p);
          if (c == -1) {
            ok = false;
          } else {
            // The frame holds the position after the repetitions so far and their count; kLazyMore
            // adds one more from there.
            if (q->minimum < q->maximum) ok = push(kLazyMore, n, c, q->minimum);
            n = n->next;
            p = c;
          }
          break;
        }
        case Op::kPossessive: {
          auto* q = static_cast<const PossessiveQuantifierNode<CharT>*>(n);
          // With a simple inner item, the repetition takes the minimum and then all that scan
          // finds. It pushes no frame, so nothing is given back.
          if (q->simpleInner()) {
            int c = q->minimumPart(s, *this, p);
            if (c == -1) {
              ok = false;
              break;
            }
            if (q->minimum < q->maximum) {
              int width = 0;
              const int k = q->scan(s, *this, c, q->maximum - q->minimum, width);
              c += k * width;
            }
            n = n->next;
            p = c;
            break;
          }
          // An atomic group: its repetitions are sub-matches, and its
          // captures go when the continuation fails.
          for (int g = q->captureFrom; ok && g < q->captureTo; ++g)
            ok = push(kCaptureSave, n, start(g), end(g));
          if (!ok) break;
          if (q->minimum > 0) {
            ok = push(kPossessiveMin, n, p, 0);
            ++open_;
            n = q->inner;
          } else {
            ok = possessiveScan(q, p);
          }
          break;
        }
        default:
          // An op this switch does not handle fails the path.
          ok = false;
          break;
      }
    }
    if (ok) continue;

    // Failure: pop frames until one resumes the walk.
    if (exhausted_) {
      // After exhaustion no choice is resumed: every frame is undone and -1 is returned with
      // exhausted_ set.
      unwindAll();
      return -1;
    }
    for (;;) {
      if (frames_.empty()) return -1;
      const size_t at = frames_.size() - 1;
      const Frame f = frames_.pop();
      const NodeType* node = nodeOf(f);
      bool resumed = false;
      switch (f.tag & 0xff) {
        case kStartRetry:
          // Start positions run up to len inclusive, so an empty match at the end is tried. For
          // length 3, retries start at 1, 2 and 3, and the frame with a = 3 ends the search.
          if (f.a >= len) {
            start(0) = -1;
            break;
          }
          // resetGroups charges the budget and can exhaust it; this is checked before resuming.
          resetGroups();
          if (exhausted_) {
            start(0) = -1;
            break;
          }
          p = f.a + 1;
          start(0) = p;
          resumed = push(kStartRetry, node, p);
          n = node->next;
          break;
        case kOrSecond:
          n = static_cast<const OrNode<CharT>*>(node)->second;
          p = f.a;
          resumed = true;
          break;
        case kHeadUndo:
          start(static_cast<const GroupHeadNode<CharT>*>(node)->group) = f.a;
          break;
        case kTailUndo:
          end(static_cast<const GroupTailNode<CharT>*>(node)->group) = f.a;
          break;
        case kPrologueUndo: {
          const int g =
              static_cast<const GroupLoopPrologueNode<CharT>*>(node)->group;
          loopCount(g) = f.a;
          loopMark(g) = f.b;
          loopStart(g) = f.c;
          break;
        }
        case kLoopUndo: {
          const int g = static_cast<const GroupLoopNode<CharT>*>(node)->group;
          loopStart(g) = f.a;
          loopCount(g) -= 1;
          break;
        }
        case kLoopGreedy:
        case kLoopPossessive: {
          const int g = static_cast<const GroupLoopNode<CharT>*>(node)->group;
          // mark holds the count of the innermost possessive iteration. After the decrement, only
          // that iteration's frame has count equal to mark, so frames of outer iterations keep
          // popping.
          loopCount(g) -= 1;
          loopStart(g) = f.a;
          // A possessive loop continues only from the innermost iteration
          // that failed.
          if ((f.tag & 0xff) == kLoopPossessive && loopCount(g) != loopMark(g))
            break;
          n = node->next;
          p = f.b;
          resumed = true;
          break;
        }
        case kLoopLazy: {
          // The continuation failed: one more iteration.
          auto* l = static_cast<const GroupLoopNode<CharT>*>(node);
          const int g = l->group;
          p = f.a;
          loopStart(g) = p;
          loopCount(g) += 1;
          // If the body fails, this kLoopUndo frame undoes the extra iteration before older frames
          // are popped.
          resumed = push(kLoopUndo, node, f.b);
          n = l->body;
          break;
        }
        case kGreedyBack: {
          auto* q = static_cast<const GreedyQuantifierNode<CharT>*>(node);
          int k = f.b;
          if (q->follow != nullptr && f.c == 1 && shortcuts) {
            k = greedyCandidate(q, f.a, k);
            // If no smaller count has an acceptable next character, the frame is spent.
            if (k < 0) break;
          }
          // Count 0 is the last option, so no frame is pushed for it.
          if (k > 0) resumed = push(kGreedyBack, node, f.a, k - 1, f.c);
          else resumed = true;
          n = node->next;
          p = f.a + k * f.c;
          break;
        }
        case kLazyMore: {
          auto* q = static_cast<const LazyQuantifierNode<CharT>*>(node);
          const int e = q->once(s, *this, f.a);
          // A result that does not advance past f.a leaves no more choices.
          if (e <= f.a) break;
          resumed = true;
          // With maximum 3 and a first frame count of 1, frames follow with count 2 and then none,
          // because 3 < 3 is false.
          if (f.b + 1 < q->maximum) resumed = push(kLazyMore, node, e, f.b + 1);
          n = node->next;
          p = e;
          break;
        }
        case kCaptureRestore:
          if (node->op() == Op::kLookAhead) {
            auto* l = static_cast<const LookAheadNode<CharT>*>(node);
            // at is the index this frame occupied, so the saves directly below it are read.
            restoreCaptures(at, l->captureFrom, l->captureTo);
          } else {
            auto* q = static_cast<const PossessiveQuantifierNode<CharT>*>(node);
            restoreCaptures(at, q->captureFrom, q->captureTo);
          }
          break;
        case kLookAheadBarrier: {
          // The inner sequence found no match.
          --open_;
          auto* l = static_cast<const LookAheadNode<CharT>*>(node);
          // A failed inner sequence means a negative look-ahead succeeds and continues at its
          // start f.a. A positive one fails onward.
          if (!l->positive) {
            n = l->next;
            p = f.a;
            resumed = true;
          }
          break;
        }
        case kPossessiveMin:
          // A required repetition of the atomic group failed, so the group fails.
          --open_;
          break;
        case kPossessiveScan:
          --open_;
          // An optional repetition failed, so the group ends where that repetition began.
          resumed =
              possessiveDone(static_cast<const PossessiveQuantifierNode<CharT>*>(node), f.a);
          break;
        default:  // kCaptureSave: data only
          break;
      }
      // resetGroups or a push made while resuming can exhaust the budget or the stack.
      if (exhausted_) {
        unwindAll();
        return -1;
      }
      if (resumed) break;
    }
  }
}

// Explicit instantiation for both character types.
template class MatchState<char>;
template class MatchState<wchar_t>;

}  // namespace fcpattern
