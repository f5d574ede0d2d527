// End-to-end limits on what the shipped executable reads: the catalogue
// (size, entity declarations) and a tool's output, in a simulated server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/e2e/emulex_e2e.h"

namespace {

const std::string kSeparator = "---------------------------------------------------\n";
const std::string kXmlDeclaration = "<?xml version=\"1.0\"?>\n";

// kCatalogue with text placed right after its XML declaration.
std::string CatalogueWithPrologue(const std::string& prologue) {
  return kXmlDeclaration + prologue + kCatalogue.substr(kXmlDeclaration.size());
}

// A few KB: one entity referenced many times in a model value.
std::string ExpandingCatalogue() {
  std::string refs;
  for (int i = 0; i < 1000; ++i) refs += "&e;";
  std::string text = CatalogueWithPrologue(
      "<!DOCTYPE corvam_fchba_reference [<!ENTITY e \"" + std::string(64, 'x') + "\">]>\n");
  const std::string model = "<model value=\"LPe16002B\"/>";
  return text.replace(text.find(model), model.size(), "<model value=\"" + refs + "\"/>");
}

// kCatalogue grown past 64 MiB with comments, well-formed throughout.
std::string OversizedCatalogue() {
  const std::string close = "</corvam_fchba_reference>\n";
  std::string text = kCatalogue.substr(0, kCatalogue.rfind(close));
  const std::string comment = "<!--" + std::string(1000, 'c') + "-->\n";
  while (text.size() <= (size_t{64} << 20)) text += comment;
  return text + close;
}

TEST(InputLimits, CatalogueThatDeclaresEntitiesOrIsTooLargeIsRefused) {
  struct Case {
    const char* name;
    std::string catalogue;
  } cases[] = {
      {"entity expansion", ExpandingCatalogue()},
      {"parameter entity",
       CatalogueWithPrologue("<!DOCTYPE corvam_fchba_reference [<!ENTITY % p SYSTEM "
                             "\"file:///etc/fcsim-entity\"> %p;]>\n")},
      {"over 64 MiB", OversizedCatalogue()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimServer server;
    SetUpPackage(server, kNeedsUpgrade);
    server.PutWorkFile("reference.xml", c.catalogue);
    auto start = std::chrono::steady_clock::now();
    SimRun run = server.Run(BootFw(), {"/d", "report.xml"});
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::steady_clock::now() - start)
                       .count();
    EXPECT_EQ(run.out, kSeparator + "Loading references...FAILED!\n");
    EXPECT_EQ(run.status, 7);
    EXPECT_FALSE(server.WorkFileExists("report.xml"));
    EXPECT_LT(seconds, 30);
  }
}

TEST(InputLimits, DocumentTypeWithoutEntitiesIsStillRead) {
  SimServer server;
  SetUpPackage(server, kNeedsUpgrade);
  // The external subset is named but neither fetched nor needed.
  server.PutWorkFile("reference.xml",
                     CatalogueWithPrologue("<!DOCTYPE corvam_fchba_reference SYSTEM "
                                           "\"http://127.0.0.1:9/reference.dtd\" "
                                           "[<!ELEMENT devices ANY>]>\n"));
  SimRun run = server.Run(BootFw(), {"/d", "report.xml"});
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.out.find("Loading references...done.\n"), std::string::npos) << run.out;
  EXPECT_NE(server.ReadWorkFile("report.xml").find("10DF.F100.10DF.F100"), std::string::npos);
}

// A query that never ends: the component keeps the first 64 MiB, closes the
// pipe (the kit ends on a broken pipe) and reports what it read instead of
// growing until it dies.
TEST(InputLimits, EndlessToolOutputIsCutAndTheRunGoesOn) {
  SimServer server;
  SetUpPackage(server, kNeedsUpgrade + "flood\n");
  SimRun run = server.Run(BootFw(), {"/d", "report.xml"});
  EXPECT_EQ(run.status, 3) << run.out;
  EXPECT_EQ(run.out, kLoaded + kPrepared + "Generating self-discovery XML...done.\n");
  EXPECT_NE(server.ReadWorkFile("report.xml").find("10DF.F100.10DF.F100"), std::string::npos);
}

}  // namespace
