// Reference catalogue reader.
//
// The walk is flat: it starts at the document's first top-level node and
// goes from sibling to sibling; the root element "corvam_fchba_reference"
// continues it with its own children. Anything it does not know is skipped.
#include "framework/catalogue.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cwchar>

#include "base/text.h"

namespace {

struct ParserContextFree {
  void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// Any entity declaration, general or parameter, internal or external,
// marks the document and stops the parser there: nothing declared is ever
// expanded or fetched.
void RefuseEntityDeclaration(void* context, const xmlChar*, int, const xmlChar*,
                             const xmlChar*, xmlChar*) {
  auto* parser = static_cast<xmlParserCtxt*>(context);
  *static_cast<bool*>(parser->_private) = true;
  xmlStopParser(parser);
}

bool DeclaresEntities(const xmlDtd* dtd) {
  return dtd != nullptr && (dtd->entities != nullptr || dtd->pentities != nullptr);
}

// The parsed document, or null when the text is not well-formed or
// declares an entity.
XmlDocument ParseCatalogue(const std::string& text, const char* name) {
  if (text.size() > kCatalogueSizeLimit) return XmlDocument();
  std::unique_ptr<xmlParserCtxt, ParserContextFree> parser(xmlNewParserCtxt());
  if (!parser || parser->sax == nullptr) return XmlDocument();
  bool declared = false;
  parser->_private = &declared;
  parser->sax->entityDecl = RefuseEntityDeclaration;
  XmlDocument doc(xmlCtxtReadMemory(parser.get(), text.data(), static_cast<int>(text.size()),
                                    name, nullptr, XML_PARSE_NONET));
  if (declared || !doc) return XmlDocument();
  if (DeclaresEntities(doc->intSubset) || DeclaresEntities(doc->extSubset)) return XmlDocument();
  return doc;
}

// The whole file when it is a regular file within the limit. O_NONBLOCK
// keeps a FIFO planted at the path from holding the open.
bool ReadCatalogueFile(const char* path, std::string* text) {
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<unsigned long long>(st.st_size) <= kCatalogueSizeLimit;
  // The size is checked again while reading: the file may grow meanwhile.
  char buffer[65536];
  while (ok) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    text->append(buffer, static_cast<size_t>(n));
    if (text->size() > kCatalogueSizeLimit) ok = false;
  }
  close(fd);
  return ok;
}

bool Named(const xmlNode* node, const char* name) {
  return node->name != nullptr &&
         std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Only the element's first child counts, and only when it is CDATA.
void ReadCdataPath(const xmlNode* element, std::wstring* field) {
  const xmlNode* first = element->children;
  if (first == nullptr || first->type != XML_CDATA_SECTION_NODE) return;
  if (first->content == nullptr) return;
  *field = WidenBytes(reinterpret_cast<const char*>(first->content));
}

ReferenceDevice ReadDevice(const xmlNode* device) {
  ReferenceDevice entry;
  for (const xmlNode* c = device->children; c != nullptr; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (Named(c, "type")) entry.type = GetAttributeValue(c, "value");
    else if (Named(c, "device_id")) entry.device_id = GetAttributeValue(c, "value");
    else if (Named(c, "model")) entry.model = GetAttributeValue(c, "value");
    else if (Named(c, "firmware")) entry.firmware = GetAttributeValue(c, "value");
    else if (Named(c, "bios")) {
      entry.bios = GetAttributeValue(c, "value");
      if (entry.bios.empty()) entry.bios_flag = 0;
    } else if (Named(c, "boot")) entry.boot = GetAttributeValue(c, "value");
    else if (Named(c, "duration")) entry.duration = GetAttributeValue(c, "value");
  }
  return entry;
}

}  // namespace

bool ReferenceCatalogue::Load() { return LoadFile("reference.xml"); }

bool ReferenceCatalogue::LoadFile(const char* path) {
  std::string text;
  if (!ReadCatalogueFile(path, &text)) return false;
  return LoadMemoryNamed(text, path);
}

bool ReferenceCatalogue::LoadMemory(const std::string& text) {
  return LoadMemoryNamed(text, "reference.xml");
}

bool ReferenceCatalogue::LoadMemoryNamed(const std::string& text, const char* name) {
  xmlInitParser();
  XmlDocument doc(ParseCatalogue(text, name));
  if (!doc) {
    xmlCleanupParser();
    return false;
  }

  for (const xmlNode* node = doc->children; node != nullptr;) {
    if (node->type == XML_ELEMENT_NODE && Named(node, "corvam_fchba_reference")) {
      node = node->children;
      continue;
    }
    if (node->type == XML_ELEMENT_NODE) {
      if (Named(node, "discovery_app_path")) {
        ReadCdataPath(node, &discovery_app_path);
      } else if (Named(node, "installer_app_path")) {
        ReadCdataPath(node, &installer_app_path);
      } else if (Named(node, "devices")) {
        for (const xmlNode* d = node->children; d != nullptr; d = d->next) {
          if (d->type == XML_ELEMENT_NODE && Named(d, "device")) devices.push_back(ReadDevice(d));
        }
      }
    }
    node = node->next;
  }

  // The catalogue holds copies of every value.
  doc.reset();
  xmlCleanupParser();
  return true;
}

std::wstring GetAttributeValue(const _xmlNode* element, const char* name) {
  std::wstring value;
  for (const xmlAttr* a = element->properties; a != nullptr; a = a->next) {
    if (a->name == nullptr || std::strcmp(reinterpret_cast<const char*>(a->name), name) != 0)
      continue;
    xmlChar* text = xmlNodeListGetString(element->doc, a->children, 1);
    value = text ? WidenBytes(reinterpret_cast<const char*>(text)) : std::wstring();
    xmlFree(text);
  }
  return value;
}

int FindDeviceIndex(const ReferenceCatalogue& catalogue, const std::wstring& id) {
  for (size_t i = 0; i < catalogue.devices.size(); ++i) {
    if (wcscasecmp(catalogue.devices[i].device_id.c_str(), id.c_str()) == 0)
      return static_cast<int>(i);
  }
  return -1;
}
