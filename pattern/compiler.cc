// The parser of sequences, groups, quantifiers, back-references, literal
// text, look-behind, inline flags and named references, and the
// syntax-error report. Character classes are in classes.cc.
// Covered by tests/pattern/compiler_test.cc and tests/pattern/errors_test.cc.
#include "pattern/internal/compiler.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace fcpattern {

namespace {

template <class CharT>
bool isDigit(CharT c) {
  return c >= CharT('0') && c <= CharT('9');
}

template <class CharT>
bool isAsciiLetter(CharT c) {
  return (c >= CharT('a') && c <= CharT('z')) ||
         (c >= CharT('A') && c <= CharT('Z'));
}

}  // namespace

template <class CharT>
Compiler<CharT>::Compiler(Pattern& pattern)
    : pattern_(pattern), text_(pattern.text_), flags_(pattern.flags_) {}

template <class CharT>
template <class N, class... Args>
N* Compiler<CharT>::make(Args&&... args) {
  N* node = new N(std::forward<Args>(args)...);
  pattern_.registerNode(node);
  if (pattern_.nodes_.size() > kMaxNodes && !failed_) {
    reportSyntaxError();
    tooLarge_ = true;
  }
  return node;
}

template <class CharT>
bool Compiler<CharT>::build() {
  // Most patterns make at most two nodes per character plus the start,
  // end and group 0 nodes; reserving that spares the node list its
  // regrowth steps (bounded, so a huge text reserves no more than it needs
  // to get going).
  pattern_.nodes_.reserve(std::min<size_t>(2 * text_.size() + 4, 256));
  if (flags_ & PATTERN_LITERAL) {
    // No syntax at all; group 0 still records where the text matched.
    pattern_.groupCount_ = 1;
    NodeType* quote;
    if (ignoreCase())
      quote = make<CIQuoteNode<CharT>>(text_);
    else
      quote = make<QuoteNode<CharT>>(text_);
    pattern_.head_ = make<StartNode<CharT>>();
    pattern_.head_->next = quote;
    quote->next = make<EndNode<CharT>>();
    return true;
  }
  NodeType* last = nullptr;
  NodeType* first = parseSequence(Seq::kTop, false, 0, last);
  if (first == nullptr || failed_) return false;
  if (first->isStartOfInput()) {
    pattern_.head_ = first;
  } else {
    pattern_.head_ = make<StartNode<CharT>>();
    pattern_.head_->next = first;
  }
  last->next = make<EndNode<CharT>>();
  return !failed_;
}

