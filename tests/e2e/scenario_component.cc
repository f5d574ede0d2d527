// A test-only executable: the real entry point and driver around a
// component whose discovery and flash follow the file "scenario" in the
// working directory, one directive per line:
//   discover fail            Discover returns false
//   device ID ACTION...      a device record with one item per action word
//   flash CODE               Flash writes "scenario flash\n" and returns CODE
//   throw TEXT               Discover throws std::runtime_error(TEXT)
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "framework/entry.h"
#include "base/text.h"
#include "base/shell.h"

namespace {

class ScenarioComponent : public CBaseCmp {
 public:
  bool Discover() override {
    std::ifstream in("scenario");
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string verb;
      words >> verb;
      if (verb == "discover") {
        std::string how;
        words >> how;
        if (how == "fail") return false;
      } else if (verb == "device") {
        DeviceRecord record;
        std::string id, action;
        words >> id;
        record.device_id = WidenBytes(id);
        while (words >> action) {
          FirmwareItem item;
          item.type = L"Firmware";
          item.action = WidenBytes(action);
          record.fw_items.push_back(item);
        }
        m_result.devices.push_back(record);
      } else if (verb == "flash") {
        words >> flash_code_;
      } else if (verb == "throw") {
        std::string text;
        std::getline(words >> std::ws, text);
        throw std::runtime_error(text);
      }
    }
    return true;
  }

  int Flash() override {
    m_log.Write("scenario flash\n");
    return flash_code_;
  }

 private:
  int flash_code_ = 0;
};

}  // namespace

int main(int argc, char** argv) { return ComponentMain<ScenarioComponent>(argc, argv); }
