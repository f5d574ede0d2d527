// Writing the simulated library's scenario file.
#include "sim/hbalib/sim_hba_scenario.h"

#include <cstdio>
#include <sstream>

namespace {

// Everything but plain visible characters becomes \xHH, so that texts with
// leading or trailing blanks survive the line format.
std::string Escape(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    // A backslash is doubled so that a literal backslash cannot be read as the start of an escape;
    // "a\b" becomes "a\\b".
    if (c == '\\') {
      out += "\\\\";
    } else if (c > 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      // With %02x an unsigned char always gives four characters, which with the terminator fits in
      // hex.
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

std::string SimHbaLibraryFile(SimHbaVariant variant) {
  // A value matching no case, like kFull, leaves the switch and gets the full library.
  switch (variant) {
    case SimHbaVariant::kNoRegister: return FC_SIMHBA_NOREGISTER_SO;
    case SimHbaVariant::kNoExtension: return FC_SIMHBA_NOEXTENSION_SO;
    case SimHbaVariant::kNoAttributes2: return FC_SIMHBA_NOATTRIBUTES2_SO;
    case SimHbaVariant::kFull: break;
  }
  return FC_SIMHBA_SO;
}

std::string SimHbaScenarioText(const std::vector<SimHbaLibrary>& libraries,
                               const std::string& journal) {
  std::ostringstream out;
  // The journal line is written only when a journal is given, and comes before every library.
  if (!journal.empty()) out << "journal " << journal << "\n";
  for (const SimHbaLibrary& library : libraries) {
    out << "library " << library.path << "\n";
    // Each "fail" line follows the library, adapter or port line it belongs to.
    for (const std::string& f : library.failures) out << "fail " << f << "\n";
    for (const SimHbaAdapter& a : library.adapters) {
      out << "adapter " << Escape(a.name) << "\n";
      for (const std::string& f : a.failures) out << "fail " << f << "\n";
      out << "nodewwn " << a.nodeWwn << "\n";
      if (!a.moxWwn.empty()) out << "moxwwn " << a.moxWwn << "\n";
      for (const auto& t : a.texts) out << "text " << t.first << " " << Escape(t.second) << "\n";
      // std::hex writes these numbers as bare hex digits, so vendorSpecificId 255 becomes "ff".
      // std::dec is restored before the port count.
      out << std::hex << "vendorid " << a.vendorSpecificId << "\n"
          << "pci " << a.pciSubsystemIds << " " << a.pciBus << " " << a.pciFunction << " "
          << a.pciDomain << "\n"
          << std::dec;
      // The default of -1 leaves the "ports" line out.
      if (a.numberOfPorts >= 0) out << "ports " << a.numberOfPorts << "\n";
      for (const SimHbaPort& p : a.ports) {
        out << "port " << p.wwn << "\n";
        for (const std::string& f : p.failures) out << "fail " << f << "\n";
        out << std::hex << "fcid " << p.fcId << "\n"
            << "speed " << p.speed << "\n"
            << "supported " << p.supportedSpeed << "\n"
            << std::dec << "type " << p.type << "\n"
            << "state " << p.state << "\n"
            << "maxframe " << p.maxFrameSize << "\n"
            << "fabric " << p.fabric << "\n"
            << "symname " << Escape(p.symbolicName) << "\n"
            << "osname " << Escape(p.osDeviceName) << "\n"
            << "stats";
        // Exactly 15 counters are always written. Statistics {7, 9} give "stats 7 9" followed by
        // 13 zeros, and counters past the fifteenth are dropped.
        for (size_t i = 0; i < 15; ++i) out << " " << (i < p.statistics.size() ? p.statistics[i] : 0);
        out << "\n";
      }
    }
  }
  return out.str();
}