// Parses items up to the end of the text, or up to the ")" that closes the
// group being parsed. `alternatives`: the rest after a "|", which leaves
// that ")" unread. `group`: the number of the enclosing group for the
// alternatives of a group. Returns the first node, `last` the last one;
// null after a syntax error.
template <class CharT>
Node<CharT>* Compiler<CharT>::parseSequence(Seq kind, bool alternatives,
                                            int group, NodeType*& last) {
  if (nesting_ >= kMaxNesting) {
    reportSyntaxError();
    tooLarge_ = true;
    return nullptr;
  }
  NestingLevel level(nesting_);
  const unsigned long savedFlags = flags_;
  const bool inGroup = kind != Seq::kTop && kind != Seq::kNamed;

  // The first node. The alternatives of a group begin with the group's
  // head too, so that the group's start is recorded whichever one matches.
  NodeType* head;
  if (kind == Seq::kCapture || kind == Seq::kNonCapture) {
    if (!alternatives)
      group = kind == Seq::kCapture ? pattern_.groupCount_++
                                    : --pattern_.nonCapturingCount_;
    head = make<GroupHeadNode<CharT>>(group);
  } else {
    if (kind == Seq::kTop && !alternatives) pattern_.groupCount_++;  // group 0
    head = make<SubStartNode<CharT>>();
  }

  // Capturing groups opened from here on lie inside this sequence.
  const int firstInnerGroup = pattern_.groupCount_;
  NodeType* cur = head;
  for (;;) {
    if (failed_) return nullptr;
    if (atEnd()) {
      if (inGroup) {  // missing ")"
        reportSyntaxError();
        return nullptr;
      }
      if (alternatives) {  // the remaining alternatives end in an accept
        cur->next = make<AcceptNode<CharT>>();
        cur = cur->next;
      }
      break;
    }
    const CharT c = text_[pos_++];
    if (c == CharT('|')) {
      // This branch ends; the rest is the second branch of an alternation.
      // Both branches end in one accept node, linked through the last node
      // each parse handed back (a nested alternation's own `next` is
      // unused).
      NodeType* firstEnd = make<AcceptNode<CharT>>();
      cur->next = firstEnd;
      NodeType* secondEnd = nullptr;
      NodeType* second = parseSequence(kind, true, group, secondEnd);
      if (second == nullptr) return nullptr;
      NodeType* join = make<AcceptNode<CharT>>();
      firstEnd->next = join;
      secondEnd->next = join;
      head = make<OrNode<CharT>>(head, second);
      cur = join;
      continue;
    }
    if (c == CharT(')')) {
      if (!inGroup) {
        reportSyntaxError();
        return nullptr;
      }
      if (alternatives) {
        --pos_;  // closes the enclosing group
        cur->next = make<AcceptNode<CharT>>();
        cur = cur->next;
        break;
      }
      NodeType* first =
          closeGroup(kind, group, firstInnerGroup, head, cur, last);
      flags_ = savedFlags;
      return first;
    }
    if (c == CharT('(')) {
      NodeType* groupLast = nullptr;
      NodeType* first = parseGroup(groupLast);
      if (first == nullptr || failed_) {
        reportSyntaxError();  // once more at this level
        return nullptr;
      }
      cur->next = first;
      cur = groupLast;
      continue;
    }
    NodeType* itemLast = nullptr;
    NodeType* item = parseItem(c, itemLast);
    if (item == nullptr || failed_) return nullptr;
    cur->next = item;
    cur = itemLast;
  }
  flags_ = savedFlags;
  last = cur;
  return head;
}

// The ")" of a group: ends its inner sequence and builds the group's nodes.
template <class CharT>
Node<CharT>* Compiler<CharT>::closeGroup(Seq kind, int group,
                                         int firstInnerGroup, NodeType* head,
                                         NodeType* cur, NodeType*& last) {
  const int end = pattern_.groupCount_;
  switch (kind) {
    case Seq::kLookAhead:
    case Seq::kNegLookAhead: {
      cur->next = make<AcceptNode<CharT>>();
      last = make<LookAheadNode<CharT>>(head, kind == Seq::kLookAhead,
                                        firstInnerGroup, end);
      return last;
    }
    case Seq::kAtomic: {
      // The inner sequence ends in its own accept node.
      cur->next = make<AcceptNode<CharT>>();
      last = make<PossessiveQuantifierNode<CharT>>(1, 1, head,
                                                   firstInnerGroup, end);
      return last;
    }
    default: {
      NodeType* tail = make<GroupTailNode<CharT>>(group);
      cur->next = tail;
      return parseGroupQuantifier(head, tail, group, last);
    }
  }
}

// After "(": the group's kind, then its sequence.
template <class CharT>
Node<CharT>* Compiler<CharT>::parseGroup(NodeType*& last) {
  if (atEnd() || peek() != CharT('?'))
    return parseSequence(Seq::kCapture, false, 0, last);
  ++pos_;
  if (atEnd()) {
    reportSyntaxError();
    return nullptr;
  }
  const CharT c = text_[pos_++];
  switch (c) {
    case CharT(':'):
      return parseSequence(Seq::kNonCapture, false, 0, last);
    case CharT('='):
      return parseSequence(Seq::kLookAhead, false, 0, last);
    case CharT('!'):
      return parseSequence(Seq::kNegLookAhead, false, 0, last);
    case CharT('>'):
      return parseSequence(Seq::kAtomic, false, 0, last);
    case CharT('<'): {
      if (atEnd()) {
        reportSyntaxError();
        return nullptr;
      }
      const CharT d = text_[pos_++];
      if (d != CharT('=') && d != CharT('!')) {
        reportSyntaxError();
        return nullptr;
      }
      last = parseLookBehind(d == CharT('='));
      return last;
    }
    default:
      --pos_;
      return parseInlineFlags(last);
  }
}

