// The self-discovery report: the discovery result as an XML document,
// written with libxml2's tree builder and formatted file output.
#include <libxml/tree.h>

#include "base/text.h"
#include "framework/base_component.h"
#include "framework/report_tree.h"

namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

void AddValue(xmlNode* parent, const char* name, const std::wstring& value) {
  xmlNode* node = xmlNewChild(parent, nullptr, X(name), nullptr);
  xmlNewProp(node, X("value"), X(NarrowText(value).c_str()));
}

}  // namespace

XmlDocument BuildReportTree(const DiscoveryResult& result) {
  XmlDocument doc(xmlNewDoc(nullptr));
  if (!doc) return doc;
  xmlNode* root = xmlNewNode(nullptr, X("olvan_rom_discovery"));
  xmlNewProp(root, X("version"), X("2.0.0.0"));
  xmlDocSetRootElement(doc.get(), root);

  AddValue(root, "type", result.type);
  AddValue(root, "alt_name", result.alt_name);
  AddValue(root, "version", result.version);
  AddValue(root, "takes_effect", result.takes_effect);
  xmlNode* devices = xmlNewChild(root, nullptr, X("devices"), nullptr);
  for (const DeviceRecord& d : result.devices) {
    xmlNode* device = xmlNewChild(devices, nullptr, X("device"), nullptr);
    AddValue(device, "device_id", d.device_id);
    AddValue(device, "product_id", d.product_id);
    AddValue(device, "busnumber", d.busnumber);
    AddValue(device, "funcnumber", d.funcnumber);
    for (const FirmwareItem& f : d.fw_items) {
      xmlNode* item = xmlNewChild(device, nullptr, X("fw_item"), nullptr);
      AddValue(item, "type", f.type);
      AddValue(item, "firmware_id", f.firmware_id);
      AddValue(item, "version", f.version);
      AddValue(item, "active_version", f.active_version);
      AddValue(item, "action", f.action);
      AddValue(item, "duration", f.duration);
      AddValue(item, "message", f.message);
      AddValue(item, "shared", f.shared);
    }
  }
  return doc;
}

bool CBaseCmp::WriteDiscoveryXml() {
  XmlDocument doc = BuildReportTree(m_result);
  if (!doc) return false;
  // A report that could not be saved is a failure the caller must see.
  return xmlSaveFormatFile(m_outputPath.c_str(), doc.get(), 1) >= 0;
}
