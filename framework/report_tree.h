// The self-discovery report as a document tree built from the discovery
// result alone; saving it to the report path stays with the component.
// Tests: tests/framework/decisions_test.cc, tests/e2e/.
#ifndef FRAMEWORK_REPORT_TREE_H_
#define FRAMEWORK_REPORT_TREE_H_

#include "framework/records.h"
#include "framework/xml_document.h"

// Root "olvan_rom_discovery" (version "2.0.0.0"): the four header values,
// then "devices" with one "device" per record and one "fw_item" per item,
// each value in a "value" attribute. Values are narrowed to their low
// bytes, and bytes 0x00-0x08, 0x0B, 0x0C and 0x0E-0x1F become "?", so the
// report stays well-formed whatever a tool printed. Null when no document
// could be made.
XmlDocument BuildReportTree(const DiscoveryResult& result);

#endif  // FRAMEWORK_REPORT_TREE_H_