// "(?" letters ")" changes the flags for the rest of the enclosing group;
// "(?" letters ":" opens a non-capturing group with them.
template <class CharT>
Node<CharT>* Compiler<CharT>::parseInlineFlags(NodeType*& last) {
  unsigned long flags = flags_;
  bool off = false;
  for (;;) {
    if (atEnd()) {
      reportSyntaxError();
      return nullptr;
    }
    const CharT c = text_[pos_++];
    unsigned long bit = 0;
    switch (c) {
      case CharT('i'): bit = PATTERN_IGNORE_CASE; break;
      case CharT('m'): bit = PATTERN_MULTILINE; break;
      case CharT('s'): bit = PATTERN_DOT_ALL; break;
      case CharT('d'): bit = PATTERN_UNIX_LINES; break;
      case CharT('-'):
        if (off) {
          reportSyntaxError();
          return nullptr;
        }
        off = true;
        continue;
      case CharT(')'):
        flags_ = flags;
        last = make<LookBehindNode<CharT>>(String(), true);
        return last;
      case CharT(':'): {
        const unsigned long saved = flags_;
        flags_ = flags;
        NodeType* first = parseSequence(Seq::kNonCapture, false, 0, last);
        flags_ = saved;
        return first;
      }
      default:
        reportSyntaxError();
        return nullptr;
    }
    flags = off ? flags & ~bit : flags | bit;
  }
}

// One item outside a class, with its quantifier.
template <class CharT>
Node<CharT>* Compiler<CharT>::parseItem(CharT c, NodeType*& last) {
  NodeType* item = nullptr;
  switch (c) {
    case CharT('.'): {
      String excluded;
      if (!(flags_ & PATTERN_DOT_ALL)) {
        excluded += CharT('\n');
        if (!(flags_ & PATTERN_UNIX_LINES)) excluded += CharT('\r');
      }
      item = make<ClassNode<CharT>>(excluded, true);
      break;
    }
    case CharT('^'):
      if (flags_ & PATTERN_MULTILINE)
        item = make<StartOfLineNode<CharT>>();
      else
        item = make<StartOfInputNode<CharT>>();
      break;
    case CharT('$'):
      if (flags_ & PATTERN_MULTILINE)
        item = make<EndOfLineNode<CharT>>();
      else
        item = make<EndOfInputNode<CharT>>(false);
      break;
    case CharT('['): {
      String members = parseClass();
      if (ignoreCase())
        item = make<CIClassNode<CharT>>(members, false);
      else
        item = make<ClassNode<CharT>>(members, false);
      break;
    }
    case CharT('\\'):
      item = parseEscapeItem();
      break;
    case CharT('{'): {
      // A named reference; a quantifier after it repeats the inserted
      // sequence as a non-capturing group.
      NodeType* refLast = nullptr;
      NodeType* first = parseNamedReference(refLast);
      if (first == nullptr || failed_) return nullptr;
      const size_t before = pos_;
      Bounds bounds;
      if (readQuantifier(bounds) == Quantifier::kNone) {
        last = refLast;
        return first;
      }
      if (failed_) return nullptr;
      pos_ = before;
      const int g = --pattern_.nonCapturingCount_;
      NodeType* groupHead = make<GroupHeadNode<CharT>>(g);
      NodeType* groupTail = make<GroupTailNode<CharT>>(g);
      groupHead->next = first;
      refLast->next = groupTail;
      return parseGroupQuantifier(groupHead, groupTail, g, last);
    }
    case CharT('*'):
    case CharT('+'):
    case CharT('?'):
    case CharT(']'):
    case CharT('}'):
      reportSyntaxError();
      return nullptr;
    default:
      if (ignoreCase())
        item = make<CICharNode<CharT>>(c);
      else
        item = make<CharNode<CharT>>(c);
      break;
  }
  if (item == nullptr || failed_) return nullptr;
  last = parseQuantifier(item);
  return last;
}

