// The run driver: catalogue, operating system, discovery, then the report
// or the flash. Every message goes through the component log.
#include "framework/base_component.h"
#include "framework/status.h"

int CBaseCmp::Run() {
  m_log.Write("---------------------------------------------------\n");
  m_log.Write("Loading references...");
  if (!m_catalogue.Load()) {
    m_log.Write("FAILED!\n");
    return kStatusFailed;
  }
  m_log.Write("done.\n");
  m_log.Write("Performing discovery...\n");
  IdentifyOs();
  if (!Discover()) return kStatusFailed;

  if (m_discovery) {
    m_log.Write("Generating self-discovery XML...");
    if (!WriteDiscoveryXml()) {
      m_log.Write("FAILED!\n");
      return kStatusFailed;
    }
    m_log.Write("done.\n");
    return kStatusNothingDone;
  }

  if (GetRequiredAction() != kActionUpgrade && !m_force) {
    m_log.Write("NOTICE : No operation was done.\n");
    return kStatusNothingDone;
  }
  if (!HasDevices()) {
    m_log.Write("ERROR! : No supported hardware was found.\n");
    return kStatusNothingDone;
  }
  m_log.Write("Performing flash -- DO NOT INTERRUPT!\n");
  // The tool's output is appended to the log: no firmware is written
  // without its record.
  if (!m_log.CanAppend()) {
    m_log.Write("ERROR! : The flash was not started: the log file cannot be written.\n");
    return kStatusFailed;
  }
  int code = Flash();
  m_log.Write(std::string("Flash complete [")).Write(code).Write(std::string("]\n"));
  return code;
}
