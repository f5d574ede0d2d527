// Reference catalogue reader.
//
// The walk is flat: it starts at the document's first top-level node and
// goes from sibling to sibling; the root element "corvam_fchba_reference"
// continues it with its own children. Anything it does not know is skipped.
#include "framework/catalogue.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <cwchar>

#include "base/files.h"
#include "base/text.h"

namespace {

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
  if (!FileExists(path)) return false;
  xmlInitParser();
  XmlDocument doc(xmlParseFile(path));
  if (!doc) return false;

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