// After "\\" outside a class.
template <class CharT>
Node<CharT>* Compiler<CharT>::parseEscapeItem() {
  if (atEnd()) {
    reportSyntaxError();
    return nullptr;
  }
  const CharT c = peek();
  if (c >= CharT('1') && c <= CharT('9')) return parseBackReference();
  switch (c) {
    case CharT('A'):
      ++pos_;
      return make<StartOfInputNode<CharT>>();
    case CharT('b'):
      ++pos_;
      return make<WordBoundaryNode<CharT>>(true);
    case CharT('B'):
      ++pos_;
      return make<WordBoundaryNode<CharT>>(false);
    case CharT('G'):
      ++pos_;
      return make<EndOfMatchNode<CharT>>();
    case CharT('Z'):
      ++pos_;
      return make<EndOfInputNode<CharT>>(true);
    case CharT('z'):
      ++pos_;
      return make<EndOfInputNode<CharT>>(false);
    case CharT('Q'):
      ++pos_;
      return parseQuote();
    default:
      break;
  }
  Escape e = parseEscape();
  if (failed_) return nullptr;
  // One plain character stays a character, also under ignore-case.
  if (!e.negated && e.members.size() == 1)
    return make<CharNode<CharT>>(e.members[0]);
  if (ignoreCase()) return make<CIClassNode<CharT>>(e.members, e.negated);
  return make<ClassNode<CharT>>(e.members, e.negated);
}

// A quantifier after a single item makes the item the inner node of a
// quantifier node, followed by its own accept node.
template <class CharT>
Node<CharT>* Compiler<CharT>::parseQuantifier(NodeType* item) {
  Bounds b;
  switch (readQuantifier(b)) {
    case Quantifier::kNone:
      return item;
    case Quantifier::kError:
      return nullptr;
    case Quantifier::kFound:
      break;
  }
  NodeType* q;
  if (b.type == 1)
    q = make<LazyQuantifierNode<CharT>>(b.minimum, b.maximum, item);
  else if (b.type == 2)
    q = make<PossessiveQuantifierNode<CharT>>(b.minimum, b.maximum, item);
  else
    q = make<GreedyQuantifierNode<CharT>>(b.minimum, b.maximum, item);
  item->next = make<AcceptNode<CharT>>();
  return q;
}

// A quantifier after a group's ")": a loop prologue takes the group's
// place and the loop node follows the group's tail; the body leads back
// into the loop node.
template <class CharT>
Node<CharT>* Compiler<CharT>::parseGroupQuantifier(NodeType* head,
                                                   NodeType* tail, int group,
                                                   NodeType*& last) {
  Bounds b;
  switch (readQuantifier(b)) {
    case Quantifier::kNone:
      last = tail;
      return head;
    case Quantifier::kError:
      return nullptr;
    case Quantifier::kFound:
      break;
  }
  NodeType* prologue = make<GroupLoopPrologueNode<CharT>>(group);
  NodeType* loop =
      make<GroupLoopNode<CharT>>(group, b.minimum, b.maximum, b.type, head);
  prologue->next = loop;
  tail->next = loop;
  last = loop;
  return prologue;
}

// Reads "*", "+", "?" or "{...}" and the lazy "?" or possessive "+" after it.
template <class CharT>
typename Compiler<CharT>::Quantifier Compiler<CharT>::readQuantifier(
    Bounds& b) {
  if (atEnd()) return Quantifier::kNone;
  const CharT c = peek();
  if (c == CharT('*')) {
    b.minimum = 0;
    b.maximum = INT_MAX;
    ++pos_;
  } else if (c == CharT('+')) {
    b.minimum = 1;
    b.maximum = INT_MAX;
    ++pos_;
  } else if (c == CharT('?')) {
    b.minimum = 0;
    b.maximum = 1;
    ++pos_;
  } else if (c == CharT('{')) {
    Quantifier q = parseBraces(b);
    if (q != Quantifier::kFound) return q;
  } else {
    return Quantifier::kNone;
  }
  b.type = 0;
  if (!atEnd() && peek() == CharT('?')) {
    b.type = 1;
    ++pos_;
  } else if (!atEnd() && peek() == CharT('+')) {
    b.type = 2;
    ++pos_;
  }
  return Quantifier::kFound;
}

