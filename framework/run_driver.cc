// The run driver: one update at a time, then catalogue, operating system,
// discovery, then the report or the flash. Every message goes through the
// component log.
#include "framework/base_component.h"
#include "framework/flash_tool.h"
#include "framework/run_lock.h"
#include "framework/status.h"

int CBaseCmp::Run() {
  // Report runs take the lock too: they unpack the kit as well. Without a
  // lock file the run goes on, but will not flash.
  RunLock& lock = ProcessRunLock();
  if (lock.Take() == RunLock::kBusy) {
    m_log.Write("ERROR! : Another firmware update is in progress.\n");
    return kStatusFailed;
  }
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
  // From here until the tool has ended, Ctrl-C, a closed session or a
  // polite kill cannot take the component away from its flash.
  FlashShield shield;
  // The tool's output is appended to the log: no firmware is written
  // without its record.
  if (!m_log.CanAppend()) {
    m_log.Write("ERROR! : The flash was not started: the log file cannot be written.\n");
    return kStatusFailed;
  }
  // Without the lock another run could flash the same adapters.
  if (lock.state() != RunLock::kHeld) {
    m_log.Write("ERROR! : The flash was not started: the lock file cannot be opened.\n");
    return kStatusFailed;
  }
  int code = Flash();
  m_log.Write(std::string("Flash complete [")).Write(code).Write(std::string("]\n"));
  return code;
}
