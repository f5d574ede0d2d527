// Pattern::dump: one line per node, indented by two spaces per level, with
// the type name as length and class name, and each class's details.
#include <memory>
#include <string>

#include "pattern/internal/nodes.h"
#include "tests/pattern/test_support.h"

namespace {

// Compiles the text and returns what dump() writes to standard output. When compiling fails it
// records a failure and returns "", so the caller's comparison fails too instead of using a null
// pointer.
std::string dumpOf(const char* text, unsigned long flags = 0) {
  auto p = Pattern::compileOwned(text, flags);
  EXPECT_NE(p, nullptr) << text;
  if (!p) return "";
  return pattern_test::stdoutOf([&] { p->dump(); });
}

// The length prefix counts the class name's characters: "NFAEndNode" has 10, hence "10NFAEndNode".
// For "(ab)*+c" the dump runs from the loop node straight to the 'c', with no line for the body's
// a or b. An unbounded loop prints max=2147483647.
TEST(Dump, GroupLoopBodyIsNotPrinted) {
  EXPECT_EQ(dumpOf("(ab)*+c"),
            "Pattern((ab)*+c):\n"
            "  12NFAStartNode\n"
            "  15NFASubStartNode\n"
            "  24NFAGroupLoopPrologueNode(gi=1)\n"
            "  16NFAGroupLoopNode(gi=1, min=0, max=2147483647, type=possessive)\n"
            "  11NFACharNode(0x63)\n"
            "  10NFAEndNode\n");
  // A non-capturing loop prints gi=-1, and the trailing "?" makes it reluctant.
  EXPECT_EQ(dumpOf("(?:a){2,3}?"),
            "Pattern((?:a){2,3}?):\n"
            "  12NFAStartNode\n"
            "  15NFASubStartNode\n"
            "  24NFAGroupLoopPrologueNode(gi=-1)\n"
            "  16NFAGroupLoopNode(gi=-1, min=2, max=3, type=reluctant)\n"
            "  10NFAEndNode\n");
}

TEST(Dump, AlternationAndQuantifiers) {
  // With a top-level alternation, the OrNode directly follows the start node, and each branch has
  // its own sub-start under "one" or "two". The lazy quantifier prints its inner chain, which ends
  // in an accept node. Each branch ends in two accept lines and then the end node.
  EXPECT_EQ(dumpOf("a+?[b-d]|\\Qxy\\E"),
            "Pattern(a+?[b-d]|\\Qxy\\E):\n"
            "  12NFAStartNode\n"
            "  9NFAOrNode\n"
            "    one\n"
            "      15NFASubStartNode\n"
            "      21NFALazyQuantifierNode(min=1, max=2147483647)\n"
            "        inner\n"
            "          11NFACharNode(0x61)\n"
            "          13NFAAcceptNode\n"
            "      12NFAClassNode(3 vals, inv=false)\n"
            "      13NFAAcceptNode\n"
            "      13NFAAcceptNode\n"
            "      10NFAEndNode\n"
            "    two\n"
            "      15NFASubStartNode\n"
            "      12NFAQuoteNode(xy)\n"
            "      13NFAAcceptNode\n"
            "      13NFAAcceptNode\n"
            "      10NFAEndNode\n");
}

// Every run of remaining alternatives ends in an accept node of its own,
// also after its own nested alternation; the branches then lead through
// each join to the rest of the pattern.
TEST(Dump, NestedAlternation) {
  // The shared lines are indented ten spaces, at the depth of the nested alternation's branches.
  const std::string b = "          11NFACharNode(0x62)\n";
  const std::string c = "          11NFACharNode(0x63)\n";
  const std::string accepts = "          13NFAAcceptNode\n"
                              "          13NFAAcceptNode\n"
                              "          13NFAAcceptNode\n"
                              "          13NFAAcceptNode\n";
  // "a|b|c" nests: the second branch of the outer OrNode is another OrNode holding "b" and "c".
  // Each inner branch ends in four accept lines before its end node.
  EXPECT_EQ(dumpOf("a|b|c"),
            "Pattern(a|b|c):\n"
            "  12NFAStartNode\n"
            "  9NFAOrNode\n"
            "    one\n"
            "      15NFASubStartNode\n"
            "      11NFACharNode(0x61)\n"
            "      13NFAAcceptNode\n"
            "      13NFAAcceptNode\n"
            "      10NFAEndNode\n"
            "    two\n"
            "      9NFAOrNode\n"
            "        one\n"
            "          15NFASubStartNode\n" + b + accepts +
            "          10NFAEndNode\n"
            "        two\n"
            "          15NFASubStartNode\n" + c + accepts +
            "          10NFAEndNode\n");
  // The capturing form repeats the group tail and the end node at the close of every branch.
  const std::string tail = "          16NFAGroupTailNode(gi=1)\n"
                           "          10NFAEndNode\n";
  // The group head is printed at the start of each branch, not before the OrNode, so each
  // alternative opens group 1 itself.
  EXPECT_EQ(dumpOf("(a|b|c)"),
            "Pattern((a|b|c)):\n"
            "  12NFAStartNode\n"
            "  15NFASubStartNode\n"
            "  9NFAOrNode\n"
            "    one\n"
            "      16NFAGroupHeadNode(gi=1)\n"
            "      11NFACharNode(0x61)\n"
            "      13NFAAcceptNode\n"
            "      13NFAAcceptNode\n"
            "      16NFAGroupTailNode(gi=1)\n"
            "      10NFAEndNode\n"
            "    two\n"
            "      9NFAOrNode\n"
            "        one\n"
            "          16NFAGroupHeadNode(gi=1)\n" + b + accepts + tail +
            "        two\n"
            "          16NFAGroupHeadNode(gi=1)\n" + c + accepts + tail);
}

TEST(Dump, AssertionsAndGroups) {
  // The look-ahead prints its sub-pattern indented beneath it. The look-behind prints its text as
  // str. Plain "$" becomes EndOfInputNode(term=false) and "\\Z" term=true. "\\1" becomes a
  // ReferenceNode naming group 1.
  EXPECT_EQ(dumpOf("(?=x)(?<!y)\\bz$\\Z(a)\\1"),
            "Pattern((?=x)(?<!y)\\bz$\\Z(a)\\1):\n"
            "  12NFAStartNode\n"
            "  15NFASubStartNode\n"
            "  16NFALookAheadNode(pos=true)\n"
            "    15NFASubStartNode\n"
            "    11NFACharNode(0x78)\n"
            "    13NFAAcceptNode\n"
            "  17NFALookBehindNode(str=y, pos=false)\n"
            "  19NFAWordBoundaryNode(pos=true)\n"
            "  11NFACharNode(0x7A)\n"
            "  17NFAEndOfInputNode(term=false)\n"
            "  17NFAEndOfInputNode(term=true)\n"
            "  16NFAGroupHeadNode(gi=1)\n"
            "  11NFACharNode(0x61)\n"
            "  16NFAGroupTailNode(gi=1)\n"
            "  16NFAReferenceNode(gi=1)\n"
            "  10NFAEndNode\n");
}

TEST(Dump, FlagsAndCaseInsensitiveNodes) {
  // A case-insensitive class prints no line of its own.
  EXPECT_EQ(dumpOf("(?i)A[bc]\\QdE\\E\\B^.\\G\\A", PATTERN_MULTILINE),
            "Pattern((?i)A[bc]\\QdE\\E\\B^.\\G\\A):\n"
            "  12NFAStartNode\n"
            "  15NFASubStartNode\n"
            "  17NFALookBehindNode(str=, pos=true)\n"
            "  13NFACICharNode(0x61)\n"
            "  14NFACIQuoteNode(dE)\n"
            "  19NFAWordBoundaryNode(pos=false)\n"
            "  18NFAStartOfLineNode\n"
            "  12NFAClassNode(2 vals, inv=true)\n"
            "  17NFAEndOfMatchNode\n"
            "  19NFAStartOfInputNode\n"
            "  10NFAEndNode\n");
  // With multiline, "$" becomes an EndOfLineNode. With dot-all, "." is an inverted class of zero
  // values and so matches any character.
  EXPECT_EQ(dumpOf("$.", PATTERN_MULTILINE | PATTERN_DOT_ALL),
            "Pattern($.):\n"
            "  12NFAStartNode\n"
            "  15NFASubStartNode\n"
            "  16NFAEndOfLineNode\n"
            "  12NFAClassNode(0 vals, inv=true)\n"
            "  10NFAEndNode\n");
}

TEST(Dump, LiteralPatternAndAtomicGroup) {
  // A literal pattern compiles to a single quote node between start and end, with no sub-start,
  // and the "(" stays part of the quoted text.
  EXPECT_EQ(dumpOf("a(b", PATTERN_LITERAL),
            "Pattern(a(b):\n"
            "  12NFAStartNode\n"
            "  12NFAQuoteNode(a(b)\n"
            "  10NFAEndNode\n");
  // An atomic group compiles to a possessive quantifier fixed at exactly one repetition of its
  // contents.
  EXPECT_EQ(dumpOf("(?>a)"),
            "Pattern((?>a)):\n"
            "  12NFAStartNode\n"
            "  15NFASubStartNode\n"
            "  27NFAPossessiveQuantifierNode(min=1, max=1)\n"
            "    inner\n"
            "      15NFASubStartNode\n"
            "      11NFACharNode(0x61)\n"
            "      13NFAAcceptNode\n"
            "  10NFAEndNode\n");
}

// Type names are those of plain classes, also for the wide engine's nodes.
TEST(Dump, TypeNames) {
  // Scans the node list for the single greedy quantifier that "a*" produces.
  NFAGreedyQuantifierNode* q = nullptr;
  auto p = Pattern::compileOwned("a*");
  for (NFANode* n : p->nodes())
    if (auto* g = dynamic_cast<NFAGreedyQuantifierNode*>(n)) q = g;
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->typeName(), "23NFAGreedyQuantifierNode");
  auto u = UPattern::compileOwned(L"(a)*");
  std::string names;
  // The wide engine's list holds its nodes in registration order, with the start and end nodes
  // last. Each name follows the same rule of length plus class name.
  for (NFAUNode* n : u->nodes()) names += n->typeName() + " ";
  EXPECT_EQ(names,
            "16NFASubStartUNode 17NFAGroupHeadUNode 12NFACharUNode "
            "17NFAGroupTailUNode 25NFAGroupLoopPrologueUNode "
            "17NFAGroupLoopUNode 13NFAStartUNode 11NFAEndUNode ");
}

}  // namespace
