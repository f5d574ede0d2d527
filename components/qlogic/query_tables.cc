// Reading the tool's query output into the per-instance tables.
#include "components/qlogic/query_tables.h"

#include <memory>

#include "base/text.h"
#include "inventory/inventory_list.h"
#include "pattern/pattern.h"

namespace QLogicComp {

namespace {

// Greedy matching makes group 1 the text after the last ": " of the line.
const char kInstancePattern[] = "HBA Instance.*: (.+).*";
const char kImagePattern[] = "Flash Image.*: (.+).*";
const char kPortPattern[] = "Port Name.*: (.+).*";

// Group 1 of a whole-line match, or false.
bool Field(const Pattern* pattern, const std::string& line, std::string* value) {
  if (!pattern) return false;
  std::unique_ptr<Matcher> matcher = pattern->makeMatcherOwned(line);
  if (!matcher->matchesWhole()) return false;
  *value = matcher->groupText(1);
  return true;
}

// The tool prints WWN bytes as "21-00-00-e0-..."; the inventory writes
// them as "21:00:00:E0:...".
std::string PortNameAsWwnText(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c == '-')
      out += ':';
    else if (c >= 'a' && c <= 'z')
      out += static_cast<char>(c - 'a' + 'A');
    else
      out += c;
  }
  return out;
}

}  // namespace

bool ParseInstanceNumber(const std::string& text, int* instance) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  // Stop counting once past the range, so long digit runs cannot overflow.
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value >= kMaxInstances) return false;
  }
  if (negative && value != 0) return false;
  *instance = static_cast<int>(value);
  return true;
}

QueryTables ReadQueryTables(const std::string& output) {
  const std::unique_ptr<Pattern> instance_pattern =
      Pattern::compileOwned(kInstancePattern, PATTERN_DOT_ALL);
  const std::unique_ptr<Pattern> image_pattern =
      Pattern::compileOwned(kImagePattern, PATTERN_DOT_ALL);
  const std::unique_ptr<Pattern> port_pattern = Pattern::compileOwned(kPortPattern, PATTERN_DOT_ALL);

  QueryTables tables;
  const std::vector<std::string> lines = SplitLines(output);
  int current = -1;  // no valid instance line read yet
  for (std::string line : lines) {
    // A line ended by "\r\n" carries no "\r" into its values.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string value;
    if (Field(instance_pattern.get(), line, &value)) {
      int instance;
      // An instance line that names no valid instance makes the lines after
      // it belong to nothing, rather than to the previous instance.
      current = ParseInstanceNumber(value, &instance) ? instance : -1;
    }
    if (current < 0) continue;
    if (Field(image_pattern.get(), line, &value))
      tables.image_versions[current] = ToWide(value.c_str());
    if (Field(port_pattern.get(), line, &value))
      tables.port_names[current] = PortNameAsWwnText(value);
  }
  // Counted as written, five lines per instance, but never past the tables.
  const size_t count = lines.size() / 5;
  tables.instance_count = count > kMaxInstances ? kMaxInstances : static_cast<int>(count);
  return tables;
}

std::wstring InstalledImageVersion(const QueryTables& tables, const std::string& port_wwn) {
  std::wstring version;
  if (port_wwn.empty() || port_wwn == kNoPortWwnText) return version;
  for (int i = 0; i < tables.instance_count; ++i) {
    if (tables.port_names[i] == port_wwn) version = tables.image_versions[i];
  }
  return version;
}

}  // namespace QLogicComp
