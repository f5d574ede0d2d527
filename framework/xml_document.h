// One owner for an XML library document, so each is freed in exactly one
// place; the library's own headers stay out of the framework's public ones.
#ifndef FRAMEWORK_XML_DOCUMENT_H_
#define FRAMEWORK_XML_DOCUMENT_H_

#include <memory>

struct _xmlDoc;   // NOLINT(bugprone-reserved-identifier): libxml2's own type
struct _xmlNode;  // NOLINT(bugprone-reserved-identifier): libxml2's own type

struct XmlDocFree {
  void operator()(_xmlDoc* doc) const;
};
using XmlDocument = std::unique_ptr<_xmlDoc, XmlDocFree>;

#endif  // FRAMEWORK_XML_DOCUMENT_H_