// "{n}", "{n,}", "{,m}", "{n,m}", "{,}", "{}". Without a comma and with a
// non-digit inside, the "{" is not a quantifier (nothing is consumed).
template <class CharT>
typename Compiler<CharT>::Quantifier Compiler<CharT>::parseBraces(Bounds& b) {
  const size_t open = pos_;
  const size_t close = text_.find(CharT('}'), open + 1);
  if (close == String::npos) {
    pos_ = text_.size();
    reportSyntaxError();
    return Quantifier::kError;
  }
  size_t comma = String::npos;
  for (size_t i = open + 1; i < close && comma == String::npos; ++i)
    if (text_[i] == CharT(',')) comma = i;
  for (size_t i = open + 1; i < close; ++i) {
    if (i == comma || isDigit(text_[i])) continue;
    if (comma == String::npos) return Quantifier::kNone;
    pos_ = i + 1;
    reportSyntaxError();
    return Quantifier::kError;
  }
  // Reads the digits of [from, to); an empty stretch gives `empty`.
  auto number = [&](size_t from, size_t to, int empty, int& value) {
    if (from == to) {
      value = empty;
      return true;
    }
    value = 0;
    for (size_t i = from; i < to; ++i) {
      const int digit = static_cast<int>(text_[i] - CharT('0'));
      if (value > (INT_MAX - digit) / 10) {
        pos_ = i + 1;
        reportSyntaxError();
        return false;
      }
      value = value * 10 + digit;
    }
    return true;
  };
  if (comma == String::npos) {
    if (!number(open + 1, close, 0, b.minimum)) return Quantifier::kError;
    b.maximum = b.minimum;
  } else {
    if (!number(open + 1, comma, 0, b.minimum) ||
        !number(comma + 1, close, INT_MAX, b.maximum))
      return Quantifier::kError;
  }
  pos_ = close + 1;
  return Quantifier::kFound;
}

// "\\1" ... : digits are read while the value so far is 9 or less or below
// the number of groups opened so far.
template <class CharT>
Node<CharT>* Compiler<CharT>::parseBackReference() {
  int value = static_cast<int>(text_[pos_++] - CharT('0'));
  while (!atEnd() && isDigit(peek()) &&
         (value <= 9 || value < pattern_.groupCount_)) {
    const int digit = static_cast<int>(text_[pos_++] - CharT('0'));
    if (value > (INT_MAX - digit) / 10) {
      reportSyntaxError();
      return nullptr;
    }
    value = value * 10 + digit;
  }
  return make<ReferenceNode<CharT>>(value);
}

// After "\\Q": literal text up to "\\E"; another "\\" is dropped and the
// character after it taken literally.
template <class CharT>
Node<CharT>* Compiler<CharT>::parseQuote() {
  String literal;
  for (;;) {
    if (atEnd()) {
      reportSyntaxError();
      return nullptr;
    }
    CharT c = text_[pos_++];
    if (c == CharT('\\')) {
      if (atEnd()) {
        reportSyntaxError();
        return nullptr;
      }
      c = text_[pos_++];
      if (c == CharT('E')) break;
    }
    literal += c;
  }
  if (ignoreCase()) return make<CIQuoteNode<CharT>>(literal);
  return make<QuoteNode<CharT>>(literal);
}

