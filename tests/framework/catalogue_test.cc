// The catalogue reader on small XML fixtures.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "framework/catalogue.h"
#include "sim/sim_server.h"

namespace {

// Each test gets its own directory from mkdtemp. Load writes reference.xml there and parses it
// into catalogue_. TearDown removes only that file and the directory, so a test that leaves
// anything else there must remove it itself.
class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/catalogue-test.XXXXXX";
    // mkdtemp rewrites the XXXXXX in tmpl in place, so tmpl then names the created directory.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    unlink(Path().c_str());
    rmdir(dir_.c_str());
  }
  std::string Path() const { return dir_ + "/reference.xml"; }
  bool Load(const std::string& xml) {
    WriteFileText(Path(), xml);
    return catalogue_.LoadFile(Path().c_str());
  }
  std::string dir_;
  ReferenceCatalogue catalogue_;
};

// Paths come from CDATA sections, and entities in values are decoded. Devices are read only as
// device children of a devices element, with names matched case-sensitively. Comments and unknown
// elements are skipped, and a second devices list is appended.
TEST_F(CatalogueTest, ReadsPathsAndDevicesInOrder) {
  ASSERT_TRUE(Load(
      "<?xml version=\"1.0\"?>\n"
      "<corvam_fchba_reference>\n"
      "<discovery_app_path><![CDATA[./q.sh /q]]></discovery_app_path>\n"
      "<installer_app_path><![CDATA[./i.sh]]></installer_app_path>\n"
      "<devices>\n"
      "  <device><type value=\"FC\"/><device_id value=\"10df.f100.10df.f100\"/>"
      "<model value=\"M &amp; &quot;N&quot;\"/><firmware value=\"2.01\"/><bios value=\"5.1\"/>"
      "<boot value=\"b\"/><duration value=\"60\"/><unknown value=\"x\"/></device>\n"
      "  <!-- a comment -->\n"
      "  <device><bios value=\"\"/></device>\n"
      "  <Device><model value=\"skipped: other case\"/></Device>\n"
      "</devices>\n"
      "<device><model value=\"skipped: outside devices\"/></device>\n"
      "<devices><device><model value=\"second list\"/></device></devices>\n"
      "</corvam_fchba_reference>\n"));
  EXPECT_EQ(catalogue_.discovery_app_path, L"./q.sh /q");
  EXPECT_EQ(catalogue_.installer_app_path, L"./i.sh");
  // The three devices are the first one, the empty-bios one and the one from the second list.
  ASSERT_EQ(catalogue_.devices.size(), 3u);
  const ReferenceDevice& d = catalogue_.devices[0];
  EXPECT_EQ(d.type, L"FC");
  EXPECT_EQ(d.device_id, L"10df.f100.10df.f100");
  EXPECT_EQ(d.model, L"M & \"N\"");
  EXPECT_EQ(d.firmware, L"2.01");
  EXPECT_EQ(d.bios, L"5.1");
  EXPECT_EQ(d.boot, L"b");
  EXPECT_EQ(d.duration, L"60");
  // bios_flag starts at 2 and an empty bios value drops it to 0; a missing bios element leaves it
  // at 2.
  EXPECT_EQ(d.bios_flag, 2);
  EXPECT_EQ(catalogue_.devices[1].bios_flag, 0);
  EXPECT_EQ(catalogue_.devices[2].model, L"second list");
  EXPECT_EQ(catalogue_.devices[2].bios_flag, 2) << "no bios element keeps the flag";
}

// The document type declaration carries the root's name but is not the
// root: the walk goes past it to the element.
TEST_F(CatalogueTest, DocumentTypeDeclarationDoesNotHideTheRoot) {
  // Neither the declaration nor the processing instruction that carries the root's name is taken
  // for the root.
  ASSERT_TRUE(Load("<?xml version=\"1.0\"?>\n"
                   "<!DOCTYPE corvam_fchba_reference [<!ELEMENT devices ANY>]>\n"
                   "<?corvam_fchba_reference an instruction of the same name?>\n"
                   "<corvam_fchba_reference><devices><device><model value=\"m\"/></device>"
                   "</devices></corvam_fchba_reference>\n"));
  ASSERT_EQ(catalogue_.devices.size(), 1u);
  EXPECT_EQ(catalogue_.devices[0].model, L"m");
}

