// Pattern engine benchmark: this engine beside std::regex (ECMAScript),
// PCRE2's interpreter, PCRE2's JIT and RE2 (byte strings only) on the
// component's real work. Each case runs
// as "compile+match" (what discovery does once per line) and "match-only"
// (pattern compiled once). After the runs a table of ratios is printed.
//
// Run: bash scripts/bench.sh
#include <benchmark/benchmark.h>

// Zero makes pcre2.h declare only the width-suffixed functions, so the 8-bit and 32-bit interfaces
// below can both be used in one file.
#define PCRE2_CODE_UNIT_WIDTH 0
#include <pcre2.h>
#include <re2/re2.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "pattern/pattern.h"

namespace {

// ---- The work: patterns and subjects -------------------------------------

template <class Str>
struct Case {
  std::string name;
  Str ours;        // our syntax
  Str ecma;        // the same for std::regex (dot-all written out)
  int flags;       // our flags; PCRE2 gets the equivalent options
  // Every case needs at least one subject: the match-only runs set up their matcher on
  // subjects[0].
  std::vector<Str> subjects;
};

// Seven capturing groups, each behind a greedy ".*" that has to give back characters until the
// next label is found; PCRE2 and RE2 receive this same text, std::regex receives kAdapterEcma.
const char kAdapter[] =
    "HBA=(.+),.*PCI ID=(\\w{1,4}),.*VID=(\\w{1,4}),.*SSID=(\\w{1,4}),.*SVID=(\\w{1,4}),"
    ".*Firmware=(.+),.*Boot Code=([\\w\\.]+).*";
const char kAdapterEcma[] =
    "HBA=([\\s\\S]+),[\\s\\S]*PCI ID=(\\w{1,4}),[\\s\\S]*VID=(\\w{1,4}),[\\s\\S]*SSID=(\\w{1,4}),"
    "[\\s\\S]*SVID=(\\w{1,4}),[\\s\\S]*Firmware=([\\s\\S]+),[\\s\\S]*Boot Code=([\\w\\.]+)[\\s\\S]*";

// Matching and non-matching adapter lines are timed separately, so a failed match is measured as
// well as a success; the release texts end in "\n", which only dot-all lets ".*" cross.
std::vector<Case<std::string>> NarrowCases() {
  return {
      {"adapter line, matching",
       kAdapter, kAdapterEcma, PATTERN_DOT_ALL,
       {"HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, Firmware=XY2.01A12, "
        "Boot Code=XY5.12a2",
        "HBA=LPe16002B-M6 16Gb 2-port PCIe Fibre Channel Adapter, Port=0, PCI ID=E200, "
        "VID=10DF, SSID=E200, SVID=10DF, Firmware=11.4.204.25, Boot Code=11.40a5, "
        "WWPN=10:00:00:90:FA:94:2C:11, Link=Up, Speed=16Gb",
        "HBA=LPe32002-M2 32Gb 2-port PCIe Fibre Channel Adapter, Port=1, Bus=0x5e, Dev=0x00, "
        "Fn=0x01, PCI ID=E300, VID=10DF, SSID=E300, SVID=10DF, Driver=12.8.0.1, "
        "Firmware=12.8.340.8, Boot Code=12.8.334.0, WWPN=10:00:00:10:9B:5C:3A:21, "
        "WWNN=20:00:00:10:9B:5C:3A:21, Link=Up, Speed=32Gb, Topology=Fabric"}},
      {"adapter line, not matching",
       kAdapter, kAdapterEcma, PATTERN_DOT_ALL,
       {"elxflash: Emulex Flash Utility version 12.8.340.8, copyright notice follows here, "
        "scanning PCI bus for supported adapters",
        "HBA=LPe12002, PCI ID=F100, VID=10DF, SSID=F100, SVID=10DF, Firmware=XY2.01A12, "
        "Bootcode unavailable, Status=Offline, Reason=Adapter not responding",
        "HBA=LPe16002B-M6 16Gb 2-port PCIe Fibre Channel Adapter, Port=0, PCI ID=E200, "
        "VID=10DF, SSID=E200, SVID=10DF, Driver=11.4.142.23, Link=Down, Speed=Unknown, "
        "Topology=Unknown, Firmware state=Operational, Boot state=Disabled"}},
      {"release file, Red Hat",
       "Red Hat Enterprise Linux.*release 5.*", "Red Hat Enterprise Linux[\\s\\S]*release 5[\\s\\S]*",
       PATTERN_DOT_ALL | PATTERN_MULTILINE,
       {"Red Hat Enterprise Linux Server release 5.4 (Tikanga)\n"}},
      {"release file, SUSE",
       "SUSE Linux Enterprise Server 11.*", "SUSE Linux Enterprise Server 11[\\s\\S]*",
       PATTERN_DOT_ALL | PATTERN_MULTILINE,
       {"SUSE Linux Enterprise Server 11 (x86_64)\nVERSION = 11\nPATCHLEVEL = 1\n"}},
  };
}

// Wide text runs only through this engine, std::regex and 32-bit PCRE2; the first case mixes pure
// digit pieces with "01A12" and "12a2", which must fail.
std::vector<Case<std::wstring>> WideCases() {
  return {
      {"wide digits, version pieces", L"\\d+", L"\\d+", 0,
       {L"14", L"0", L"499", L"25", L"01A12", L"12a2"}},
      {"wide version, option ROM texts",
       L".*(\\d+\\.\\d+\\.\\d+\\.\\d+).*", L"[\\s\\S]*(\\d+\\.\\d+\\.\\d+\\.\\d+)[\\s\\S]*",
       PATTERN_DOT_ALL,
       {L"version 13.0.2.0", L"Boot BIOS 3.2.0.4 (build 17, 2014-05-12)",
        L"BIOS revision 1.00b3 without a dotted four-part version"}},
  };
}

// ---- The three engines -----------------------------------------------------

uint32_t Pcre2Options(int flags) {
  // Anchoring at both ends makes PCRE2 answer whole-subject matches, as matchesWhole, regex_match
  // and RE2's ANCHOR_BOTH do. Example: PATTERN_DOT_ALL | PATTERN_MULTILINE gives ANCHORED |
  // ENDANCHORED | DOTALL | MULTILINE.
  uint32_t o = PCRE2_ANCHORED | PCRE2_ENDANCHORED;
  if (flags & PATTERN_DOT_ALL) o |= PCRE2_DOTALL;
  if (flags & PATTERN_MULTILINE) o |= PCRE2_MULTILINE;
  if (flags & PATTERN_IGNORE_CASE) o |= PCRE2_CASELESS;
  return o;
}

template <class Str>
auto OurCompile(const Str& pattern, int flags) {
  // if constexpr picks Pattern for narrow text and UPattern for wide, so each instantiation
  // deduces its own owning pointer type.
  if constexpr (std::is_same_v<Str, std::string>) return Pattern::compileOwned(pattern, flags);
  else return UPattern::compileOwned(pattern, flags);
}

template <class Str>
using StdRegex = std::basic_regex<typename Str::value_type>;

// PCRE2 in 8-bit or 32-bit code units. Without PCRE2_UCP, so that "\d" and
// "\w" are the ASCII classes there too, as in this engine.
template <class Str> struct Pcre;
template <> struct Pcre<std::string> {
  using Code = pcre2_code_8;
  using Data = pcre2_match_data_8;
  static Code* Compile(const std::string& p, int flags) {
    int err; PCRE2_SIZE off;
    return pcre2_compile_8(reinterpret_cast<PCRE2_SPTR8>(p.data()), p.size(), Pcre2Options(flags),
                           &err, &off, nullptr);
  }
  // The match data is sized from the compiled pattern's group count.
  static Data* NewData(Code* c) { return pcre2_match_data_create_from_pattern_8(c, nullptr); }
  static int Match(Code* c, const std::string& s, Data* d) {
    // Start offset 0, no options and no match context; the return value is PCRE2's result code,
    // negative when there is no match.
    return pcre2_match_8(c, reinterpret_cast<PCRE2_SPTR8>(s.data()), s.size(), 0, 0, d, nullptr);
  }
  // The match data is released before the code it was made from.
  static void Free(Code* c, Data* d) { pcre2_match_data_free_8(d); pcre2_code_free_8(c); }
  // Once JIT code exists for complete matching, pcre2_match runs it in place of the interpreter.
  static void Jit(Code* c) { pcre2_jit_compile_8(c, PCRE2_JIT_COMPLETE); }
};
template <> struct Pcre<std::wstring> {
  using Code = pcre2_code_32;
  using Data = pcre2_match_data_32;
  static Code* Compile(const std::wstring& p, int flags) {
    int err; PCRE2_SIZE off;
    return pcre2_compile_32(reinterpret_cast<PCRE2_SPTR32>(p.data()), p.size(),
                            Pcre2Options(flags), &err, &off, nullptr);
  }
  static Data* NewData(Code* c) { return pcre2_match_data_create_from_pattern_32(c, nullptr); }
  static int Match(Code* c, const std::wstring& s, Data* d) {
    return pcre2_match_32(c, reinterpret_cast<PCRE2_SPTR32>(s.data()), s.size(), 0, 0, d, nullptr);
  }
  static void Free(Code* c, Data* d) { pcre2_match_data_free_32(d); pcre2_code_free_32(c); }
  static void Jit(Code* c) { pcre2_jit_compile_32(c, PCRE2_JIT_COMPLETE); }
};

// ---- Benchmarks ------------------------------------------------------------

template <class Str>
void OursCompileMatch(benchmark::State& state, Case<Str> c) {
  for (auto _ : state)
    for (const Str& s : c.subjects) {
      // The pattern is compiled afresh for each subject, as discovery does per line; group texts
      // are built only on a whole match, so the non-matching cases time compile plus a failed
      // match.
      auto p = OurCompile(c.ours, c.flags);
      auto m = p->makeMatcherOwned(s);
      if (m->matchesWhole()) benchmark::DoNotOptimize(m->groupTexts(false));
    }
}

template <class Str>
void OursMatchOnly(benchmark::State& state, Case<Str> c) {
  // One compile and one matcher for the whole run; setSubject swaps the text, and no group texts
  // are built here.
  auto p = OurCompile(c.ours, c.flags);
  auto m = p->makeMatcherOwned(c.subjects[0]);
  for (auto _ : state)
    for (const Str& s : c.subjects) {
      m->setSubject(s);
      benchmark::DoNotOptimize(m->matchesWhole());
    }
}

template <class Str>
void StdCompileMatch(benchmark::State& state, Case<Str> c) {
  for (auto _ : state)
    for (const Str& s : c.subjects) {
      // The regex is constructed per subject; regex_match still fills the match results with the
      // groups.
      StdRegex<Str> re(c.ecma);
      std::match_results<typename Str::const_iterator> m;
      benchmark::DoNotOptimize(std::regex_match(s.begin(), s.end(), m, re));
    }
}

template <class Str>
void StdMatchOnly(benchmark::State& state, Case<Str> c) {
  // The regex and its match results are built once and reused for every subject.
  StdRegex<Str> re(c.ecma);
  std::match_results<typename Str::const_iterator> m;
  for (auto _ : state)
    for (const Str& s : c.subjects) benchmark::DoNotOptimize(std::regex_match(s.begin(), s.end(), m, re));
}

template <class Str, bool kJit>
void PcreCompileMatch(benchmark::State& state, Case<Str> c) {
  for (auto _ : state)
    for (const Str& s : c.subjects) {
      // kJit is fixed per instantiation, giving the two PCRE2 columns from one function.
      auto* code = Pcre<Str>::Compile(c.ours, c.flags);
      if (kJit) Pcre<Str>::Jit(code);
      auto* data = Pcre<Str>::NewData(code);
      benchmark::DoNotOptimize(Pcre<Str>::Match(code, s, data));
      Pcre<Str>::Free(code, data);
    }
}

template <class Str, bool kJit>
void PcreMatchOnly(benchmark::State& state, Case<Str> c) {
  // Compiled, JIT-compiled and given match data once; both are freed only after the timing loop
  // ends.
  auto* code = Pcre<Str>::Compile(c.ours, c.flags);
  if (kJit) Pcre<Str>::Jit(code);
  auto* data = Pcre<Str>::NewData(code);
  for (auto _ : state)
    for (const Str& s : c.subjects) benchmark::DoNotOptimize(Pcre<Str>::Match(code, s, data));
  Pcre<Str>::Free(code, data);
}

// RE2 with the groups extracted, as the other engines record them.
std::string Re2Text(const Case<std::string>& c) {
  // The flags become an inline group in front of the pattern: PATTERN_DOT_ALL | PATTERN_MULTILINE
  // gives "(?sm)" followed by the pattern text.
  std::string prefix;
  if (c.flags & PATTERN_DOT_ALL) prefix += "s";
  if (c.flags & PATTERN_MULTILINE) prefix += "m";
  if (c.flags & PATTERN_IGNORE_CASE) prefix += "i";
  return prefix.empty() ? c.ours : "(?" + prefix + ")" + c.ours;
}

bool Re2Match(const RE2& re, const std::string& s, std::vector<re2::StringPiece>& groups) {
  // groups has one slot more than the pattern's capturing groups: slot 0 holds the whole match.
  return re.Match(s, 0, s.size(), RE2::ANCHOR_BOTH, groups.data(), static_cast<int>(groups.size()));
}

void Re2CompileMatch(benchmark::State& state, Case<std::string> c) {
  const std::string text = Re2Text(c);
  for (auto _ : state)
    for (const std::string& s : c.subjects) {
      RE2 re(text);
      // The group slots are allocated again with every compile, as the other engines' per-compile
      // state is.
      std::vector<re2::StringPiece> groups(re.NumberOfCapturingGroups() + 1);
      benchmark::DoNotOptimize(Re2Match(re, s, groups));
    }
}

void Re2MatchOnly(benchmark::State& state, Case<std::string> c) {
  RE2 re(Re2Text(c));
  std::vector<re2::StringPiece> groups(re.NumberOfCapturingGroups() + 1);
  for (auto _ : state)
    for (const std::string& s : c.subjects) benchmark::DoNotOptimize(Re2Match(re, s, groups));
}

// Column order of the fns table in Register; kModes gives its row order.
const char* const kEngines[] = {"ours", "std::regex", "pcre2", "pcre2-jit", "re2"};
const char* const kModes[] = {"compile+match", "match-only"};

template <class Str>
void Register(const Case<Str>& c) {
  using Fn = void (*)(benchmark::State&, Case<Str>);
  constexpr bool kNarrow = std::is_same_v<Str, std::string>;
  // The last column stays null for wide text, which RE2 does not take, and the loop below skips
  // null entries.
  Fn fns[2][5] = {{OursCompileMatch<Str>, StdCompileMatch<Str>, PcreCompileMatch<Str, false>,
                   PcreCompileMatch<Str, true>, nullptr},
                  {OursMatchOnly<Str>, StdMatchOnly<Str>, PcreMatchOnly<Str, false>,
                   PcreMatchOnly<Str, true>, nullptr}};
  if constexpr (kNarrow) {
    fns[0][4] = Re2CompileMatch;
    fns[1][4] = Re2MatchOnly;
  }
  // Names read "case | mode | engine", for example "release file, SUSE | match-only | re2"; the
  // reporter and the table split them again at each last " | ".
  for (int mode = 0; mode < 2; ++mode)
    for (int e = 0; e < 5; ++e)
      if (fns[mode][e] != nullptr)
        benchmark::RegisterBenchmark(
            (c.name + " | " + kModes[mode] + " | " + kEngines[e]).c_str(), fns[mode][e], c);
}

// Collects each run's time per iteration, then prints the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // The normal console output comes first, so the table only adds to it.
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      std::string name = r.benchmark_name();
      // Cutting at the last " | " gives the key "release file, SUSE | match-only" and the engine
      // "re2"; a later run of the same name replaces the earlier time.
      size_t bar = name.rfind(" | ");
      // The adjusted real time is per iteration, that is per pass over all of a case's subjects,
      // in the run's time unit.
      times_[name.substr(0, bar)][name.substr(bar + 3)] = r.GetAdjustedRealTime();
    }
  }
  // One row per case and mode, in the map's key order, so rows sort alphabetically by case name.
  void PrintTable() const {
    std::printf("\n| case | mode | ours | std::regex | PCRE2 | PCRE2 JIT | RE2 |"
                " std::regex / ours | ours / PCRE2 | ours / PCRE2 JIT | ours / RE2 |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
    auto ns = [](const std::map<std::string, double>& t, const char* e) {
      auto it = t.find(e);
      // -1 marks an engine that has no run for this key, such as RE2 on wide text.
      return it == t.end() ? -1.0 : it->second;
    };
    auto cell = [](double v) {
      char b[32];
      // A missing time prints as "-".
      if (v < 0) return std::string("-");
      std::snprintf(b, sizeof b, "%.0f ns", v);
      return std::string(b);
    };
    auto ratio = [](double a, double b) {
      char r[32];
      // "-" when either time is missing or the divisor is zero; 1200 ns against 400 ns prints
      // "3.00".
      if (a < 0 || b <= 0) return std::string("-");
      std::snprintf(r, sizeof r, "%.2f", a / b);
      return std::string(r);
    };
    for (const auto& [key, t] : times_) {
      // The key "case | mode" is split again into its two columns.
      size_t bar = key.rfind(" | ");
      const double ours = ns(t, "ours"), stdre = ns(t, "std::regex"), pcre = ns(t, "pcre2"),
                   jit = ns(t, "pcre2-jit"), re2 = ns(t, "re2");
      std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n",
                  key.substr(0, bar).c_str(), key.substr(bar + 3).c_str(), cell(ours).c_str(),
                  cell(stdre).c_str(), cell(pcre).c_str(), cell(jit).c_str(), cell(re2).c_str(),
                  ratio(stdre, ours).c_str(), ratio(ours, pcre).c_str(), ratio(ours, jit).c_str(),
                  ratio(ours, re2).c_str());
    }
    // With std::regex at 1200 ns and ours at 400 ns the first ratio is 3.00, ours being three
    // times faster.
    std::printf("\nstd::regex / ours above 1: ours is faster. ours / X at most 1: ours at or below X.\n");
  }

 private:
  // Keyed by "case | mode", then by engine name, holding the adjusted real time.
  std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // Registration comes before Initialize, which parses the command line, including any filter that
  // picks among the registered benchmarks.
  for (const auto& c : NarrowCases()) Register(c);
  for (const auto& c : WideCases()) Register(c);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The table is printed only after every selected benchmark has run, so each row has all of its
  // engines.
  reporter.PrintTable();
  benchmark::Shutdown();
  return 0;
}
