// CBaseCmp: the base of every firmware component. It owns all state of one
// run and carries the run driver `Run`: load the catalogue, identify the
// operating system, discover, then write the report or flash. Its decisions
// forward to free functions over plain data (options.h, os_identify.h,
// version_compare.h, report_tree.h, device_key.h, catalogue.h).
// Tests: tests/e2e/driver_test.cc, tests/framework/base_component_simtest.cc,
// tests/framework/decisions_test.cc.
#ifndef FRAMEWORK_BASE_COMPONENT_H_
#define FRAMEWORK_BASE_COMPONENT_H_

#include <string>

#include "framework/catalogue.h"
#include "framework/component_log.h"
#include "framework/options.h"
#include "framework/records.h"
#include "framework/status.h"
#include "inventory/inventory_list.h"

class CBaseCmp {
 public:
  CBaseCmp();
  virtual ~CBaseCmp();

  // Virtual operations, in slot order after the destructor.
  virtual bool Discover();
  virtual std::wstring CleanVersion(const std::wstring& v);
  virtual void ReadInstalledFirmware();
  virtual int PrepareKit();
  virtual int Flash();
  virtual bool WriteDiscoveryXml();
  virtual int FindReferenceDevice(const std::wstring& id);

  // 1 go on, 2 help printed, 0 command line rejected (usage printed).
  int ParseCommandLine(int argc, char** argv);
  // The run driver; its result is the exit status.
  int Run();

  void IdentifyOs();
  int GetRequiredAction();
  int CompareVersions(const std::wstring& a, const std::wstring& b);
  std::wstring MakeDeviceId(size_t index);
  bool HasDevices() const { return !m_result.devices.empty(); }

  // Read access for callers and tests.
  const DiscoveryResult& result() const { return m_result; }
  const ReferenceCatalogue& catalogue() const { return m_catalogue; }
  bool silent() const { return m_silent; }
  bool discovery() const { return m_discovery; }
  bool force() const { return m_force; }
  const std::string& outputPath() const { return m_outputPath; }

 protected:
  ComponentLog m_log;
  bool m_silent;
  bool m_discovery;
  bool m_force;
  FcHbaInventoryList m_inventory;
  ReferenceCatalogue m_catalogue;
  DiscoveryResult m_result;
  std::string m_outputPath;
};

// The entry point's steps for an already built component: parse the
// command line, then run; returns the exit status.
int RunComponent(CBaseCmp& component, int argc, char** argv);

#endif  // FRAMEWORK_BASE_COMPONENT_H_