// A path is read only when a CDATA section is the element's first child, so plain text or a line
// break before it leaves the path empty.
TEST_F(CatalogueTest, OnlyAFirstChildCdataSectionIsAPath) {
  ASSERT_TRUE(Load("<corvam_fchba_reference>"
                   "<discovery_app_path>plain text</discovery_app_path>"
                   "<installer_app_path>\n  <![CDATA[after a line break]]></installer_app_path>"
                   "</corvam_fchba_reference>"));
  EXPECT_EQ(catalogue_.discovery_app_path, L"");
  EXPECT_EQ(catalogue_.installer_app_path, L"");
}

// Once an empty bios has set the flag to 0, a later non-empty bios changes the text but not the
// flag.
TEST_F(CatalogueTest, BiosFlagIsNeverSetBack) {
  ASSERT_TRUE(Load("<corvam_fchba_reference><devices><device>"
                   "<bios value=\"\"/><bios value=\"5.2\"/><model/>"
                   "</device></devices></corvam_fchba_reference>"));
  ASSERT_EQ(catalogue_.devices.size(), 1u);
  EXPECT_EQ(catalogue_.devices[0].bios, L"5.2");
  EXPECT_EQ(catalogue_.devices[0].bios_flag, 0);
  EXPECT_EQ(catalogue_.devices[0].model, L"") << "missing value attribute";
}

// A self-closing root and a root of another name both load successfully with no devices.
TEST_F(CatalogueTest, EmptyOrForeignRootLoadsAsEmpty) {
  for (const char* xml : {"<corvam_fchba_reference/>",
                          "<other><devices><device/></devices></other>"}) {
    ReferenceCatalogue fresh;
    WriteFileText(Path(), xml);
    EXPECT_TRUE(fresh.LoadFile(Path().c_str())) << xml;
    EXPECT_TRUE(fresh.devices.empty()) << xml;
  }
}

// A missing file fails without a message. Truncated XML fails with the parser's message on
// standard error.
TEST_F(CatalogueTest, MissingOrMalformedFileFails) {
  EXPECT_FALSE(catalogue_.LoadFile((dir_ + "/absent.xml").c_str()));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Load("<corvam_fchba_reference><devices>"));
  EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "the parser reports why";
}

// Any entity declaration refuses the whole file, used or not, general or
// parameter, internal or external; nothing is expanded or fetched.
TEST_F(CatalogueTest, EntityDeclarationsAreRefused) {
  const std::string body =
      "<corvam_fchba_reference><devices><device><model value=\"m\"/></device>"
      "</devices></corvam_fchba_reference>\n";
  // The declarations cover general entities (internal and external), parameter entities (internal,
  // and external with a reference) and an unparsed entity with its notation.
  const std::string doctypes[] = {
      "<!DOCTYPE corvam_fchba_reference [<!ENTITY e \"x\">]>",
      "<!DOCTYPE corvam_fchba_reference [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>",
      "<!DOCTYPE corvam_fchba_reference [<!ENTITY % p \"<!ELEMENT a ANY>\">]>",
      "<!DOCTYPE corvam_fchba_reference [<!ENTITY % p SYSTEM \"http://127.0.0.1:9/x\"> %p;]>",
      "<!DOCTYPE corvam_fchba_reference [<!ELEMENT devices ANY><!ENTITY n SYSTEM \"x\" NDATA g>"
      "<!NOTATION g SYSTEM \"g\">]>",
  };
  for (const std::string& doctype : doctypes) {
    SCOPED_TRACE(doctype);
    ReferenceCatalogue fresh;
    WriteFileText(Path(), doctype + "\n" + body);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(fresh.LoadFile(Path().c_str()));
    // The captured standard error is discarded; only the failure and the empty device list are
    // checked.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fresh.devices.empty());
    // LoadMemory refuses the same text without any file involved.
    EXPECT_FALSE(ReferenceCatalogue().LoadMemory(doctype + body));
  }
  // The expansion attack: one entity referenced many times in a value.
  std::string refs;
  // 2000 references to a 30-character entity would expand to 60000 characters.
  for (int i = 0; i < 2000; ++i) refs += "&e;";
  EXPECT_FALSE(ReferenceCatalogue().LoadMemory(
      "<!DOCTYPE r [<!ENTITY e \"" + std::string(30, 'x') + "\">]>"
      "<corvam_fchba_reference><devices><device><model value=\"" + refs +
      "\"/></device></devices></corvam_fchba_reference>"));
}

