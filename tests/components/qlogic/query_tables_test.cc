// The query output read into the per-instance tables, and the installed
// version of an adapter found through its port WWN.
#include "components/qlogic/query_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using QLogicComp::InstalledImageVersion;
using QLogicComp::kMaxInstances;
using QLogicComp::ParseInstanceNumber;
using QLogicComp::QueryTables;
using QLogicComp::ReadQueryTables;

// Each line gets its own newline, so the last line is also terminated.
std::string Output(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// The five lines the tool prints for one instance.
std::vector<std::string> Instance(const std::string& number, const std::string& image,
                                  const std::string& port) {
  return {"HBA Instance: " + number, "Flash Image: " + image, "Port Name: " + port,
          "Model: FCA-2562", "Status: ready"};
}

// The parts are concatenated in order, so instance blocks appear in the output as listed.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

using Filled = std::map<int, std::pair<std::wstring, std::string>>;

// Every one of the 64 entries: the filled ones as expected, all others empty.
void ExpectTables(const QueryTables& t, int count, const Filled& filled, const char* name) {
  // The expected counts equal the number of lines divided by five, rounded down. For example, four
  // lines give 0 and six lines give 1.
  EXPECT_EQ(t.instance_count, count) << name;
  // All kMaxInstances slots are checked, so a value written to the wrong slot shows up as a
  // non-empty entry where an empty one was expected.
  for (int i = 0; i < kMaxInstances; ++i) {
    auto it = filled.find(i);
    std::wstring image = it == filled.end() ? L"" : it->second.first;
    std::string port = it == filled.end() ? "" : it->second.second;
    EXPECT_EQ(t.image_versions[i], image) << name << ", instance " << i;
    EXPECT_EQ(t.port_names[i], port) << name << ", instance " << i;
  }
}

// The port text becomes colons and upper case; "21-00-00-e0-8b-..." is stored as
// "21:00:00:E0:8B:...". The image value is the text after the last ": ", so "Build: 2.10" gives
// "2.10", and a trailing CR is dropped.
TEST(QueryTables, OutputsIntoTables) {
  const std::string a = "21:00:00:E0:8B:1A:2B:3C";
  const std::string b = "21:01:00:1B:32:AA:BB:CC";
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int count;
    Filled filled;
  } cases[] = {
      {"one instance, lines in any order",
       {"HBA Instance: 0", "Port Name: 21-00-00-e0-8b-1a-2b-3c", "Flash Image: 2.10", "Model: x",
        "Status: ready"},
       1, {{0, {L"2.10", a}}}},
      {"padded labels, text after the number, CRLF line ends",
       {"HBA Instance      : 5 (QLE2562 port 1)\r", "Flash Image       : 3.01 (beta)\r",
        "Port Name         : 21-01-00-1b-32-aa-bb-cc\r", "Model             : QLE2562\r",
        "Status            : ready\r"},
       1, {{5, {L"3.01 (beta)", b}}}},
      {"two instances; the value is the text after the last \": \"",
       Join({Instance("1", "Build: 2.10", "21-00-00-E0-8B-1A-2B-3C"),
             Instance("63", "1.90", "21-01-00-1B-32-AA-BB-CC")}),
       2, {{1, {L"2.10", a}}, {63, {L"1.90", b}}}},
      {"out-of-range and non-numeric instances take no lines",
       Join({Instance("2", "2.00", "21-00-00-e0-8b-1a-2b-3c"), Instance("64", "9.9", "ff-ff"),
             Instance("-1", "9.8", "ff-fe"), Instance("x1", "9.7", "ff-fd"),
             Instance("99999999999999999999", "9.6", "ff-fc")}),
       5, {{2, {L"2.00", a}}}},
      {"lines before the first instance line",
       {"Flash Image: 1.00", "Port Name: 21-00-00-e0-8b-1a-2b-3c", "HBA Instance: 3",
        "Port Name: 21-01-00-1b-32-aa-bb-cc", "banner"},
       1, {{3, {L"", b}}}},
      {"a repeated instance: its last lines win",
       Join({Instance("4", "1.00", "21-00-00-e0-8b-1a-2b-3c"),
             Instance("4", "2.00", "21-01-00-1b-32-aa-bb-cc")}),
       2, {{4, {L"2.00", b}}}},
      {"four lines in all: nothing counted",
       {"HBA Instance: 0", "Flash Image: 2.10", "Port Name: 21-00-00-e0-8b-1a-2b-3c", "x"},
       0, {{0, {L"2.10", a}}}},
      {"labels without a value after \": \"",
       {"HBA Instance: 0", "Flash Image: ", "Port Name:", "Flash Image", "", ""},
       1, {}},
      {"nothing usable", {"ERROR"}, 0, {}},
  };
  for (const Case& c : cases) ExpectTables(ReadQueryTables(Output(c.lines)), c.count, c.filled, c.name);
  ExpectTables(ReadQueryTables(""), 0, {}, "empty output");
}

