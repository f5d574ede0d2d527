// libFuzzer target for the QLogic query output: the tables read from it,
// the instance-number reading on each line, and the lookup by the port
// names the tables hold plus one that no port has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "components/qlogic/query_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string output(reinterpret_cast<const char*>(data), size);
  QLogicComp::QueryTables tables = QLogicComp::ReadQueryTables(output);
  if (tables.instance_count < 0 || tables.instance_count > QLogicComp::kMaxInstances) abort();
  for (int i = 0; i < QLogicComp::kMaxInstances; ++i)
    (void)QLogicComp::InstalledImageVersion(tables, tables.port_names[i]);
  (void)QLogicComp::InstalledImageVersion(tables, "N/A");
  for (size_t start = 0; start < output.size();) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    int instance = -1;
    if (QLogicComp::ParseInstanceNumber(output.substr(start, end - start), &instance) &&
        (instance < 0 || instance >= QLogicComp::kMaxInstances))
      abort();
    start = end + 1;
  }
  return 0;
}