TEST_F(CatalogueTest, DocumentTypeWithoutEntitiesIsRead) {
  // An external subset is named but never loaded.
  ASSERT_TRUE(Load("<!DOCTYPE corvam_fchba_reference SYSTEM \"http://127.0.0.1:9/r.dtd\">\n"
                   "<corvam_fchba_reference><devices><device><model value=\"m &amp; n\"/>"
                   "</device></devices></corvam_fchba_reference>\n"));
  ASSERT_EQ(catalogue_.devices.size(), 1u);
  EXPECT_EQ(catalogue_.devices[0].model, L"m & n");
}

// A well-formed catalogue of exactly size bytes: one device, then comments.
std::string CatalogueOfSize(size_t size) {
  // The space between open and close is filled with comments of at most 1008 bytes each, eight of
  // which are the comment markup and line end, and any rest under 8 bytes is filled with blanks.
  // For example, a gap of 2020 becomes two 1008-byte comments and 4 blanks. The size must be at
  // least the length of open and close together.
  const std::string open = "<corvam_fchba_reference><devices><device/></devices>";
  const std::string close = "</corvam_fchba_reference>";
  std::string text = open;
  size_t gap = size - open.size() - close.size();
  for (; gap >= 8; gap -= std::min<size_t>(gap, 1008))
    text += "<!--" + std::string(std::min<size_t>(gap, 1008) - 8, 'c') + "-->\n";
  return text + std::string(gap, ' ') + close;
}

TEST_F(CatalogueTest, SizeLimit) {
  // A file of exactly the limit loads, and one byte more is refused by both LoadFile and
  // LoadMemory.
  for (size_t size : {kCatalogueSizeLimit, kCatalogueSizeLimit + 1}) {
    SCOPED_TRACE(size);
    std::string text = CatalogueOfSize(size);
    ASSERT_EQ(text.size(), size);
    {
      // The file is written in binary with truncation so its size is exactly text.size(), and the
      // inner scope closes it before loading.
      std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
      out << text;
    }
    ReferenceCatalogue fresh;
    EXPECT_EQ(fresh.LoadFile(Path().c_str()), size == kCatalogueSizeLimit);
    EXPECT_EQ(fresh.devices.size(), size == kCatalogueSizeLimit ? 1u : 0u);
    EXPECT_EQ(ReferenceCatalogue().LoadMemory(text), size == kCatalogueSizeLimit);
  }
}

TEST_F(CatalogueTest, NonRegularFilesFailWithoutWaiting) {
  // Opening a FIFO with no writer for reading would wait for one; LoadFile returns false instead.
  ASSERT_EQ(mkfifo(Path().c_str(), 0600), 0);
  EXPECT_FALSE(catalogue_.LoadFile(Path().c_str())) << "a FIFO with no writer";
  unlink(Path().c_str());
  // A directory at the same path is refused too, and it is removed so that TearDown's rmdir can
  // succeed.
  ASSERT_EQ(mkdir(Path().c_str(), 0700), 0);
  EXPECT_FALSE(catalogue_.LoadFile(Path().c_str()));
  rmdir(Path().c_str());
}

TEST_F(CatalogueTest, AttributeBytesAreWidenedOneByOne) {
  // UTF-8 "é" is two bytes, each widened as a signed 8-bit value.
  ASSERT_TRUE(Load("<corvam_fchba_reference><devices><device>"
                   "<model value=\"\xC3\xA9\"/></device></devices></corvam_fchba_reference>"));
  // Each byte goes through a signed char, so 0xC3 (195) becomes 195 - 256 = -61 and 0xA9 (169)
  // becomes -87.
  EXPECT_EQ(catalogue_.devices[0].model, (std::wstring{wchar_t(-61), wchar_t(-87)}));
}

}  // namespace