// After "(?<=" or "(?<!": plain text up to ")", never a sub-pattern.
template <class CharT>
Node<CharT>* Compiler<CharT>::parseLookBehind(bool positive) {
  String literal;
  for (;;) {
    if (atEnd()) {
      reportSyntaxError();
      return nullptr;
    }
    CharT c = text_[pos_++];
    if (c == CharT(')')) break;
    if (c == CharT('\\')) {
      if (atEnd()) {
        reportSyntaxError();
        return nullptr;
      }
      c = text_[pos_++];
    }
    literal += c;
  }
  return make<LookBehindNode<CharT>>(literal, positive);
}

// After "{": "{name}" inserts the named pattern's sequence, its groups
// numbered on from this pattern's.
template <class CharT>
Node<CharT>* Compiler<CharT>::parseNamedReference(NodeType*& last) {
  const size_t close = text_.find(CharT('}'), pos_);
  if (close == String::npos) {
    pos_ = text_.size();
    reportSyntaxError();
    return nullptr;
  }
  const String name = text_.substr(pos_, close - pos_);
  pos_ = close + 1;
  bool valid = name.size() >= 2 &&
               (isAsciiLetter(name[0]) || name[0] == CharT('_'));
  for (size_t i = 1; valid && i < name.size(); ++i)
    valid = isAsciiLetter(name[i]) || isDigit(name[i]) || name[i] == CharT('_');
  if (!valid) {
    reportSyntaxError();
    return nullptr;
  }
  const auto& table = namedPatternTable<CharT>();
  const auto found = table.find(name);
  if (found == table.end()) {
    reportSyntaxError();
    return nullptr;
  }
  if (namedDepth_ >= kMaxNamedDepth) {
    reportSyntaxError();
    tooLarge_ = true;
    return nullptr;
  }
  NestingLevel level(namedDepth_);
  const NamedPattern named = found->second;
  String savedText = std::move(text_);
  const size_t savedPos = pos_;
  const unsigned long savedFlags = flags_;
  text_ = named.text;
  pos_ = 0;
  flags_ = named.flags;
  NodeType* first = parseSequence(Seq::kNamed, false, 0, last);
  text_ = std::move(savedText);
  pos_ = savedPos;
  flags_ = savedFlags;
  return failed_ ? nullptr : first;
}

// Writes the pattern text, a caret under the character before the parse
// position and the message, then marks the compilation failed. The text
// goes through the narrow standard-error stream in both engines.
template <class CharT>
void Compiler<CharT>::reportSyntaxError() {
  if (tooLarge_) return;  // the nesting or size error was already reported
  static const char kMeta[] = ")*+?]}";
  std::string out = Traits::toBytes(text_);
  out += '\n';
  const int width = pos_ > 1 && pos_ - 1 < static_cast<size_t>(INT_MAX)
                        ? static_cast<int>(pos_ - 1)
                        : 1;
  out.append(static_cast<size_t>(width), ' ');
  out += "^\n";
  bool meta = false;
  if (pos_ > 0 && pos_ <= text_.size()) {
    const unsigned before = Traits::code(text_[pos_ - 1]);
    meta = before != 0 && before < 128 &&
           std::strchr(kMeta, static_cast<int>(before)) != nullptr;
  }
  out += meta ? "Syntax Error near here. Possible unescaped meta character.\n"
              : "Syntax Error near here. \n";
  (void)std::fwrite(out.data(), 1, out.size(), stderr);
  (void)std::fflush(stderr);
  failed_ = true;
}

template class Compiler<char>;
template class Compiler<wchar_t>;

// The process-wide named-pattern table of one engine, consulted by
// "{name}" references.
template <class CharT>
std::map<std::basic_string<CharT>, typename Compiler<CharT>::NamedPattern>&
namedPatternTable() {
  static std::map<std::basic_string<CharT>,
                  typename Compiler<CharT>::NamedPattern>
      table;
  return table;
}

template std::map<std::string, Compiler<char>::NamedPattern>&
namedPatternTable<char>();
template std::map<std::wstring, Compiler<wchar_t>::NamedPattern>&
namedPatternTable<wchar_t>();

}  // namespace fcpattern