// Seventy five-line blocks would count 70, but the count stops at kMaxInstances. Instances 64 to
// 69 fall outside the valid range, so their lines fill nothing.
TEST(QueryTables, CountNeverPassesTheTables) {
  std::vector<std::string> lines;
  Filled filled;
  for (int i = 0; i < 70; ++i) {
    char port[32];
    snprintf(port, sizeof port, "21-00-00-00-00-00-00-%02x", i);
    std::vector<std::string> one = Instance(std::to_string(i), "1." + std::to_string(i), port);
    lines.insert(lines.end(), one.begin(), one.end());
    if (i < kMaxInstances) {
      // The dashed lower-case port text the tool prints is expected back with colons in upper
      // case, matching the stored form.
      snprintf(port, sizeof port, "21:00:00:00:00:00:00:%02X", i);
      filled[i] = {L"1." + std::to_wstring(i), port};
    }
  }
  QueryTables t = ReadQueryTables(Output(lines));
  ExpectTables(t, kMaxInstances, filled, "70 instances");
  // 0x3F is instance 63, the last slot, holding 1.63. 0x40 would be instance 64, which was never
  // stored.
  EXPECT_EQ(InstalledImageVersion(t, "21:00:00:00:00:00:00:3F"), L"1.63");
  EXPECT_EQ(InstalledImageVersion(t, "21:00:00:00:00:00:00:40"), L"");
}

TEST(QueryTables, InstanceNumbers) {
  struct Case {
    const char* text;
    int instance;  // -1: not an instance
  } cases[] = {
      {"0", 0},       {"63", 63},       {"007", 7},   {" 7", 7},     {"12 (port 2)", 12},
      {"3abc", 3},    {"+5", 5},        {"64", -1},   {"-1", -1},    {"x1", -1},
      {"", -1},       {"  ", -1},       {"-", -1},    {"99999999999999999999", -1},
  };
  for (const Case& c : cases) {
    // The start value of -7 lies outside every valid result, so a valid parse must have written
    // the number.
    int instance = -7;
    // Leading blanks and a plus sign are accepted, and digits are read up to the first non-digit.
    // The result must fall between 0 and 63; a negative number, a missing digit or overflow makes
    // it invalid.
    bool valid = ParseInstanceNumber(c.text, &instance);
    EXPECT_EQ(valid, c.instance >= 0) << "'" << c.text << "'";
    if (valid) {
      EXPECT_EQ(instance, c.instance) << "'" << c.text << "'";
    }
  }
}

// Instances 0 and 1 report the same port, so the later one's 2.00 is the one found. Instance 2 has
// no port line, and instance 3 reports n/a.
TEST(QueryTables, InstalledVersionByPortWwn) {
  QueryTables t = ReadQueryTables(Output(Join({
      Instance("0", "1.00", "21-00-00-e0-8b-1a-2b-3c"),
      Instance("1", "2.00", "21-00-00-e0-8b-1a-2b-3c"),  // same port: the last wins
      {"HBA Instance: 2", "Flash Image: 3.00", "Model: no port line", "x", "y"},
      Instance("3", "4.00", "n/a"),
  })));
  struct Case {
    const char* port_wwn;
    const wchar_t* version;
  } cases[] = {
      {"21:00:00:E0:8B:1A:2B:3C", L"2.00"},
      {"21:00:00:e0:8b:1a:2b:3c", L""},  // compared exactly
      {"21:00:00:E0:8B:1A:2B", L""},
      {"", L""},     // an adapter without a port, and an instance without one
      {"N/A", L""},  // the inventory's text for an adapter without a port
  };
  // Lower-case or shortened WWNs find nothing because the comparison is exact. Neither the empty
  // text nor the inventory's "N/A" may match instance 2's empty port or instance 3's n/a.
  for (const Case& c : cases)
    EXPECT_EQ(InstalledImageVersion(t, c.port_wwn), c.version) << "'" << c.port_wwn << "'";
}

}  // namespace
