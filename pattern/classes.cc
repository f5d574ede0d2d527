// Character classes: brackets with nesting and "&&", escapes, named
// classes, hexadecimal and octal escapes, and the set operations on member
// texts. A member text is a string of member characters; order and
// repetition carry no meaning. Covered by tests/pattern/classes_test.cc.
#include <algorithm>
#include <climits>

#include "pattern/internal/compiler.h"

namespace fcpattern {

namespace {

// Only ASCII hex digits count, in either case; parseHexEscape checks every digit with this before
// hexValue reads it.
template <class CharT>
bool isHexDigit(CharT c) {
  return (c >= CharT('0') && c <= CharT('9')) ||
         (c >= CharT('a') && c <= CharT('f')) ||
         (c >= CharT('A') && c <= CharT('F'));
}

// Expects a character that passed isHexDigit, so the last line only sees 'A' to 'F': 'B' gives 'B'
// - 'A' + 10 = 11.
template <class CharT>
unsigned hexValue(CharT c) {
  if (c >= CharT('0') && c <= CharT('9')) return c - CharT('0');
  if (c >= CharT('a') && c <= CharT('f')) return c - CharT('a') + 10;
  return c - CharT('A') + 10;
}

// Takes a code, not a character, so classComplement can test its table indices; for these values v
// ^ 0x20 swaps the case, e.g. 0x61 and 0x41.
bool isAsciiLetterCode(unsigned v) {
  return (v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z');
}

template <class CharT>
bool inRange(CharT c, char from, char to) {
  return c >= CharT(from) && c <= CharT(to);
}

// Member texts for the class escapes, read as C strings and widened by Traits::fromAscii.
const char kLower[] = "abcdefghijklmnopqrstuvwxyz";
const char kUpper[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const char kDigits[] = "0123456789";
const char kSpace[] = " \t\r\n\f";
const char kWord[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";

}  // namespace

// After "[": up to and including the closing "]". "^" first complements the
// class; "[" inside nests a class (united); "&&[" intersects. Members are
// appended as they come (a union) and sorted once at the end.
template <class CharT>
typename Compiler<CharT>::String Compiler<CharT>::parseClass() {
  // Too deep a nesting of "[" is reported once; tooLarge_ then makes later reportSyntaxError calls
  // return early and ends the enclosing loops.
  if (nesting_ >= kMaxNesting) {
    reportSyntaxError();
    tooLarge_ = true;
    return String();
  }
  NestingLevel level(nesting_);
  String result;
  bool complement = false;
  // Only a "^" right after the "[" complements; anywhere else it is a plain member.
  if (!atEnd() && peek() == CharT('^')) {
    complement = true;
    ++pos_;
  }
  // A break leaves pos_ just past the offending character, so the caret of the report points at
  // it.
  while (!atEnd() && peek() != CharT(']') && !tooLarge_) {
    CharT c = text_[pos_++];
    // A nested class joins the union, e.g. "[a[bc]]" gives "abc".
    if (c == CharT('[')) {
      result += parseClass();
      continue;
    }
    // Only "&&[" intersects, and only with what was gathered so far: "[a-c&&[b]x]" keeps "b", then
    // adds "x". After "&&" and any other character, that character is consumed so the caret falls
    // on it.
    if (c == CharT('&') && !atEnd() && peek() == CharT('&')) {
      ++pos_;
      if (atEnd() || peek() != CharT('[')) {
        if (!atEnd()) ++pos_;
        reportSyntaxError();
        break;
      }
      ++pos_;
      result = classIntersection(result, parseClass());
      continue;
    }
    // Class escapes such as "\\d" or "\\P{Name}" add their members whole and cannot start a range;
    // a one-character escape such as "\\t" becomes c and may start one. "\\Q" is rejected inside a
    // class.
    if (c == CharT('\\')) {
      Escape m = parseEscape();
      if (m.quote) {
        reportSyntaxError();
        break;
      }
      if (m.negated) m.members = classComplement(m.members);
      if (m.negated || m.members.size() >= 2) {
        result += m.members;
        continue;
      }
      if (m.members.empty()) continue;  // a bad escape, already reported
      c = m.members[0];
    }
    // A "-" after c makes a range; otherwise c is one member. A leading "-", as in "[-a]", is thus
    // a plain member.
    if (atEnd() || peek() != CharT('-')) {
      result += c;
      continue;
    }
    // A range from c.
    ++pos_;
    if (atEnd()) {
      reportSyntaxError();
      break;
    }
    CharT to = text_[pos_++];
    // None of these can end a range; "]" here means a dangling "-", as in "[a-]".
    if (to == CharT('[') || to == CharT(']') || to == CharT('-') ||
        to == CharT('&')) {
      reportSyntaxError();
      break;
    }
    // The end of a range may be an escape only if it yields exactly one character: "[\\t-\\r]" is
    // accepted, "[a-\\d]" is reported.
    if (to == CharT('\\')) {
      Escape m = parseEscape();
      if (m.quote || m.negated || m.members.size() >= 2) {
        reportSyntaxError();
        break;
      }
      if (m.members.empty()) break;  // a bad escape, already reported
      to = m.members[0];
    }
    result += classRange(c, to);
  }
  // After a depth or size error nothing of the class is kept and the "]" check is skipped.
  if (tooLarge_) return String();
  if (atEnd() || peek() != CharT(']')) {  // missing "]"
    reportSyntaxError();
    return String();
  }
  ++pos_;
  // classUnion with an empty second text only sorts by code and drops duplicates, the same
  // ascending order classComplement produces.
  return complement ? classComplement(result) : classUnion(result, String());
}

// After "\\" (pos_ at the escaped character): the member text, negated for
// the upper-case class escapes and "\\P".
template <class CharT>
typename Compiler<CharT>::Escape Compiler<CharT>::parseEscape() {
  Escape e;
  if (atEnd()) {
    reportSyntaxError();
    return e;
  }
  // pos_ now lies past the escaped character; parseNamedClass, parseHexEscape and parseOctalEscape
  // read on from there.
  const CharT c = text_[pos_++];
  switch (c) {
    case CharT('d'): e.members = Traits::fromAscii(kDigits); break;
    case CharT('D'): e.members = Traits::fromAscii(kDigits); e.negated = true; break;
    case CharT('s'): e.members = Traits::fromAscii(kSpace); break;
    case CharT('S'): e.members = Traits::fromAscii(kSpace); e.negated = true; break;
    case CharT('w'): e.members = Traits::fromAscii(kWord); break;
    case CharT('W'): e.members = Traits::fromAscii(kWord); e.negated = true; break;
    // An unknown name leaves the members empty after a report.
    case CharT('p'): e.members = parseNamedClass(); break;
    case CharT('P'): e.members = parseNamedClass(); e.negated = true; break;
    case CharT('t'): e.members = String(1, CharT('\t')); break;
    case CharT('n'): e.members = String(1, CharT('\n')); break;
    case CharT('r'): e.members = String(1, CharT('\r')); break;
    case CharT('f'): e.members = String(1, CharT('\f')); break;
    case CharT('a'): e.members = String(1, CharT(7)); break;
    case CharT('e'): e.members = String(1, CharT('\r')); break;
    case CharT('x'): e.members = parseHexEscape(); break;
    // "\\0" needs octal digits after it; "\\0" alone is reported by parseOctalEscape.
    case CharT('0'): e.members = parseOctalEscape(); break;
    case CharT('Q'): e.quote = true; break;
    // Any other character stands for itself, so "\\]", "\\-" and "\\\\" give that character.
    default: e.members = String(1, c); break;
  }
  return e;
}

// "{Lower}" and the other names after "\\p" or "\\P".
template <class CharT>
typename Compiler<CharT>::String Compiler<CharT>::parseNamedClass() {
  // Every code from 0x21 to 0x7E that is neither a letter nor a digit.
  std::string punct;
  for (int v = 0x21; v <= 0x7E; ++v)
    if (!((v >= '0' && v <= '9') || (v >= 'a' && v <= 'z') ||
          (v >= 'A' && v <= 'Z')))
      punct += static_cast<char>(v);
  const std::string alpha = std::string(kLower) + kUpper;
  const std::string alnum = alpha + kDigits;
  std::string control;
  // Codes 1 to 31 plus 0x7F; withNul adds code 0 to these members.
  for (int v = 1; v <= 31; ++v) control += static_cast<char>(v);
  control += '\x7f';
  std::string ascii;
  for (int v = 1; v <= 127; ++v) ascii += static_cast<char>(v);
  // NUL cannot be part of a C string above; it is added below.

  struct Name {
    const char* name;
    std::string members;
    bool withNul;
  };
  // Each name includes its braces, so no name is a prefix of another and the order of tries does
  // not change the result.
  const Name names[] = {
      {"{Lower}", kLower, false},
      {"{Upper}", kUpper, false},
      {"{Alpha}", alpha, false},
      {"{Digit}", kDigits, false},
      {"{Alnum}", alnum, false},
      {"{Punct}", punct, false},
      {"{Graph}", alnum + punct, false},
      {"{Print}", alnum + punct, false},
      {"{Blank}", " \t", false},
      {"{Space}", " \t\n\v\f\r", false},
      {"{Cntrl}", control, true},
      {"{ASCII}", ascii, true},
      {"{XDigit}", "abcdefABCDEF0123456789", false},
  };
  for (const Name& n : names) {
    const size_t len = std::char_traits<char>::length(n.name);
    // Skips names longer than the rest of the text, so the comparison below never reads past its
    // end.
    if (text_.size() - pos_ < len) continue;
    bool same = true;
    for (size_t i = 0; same && i < len; ++i)
      same = text_[pos_ + i] == CharT(n.name[i]);
    if (!same) continue;
    pos_ += len;
    String members = Traits::fromAscii(n.members.c_str());
    if (n.withNul) members += CharT(0);
    return members;
  }
  // No name matched, e.g. "\\p{lower}" (case counts) or "\\pL"; pos_ stays at the name, so the
  // caret falls on the "p".
  reportSyntaxError();
  return String();
}

// After "x": "hh" (and, in the wide engine, "hhhh" first); otherwise a
// space and nothing more consumed.
template <class CharT>
typename Compiler<CharT>::String Compiler<CharT>::parseHexEscape() {
  // Tries the longest form first. With Traits::kHexDigits of 4, "x41zz" fails at "z" on the
  // four-digit try, then reads "41" as 4 * 16 + 1 = 65; with 2 the loop runs once.
  for (int digits = Traits::kHexDigits; digits >= 2; digits -= 2) {
    if (text_.size() - pos_ < static_cast<size_t>(digits)) continue;
    bool ok = true;
    unsigned value = 0;
    for (int i = 0; ok && i < digits; ++i) {
      ok = isHexDigit(text_[pos_ + i]);
      if (ok) value = value * 16 + hexValue(text_[pos_ + i]);
    }
    if (!ok) continue;
    pos_ += digits;
    return String(1, Traits::fromCode(value));
  }
  return String(1, CharT(' '));
}

// After "0": "0oo", "0ooo" (first digit 0-3) or "0oo" (first digit 4-7).
template <class CharT>
typename Compiler<CharT>::String Compiler<CharT>::parseOctalEscape() {
  // Past the end it yields NUL, which fails every digit test, so short texts need no separate
  // bound check.
  auto at = [&](size_t i) { return pos_ + i < text_.size() ? text_[pos_ + i] : CharT(0); };
  const CharT d0 = at(0), d1 = at(1), d2 = at(2);
  unsigned value;
  // A third digit is taken only after a first of 0-3, which keeps the value at most 3 * 64 + 7 * 8
  // + 7 = 255. For "101": 1 * 8 + 0 = 8, then 8 * 8 + 1 = 65.
  if (inRange(d0, '0', '3') && inRange(d1, '0', '7')) {
    value = (d0 - CharT('0')) * 8 + (d1 - CharT('0'));
    pos_ += 2;
    if (inRange(d2, '0', '7')) {
      value = value * 8 + (d2 - CharT('0'));
      ++pos_;
    }
  } else if (inRange(d0, '4', '7') && inRange(d1, '0', '7')) {
    value = (d0 - CharT('0')) * 8 + (d1 - CharT('0'));
    pos_ += 2;
  } else {
    reportSyntaxError();
    return String(1, CharT(' '));
  }
  return String(1, Traits::fromCode(value));
}

// From `from` to `to` inclusive; a reversed range runs up to 255 and wraps
// to 0. A range of more members than the engine allows is a syntax error.
template <class CharT>
typename Compiler<CharT>::String Compiler<CharT>::classRange(CharT from,
                                                             CharT to) {
  const unsigned a = Traits::code(from);
  const unsigned b = Traits::code(to);
  unsigned long long count;
  // Reversed example: from code 250 to 3 counts (256 - 250) + 3 + 1 = 10 members, 250 to 255 then
  // 0 to 3.
  if (a <= b)
    count = static_cast<unsigned long long>(b) - a + 1;
  else if (a <= 255)
    count = (256 - a) + static_cast<unsigned long long>(b) + 1;
  else
    count = ULLONG_MAX;  // a wrap from above the byte values
  // Checked before the loop, so an oversized range builds nothing.
  if (count > Traits::kMaxRangeMembers) {
    reportSyntaxError();
    return String();
  }
  String members;
  unsigned v = a;
  for (unsigned long long i = 0; i < count; ++i) {
    members += Traits::fromCode(v);
    // The wrap to 0 only happens in a reversed range.
    v = v == 255 && a > b ? 0 : v + 1;
  }
  return members;
}

// Every value from 0 to 255 that is not a member; under ignore-case an
// ASCII letter counts together with its other case.
template <class CharT>
typename Compiler<CharT>::String Compiler<CharT>::classComplement(
    const String& text) const {
  // Codes above Traits::kComplementTop are ignored on input and never produced, so the output
  // holds only codes 0 to kComplementTop.
  bool member[256] = {};
  for (CharT c : text) {
    const unsigned v = Traits::code(c);
    if (v > Traits::kComplementTop) continue;
    member[v] = true;
    // Under ignore-case, complementing "a" leaves out both "a" and "A".
    if (ignoreCase() && isAsciiLetterCode(v)) member[v ^ 0x20] = true;
  }
  String out;
  for (unsigned v = 0; v <= Traits::kComplementTop; ++v)
    if (!member[v]) out += Traits::fromCode(v);
  return out;
}

// Concatenates, sorts by Traits::code and removes the now adjacent duplicates: "cab" with "ba"
// gives "abc".
template <class CharT>
typename Compiler<CharT>::String Compiler<CharT>::classUnion(const String& a,
                                                             const String& b) {
  String out = a + b;
  auto less = [](CharT x, CharT y) { return Traits::code(x) < Traits::code(y); };
  std::sort(out.begin(), out.end(), less);
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Both sides are sorted and made unique with the same order, as binary_search requires; the result
// keeps a's order, is free of duplicates, and is empty if either side is.
template <class CharT>
typename Compiler<CharT>::String Compiler<CharT>::classIntersection(
    const String& a, const String& b) {
  const String sortedB = classUnion(b, String());
  auto less = [](CharT x, CharT y) { return Traits::code(x) < Traits::code(y); };
  String out;
  for (CharT c : classUnion(a, String()))
    if (std::binary_search(sortedB.begin(), sortedB.end(), c, less)) out += c;
  return out;
}

// Explicit instantiations of the members defined here, so other files can call them for both
// engines without these definitions.
#define FC_INSTANTIATE_MEMBERS(CharT)                                        \
  template Compiler<CharT>::String Compiler<CharT>::parseClass();           \
  template Compiler<CharT>::Escape Compiler<CharT>::parseEscape();          \
  template Compiler<CharT>::String Compiler<CharT>::parseNamedClass();      \
  template Compiler<CharT>::String Compiler<CharT>::parseHexEscape();       \
  template Compiler<CharT>::String Compiler<CharT>::parseOctalEscape();     \
  template Compiler<CharT>::String Compiler<CharT>::classRange(CharT, CharT); \
  template Compiler<CharT>::String Compiler<CharT>::classComplement(        \
      const String&) const;                                                 \
  template Compiler<CharT>::String Compiler<CharT>::classUnion(             \
      const String&, const String&);                                        \
  template Compiler<CharT>::String Compiler<CharT>::classIntersection(      \
      const String&, const String&);
// A new character type needs its own line here.
FC_INSTANTIATE_MEMBERS(char)
FC_INSTANTIATE_MEMBERS(wchar_t)
#undef FC_INSTANTIATE_MEMBERS

}  // namespace fcpattern
