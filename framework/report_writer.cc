// The self-discovery report: the discovery result as an XML document,
// built with libxml2's tree builder, formatted in memory and put in place
// with a rename.
#include <errno.h>
#include <fcntl.h>
#include <libxml/tree.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "base/files.h"
#include "base/text.h"
#include "framework/base_component.h"
#include "framework/report_tree.h"

namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// Control bytes other than tab, line feed and carriage return cannot stand
// in an XML document, even as character references; text from a tool may
// carry them.
std::string ReportText(const std::wstring& value) {
  std::string text = NarrowText(value);
  for (char& c : text) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') c = '?';
  }
  return text;
}

void AddValue(xmlNode* parent, const char* name, const std::wstring& value) {
  xmlNode* node = xmlNewChild(parent, nullptr, X(name), nullptr);
  xmlNewProp(node, X("value"), X(ReportText(value).c_str()));
}

// A new file beside path that nobody else created: -1, or its descriptor
// with its name in *name.
int CreateBeside(const std::string& path, std::string* name) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = dir + ".discovery." + std::to_string(getpid()) + "." + std::to_string(attempt);
    int fd = open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes bytes to a new file beside path and renames it over path, so path
// holds the old report or the whole new one, never a part; a link at path
// is replaced, not written through. A FIFO, device or socket at path is
// left alone and the write fails (a directory fails at the rename).
bool ReplaceFile(const std::string& path, const std::string& bytes) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode) &&
      !S_ISDIR(st.st_mode))
    return false;
  std::string temp;
  int fd = CreateBeside(path, &temp);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
  // A full disk may show only when the file is closed.
  if (close(fd) != 0) ok = false;
  if (ok && rename(temp.c_str(), path.c_str()) == 0) return true;
  unlink(temp.c_str());
  return false;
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
  xmlChar* text = nullptr;
  int size = 0;
  xmlDocDumpFormatMemory(doc.get(), &text, &size, 1);
  if (!text || size <= 0) {
    xmlFree(text);
    return false;
  }
  // A report that could not be saved is a failure the caller must see.
  const std::string bytes(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
  xmlFree(text);
  return ReplaceFile(m_outputPath, bytes);
}
