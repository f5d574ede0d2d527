// The test's own view of a discovery report: the expected lines of a whole
// report, one "value" element line, and the values of one element read
// back by plain scanning (never with the code under test).
#ifndef TESTS_E2E_REPORT_LINES_H_
#define TESTS_E2E_REPORT_LINES_H_

#include <string>
#include <vector>

// One element with its value, indented two blanks per depth.
inline std::string Value(int depth, const std::string& name, const std::string& value) {
  return std::string(2 * depth, ' ') + "<" + name + " value=\"" + value + "\"/>";
}

// The whole report: declaration, root, the four header values (type as
// given, the others empty), then the devices' lines.
inline std::vector<std::string> ReportLines(const std::string& type,
                                            const std::vector<std::vector<std::string>>& devices) {
  std::vector<std::string> lines = {"<?xml version=\"1.0\"?>",
                                    "<olvan_rom_discovery version=\"2.0.0.0\">",
                                    Value(1, "type", type),
                                    Value(1, "alt_name", ""),
                                    Value(1, "version", ""),
                                    Value(1, "takes_effect", "")};
  if (devices.empty()) {
    lines.push_back("  <devices/>");
  } else {
    lines.push_back("  <devices>");
    for (const auto& d : devices) lines.insert(lines.end(), d.begin(), d.end());
    lines.push_back("  </devices>");
  }
  lines.push_back("</olvan_rom_discovery>");
  return lines;
}

// Values of one element's "value" attribute in the report, in order.
inline std::vector<std::string> Values(const std::string& report, const std::string& element) {
  std::vector<std::string> values;
  const std::string open = "<" + element + " value=\"";
  for (size_t at = report.find(open); at != std::string::npos; at = report.find(open, at)) {
    at += open.size();
    size_t end = report.find('"', at);
    if (end == std::string::npos) break;
    values.push_back(report.substr(at, end - at));
  }
  return values;
}

#endif  // TESTS_E2E_REPORT_LINES_H_
