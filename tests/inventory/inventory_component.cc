// A test-only executable (not shipped): the real entry point and driver
// around a component that keeps the base discovery. Its
// ReadInstalledFirmware turns every inventory record into a device record
// keyed by the record's device key, so a report run shows the inventory:
// product_id is the model, one "Firmware" item carries the firmware version
// and one "Boot BIOS ROM" item the boot code version, and the first item's
// message holds the node and port WWN texts.
#include "framework/entry.h"
#include "base/text.h"
#include "base/shell.h"

namespace {

class InventoryComponent : public CBaseCmp {
 public:
  void ReadInstalledFirmware() override {
    for (size_t i = 0; i < m_inventory.size(); ++i) {
      const FcHbaInventoryRecord& record = m_inventory.at(i);
      DeviceRecord device;
      device.device_id = MakeDeviceId(i);
      device.product_id = WidenBytes(record.model);
      FirmwareItem firmware;
      firmware.type = L"Firmware";
      firmware.active_version = WidenBytes(record.firmwareVersion);
      firmware.action = L"unknown";
      firmware.message =
          WidenBytes(std::string(record.nodeWwnText) + " " + record.portWwnText);
      FirmwareItem boot;
      boot.type = L"Boot BIOS ROM";
      boot.active_version = WidenBytes(record.optionRomVersion);
      boot.action = L"unknown";
      device.fw_items = {firmware, boot};
      m_result.devices.push_back(device);
    }
  }
};

}  // namespace

int main(int argc, char** argv) { return ComponentMain<InventoryComponent>(argc, argv); }
