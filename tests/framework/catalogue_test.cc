// The catalogue reader on small XML fixtures.
#include <gtest/gtest.h>

#include <unistd.h>

#include "framework/catalogue.h"
#include "sim/sim_server.h"

namespace {

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/catalogue-test.XXXXXX";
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
  ASSERT_EQ(catalogue_.devices.size(), 3u);
  const ReferenceDevice& d = catalogue_.devices[0];
  EXPECT_EQ(d.type, L"FC");
  EXPECT_EQ(d.device_id, L"10df.f100.10df.f100");
  EXPECT_EQ(d.model, L"M & \"N\"");
  EXPECT_EQ(d.firmware, L"2.01");
  EXPECT_EQ(d.bios, L"5.1");
  EXPECT_EQ(d.boot, L"b");
  EXPECT_EQ(d.duration, L"60");
  EXPECT_EQ(d.bios_flag, 2);
  EXPECT_EQ(catalogue_.devices[1].bios_flag, 0);
  EXPECT_EQ(catalogue_.devices[2].model, L"second list");
  EXPECT_EQ(catalogue_.devices[2].bios_flag, 2) << "no bios element keeps the flag";
}

// The document type declaration carries the root's name but is not the
// root: the walk goes past it to the element.
TEST_F(CatalogueTest, DocumentTypeDeclarationDoesNotHideTheRoot) {
  ASSERT_TRUE(Load("<?xml version=\"1.0\"?>\n"
                   "<!DOCTYPE corvam_fchba_reference [<!ELEMENT devices ANY>]>\n"
                   "<?corvam_fchba_reference an instruction of the same name?>\n"
                   "<corvam_fchba_reference><devices><device><model value=\"m\"/></device>"
                   "</devices></corvam_fchba_reference>\n"));
  ASSERT_EQ(catalogue_.devices.size(), 1u);
  EXPECT_EQ(catalogue_.devices[0].model, L"m");
}

TEST_F(CatalogueTest, OnlyAFirstChildCdataSectionIsAPath) {
  ASSERT_TRUE(Load("<corvam_fchba_reference>"
                   "<discovery_app_path>plain text</discovery_app_path>"
                   "<installer_app_path>\n  <![CDATA[after a line break]]></installer_app_path>"
                   "</corvam_fchba_reference>"));
  EXPECT_EQ(catalogue_.discovery_app_path, L"");
  EXPECT_EQ(catalogue_.installer_app_path, L"");
}

TEST_F(CatalogueTest, BiosFlagIsNeverSetBack) {
  ASSERT_TRUE(Load("<corvam_fchba_reference><devices><device>"
                   "<bios value=\"\"/><bios value=\"5.2\"/><model/>"
                   "</device></devices></corvam_fchba_reference>"));
  ASSERT_EQ(catalogue_.devices.size(), 1u);
  EXPECT_EQ(catalogue_.devices[0].bios, L"5.2");
  EXPECT_EQ(catalogue_.devices[0].bios_flag, 0);
  EXPECT_EQ(catalogue_.devices[0].model, L"") << "missing value attribute";
}

TEST_F(CatalogueTest, EmptyOrForeignRootLoadsAsEmpty) {
  for (const char* xml : {"<corvam_fchba_reference/>",
                          "<other><devices><device/></devices></other>"}) {
    ReferenceCatalogue fresh;
    WriteFileText(Path(), xml);
    EXPECT_TRUE(fresh.LoadFile(Path().c_str())) << xml;
    EXPECT_TRUE(fresh.devices.empty()) << xml;
  }
}

TEST_F(CatalogueTest, MissingOrMalformedFileFails) {
  EXPECT_FALSE(catalogue_.LoadFile((dir_ + "/absent.xml").c_str()));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Load("<corvam_fchba_reference><devices>"));
  EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "the parser reports why";
}

TEST_F(CatalogueTest, AttributeBytesAreWidenedOneByOne) {
  // UTF-8 "é" is two bytes, each widened as a signed 8-bit value.
  ASSERT_TRUE(Load("<corvam_fchba_reference><devices><device>"
                   "<model value=\"\xC3\xA9\"/></device></devices></corvam_fchba_reference>"));
  EXPECT_EQ(catalogue_.devices[0].model, (std::wstring{wchar_t(-61), wchar_t(-87)}));
}

}  // namespace
