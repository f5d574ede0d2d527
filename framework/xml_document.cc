// The XML document owner's release.
#include "framework/xml_document.h"

#include <libxml/tree.h>

void XmlDocFree::operator()(_xmlDoc* doc) const { xmlFreeDoc(doc); }
