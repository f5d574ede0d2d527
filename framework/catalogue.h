// Reference catalogue: the adapters a package supports and the firmware
// versions its kit brings, read from "reference.xml" in the working
// directory with libxml2's tree parser. The file is parsed without network
// access and without loading external DTDs; a file above the size limit or
// one that declares any entity is refused, since entity references are the
// way a small file expands into an unbounded amount of text.
// Tests: tests/framework/catalogue_test.cc.
#ifndef FRAMEWORK_CATALOGUE_H_
#define FRAMEWORK_CATALOGUE_H_

#include <cstddef>
#include <string>
#include <vector>

#include "framework/xml_document.h"

// The largest catalogue read: 64 MiB.
constexpr size_t kCatalogueSizeLimit = size_t{64} << 20;

struct ReferenceDevice {
  std::wstring type;
  std::wstring device_id;  // dotted PCI key, matched ignoring case
  std::wstring model;
  std::wstring firmware;
  std::wstring bios;
  std::wstring boot;
  std::wstring duration;
  int bios_flag = 2;  // 0 once a "bios" element with an empty value is read
};

struct ReferenceCatalogue {
  std::wstring discovery_app_path;
  std::wstring installer_app_path;
  std::vector<ReferenceDevice> devices;

  // Reads "reference.xml" from the working directory; false when the file
  // is missing, not a regular file, larger than kCatalogueSizeLimit, not
  // well-formed, or declares an entity.
  bool Load();
  // Same, from another file (tests).
  bool LoadFile(const char* path);
  // Same rules, from text already in memory.
  bool LoadMemory(const std::string& text);

 private:
  // name labels the parser's messages.
  bool LoadMemoryNamed(const std::string& text, const char* name);
};

// The value of the named attribute by byte widening, or empty text. When
// the name occurs more than once, the last one wins.
std::wstring GetAttributeValue(const _xmlNode* element, const char* name);

// Index of the first device whose device_id equals id ignoring case, or -1.
int FindDeviceIndex(const ReferenceCatalogue& catalogue, const std::wstring& id);

#endif  // FRAMEWORK_CATALOGUE_H_
