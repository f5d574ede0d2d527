// What "./qlafwupdate /q" reports, per HBA instance: the installed
// multiboot image version and the WWN of the instance's port. The tool
// prints five lines per instance, among them
//   HBA Instance      : 0
//   Flash Image       : 2.10
//   Port Name         : 21-00-00-e0-8b-1a-2b-3c
// Tests: tests/components/qlogic/query_tables_test.cc.
#ifndef COMPONENTS_QLOGIC_QUERY_TABLES_H_
#define COMPONENTS_QLOGIC_QUERY_TABLES_H_

#include <string>

namespace QLogicComp {

// Instance numbers the tool uses: 0 to kMaxInstances - 1.
constexpr int kMaxInstances = 64;

struct QueryTables {
  std::wstring image_versions[kMaxInstances];  // as printed
  std::string port_names[kMaxInstances];       // upper case, bytes joined by ":"
  // Instances to look at: the number of output lines divided by five, at
  // most kMaxInstances.
  int instance_count = 0;
};

// The leading decimal number of an instance text (blanks and a sign before
// it, any text after it), when it is a valid instance number 0 to 63.
bool ParseInstanceNumber(const std::string& text, int* instance);

// Reads the query output line by line. Image and port lines belong to the
// last valid instance line before them; lines before the first one, and
// after an instance line that names no valid instance, are ignored.
QueryTables ReadQueryTables(const std::string& output);

// The image version of the last counted instance whose port name equals
// the adapter's port WWN text; empty when none does. An adapter without a
// port (empty or "N/A" text) and an instance without a port line match
// nothing.
std::wstring InstalledImageVersion(const QueryTables& tables, const std::string& port_wwn);

}  // namespace QLogicComp

#endif  // COMPONENTS_QLOGIC_QUERY_TABLES_H_
