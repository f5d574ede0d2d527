// FcHbaPort: filling from the standard records and the display texts.
// Tests: tests/inventory/records_test.cc.
#include "inventory/port.h"

#include <cstdio>
#include <cstring>

namespace {

// A text field of a library record; a field without its NUL is cut at its size.
std::string FieldText(const char* field, size_t size) {
  // strnlen stops at the first NUL or at size, whichever comes first. A field filled to its full
  // size with no terminator therefore still gives at most size characters and is never read past.
  return std::string(field, strnlen(field, size));
}

}  // namespace

std::string WwnText(const HBA_WWN& wwn) {
  // Eight "XX" pairs with seven colons take 23 characters, plus the NUL, so 24 is exactly enough.
  char text[24];
  const HBA_UINT8* b = wwn.wwn;
  (void)std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X:%02X:%02X", b[0], b[1], b[2],
                b[3], b[4], b[5], b[6], b[7]);
  return text;
}

// Type and state start at 1, which TypeText and StateText both turn into "Unknown". The names read
// "Undefined" until SetAttributes or FillSample runs.
FcHbaPort::FcHbaPort()
    : portFcId_(0),
      portType_(1),
      portState_(1),
      portSymbolicName_("Undefined"),
      osDeviceName_("Undefined"),
      supportedSpeed_(0),
      speed_(0),
      maxFrameSize_(0),
      portIndex_(0) {
  // The world-wide names, FC-4 type sets and counters are zeroed, so an unfilled port prints
  // "00:00:00:00:00:00:00:00" and reports zero counters.
  std::memset(&portWwn_, 0, sizeof portWwn_);
  std::memset(&fabricName_, 0, sizeof fabricName_);
  std::memset(&activeFc4Types_, 0, sizeof activeFc4Types_);
  std::memset(&supportedFc4Types_, 0, sizeof supportedFc4Types_);
  std::memset(statistics_, 0, sizeof statistics_);
}

FcHbaPort::~FcHbaPort() = default;

void FcHbaPort::SetAttributes(const HBA_PORTATTRIBUTES& record, int32_t portIndex) {
  portWwn_ = record.PortWWN;
  portFcId_ = record.PortFcId;
  portType_ = record.PortType;
  portState_ = record.PortState;
  portSymbolicName_ = FieldText(record.PortSymbolicName, sizeof record.PortSymbolicName);
  osDeviceName_ = FieldText(record.OSDeviceName, sizeof record.OSDeviceName);
  supportedSpeed_ = record.PortSupportedSpeed;
  speed_ = record.PortSpeed;
  maxFrameSize_ = record.PortMaxFrameSize;
  fabricName_ = record.FabricName;
  portIndex_ = portIndex;
  activeFc4Types_ = record.PortActiveFc4Types;
  supportedFc4Types_ = record.PortSupportedFc4Types;
}

void FcHbaPort::SetStatistics(const HBA_PORTSTATISTICS& record) {
  // This array's order fixes the order of statistics(): index 0 is SecondsSinceLastReset and index
  // 14 is InvalidCRCCount. Its length must match kPortCounters.
  const HBA_INT64 counters[kPortCounters] = {
      record.SecondsSinceLastReset, record.TxFrames,         record.TxWords,
      record.RxFrames,              record.RxWords,          record.LIPCount,
      record.NOSCount,              record.ErrorFrames,      record.DumpedFrames,
      record.LinkFailureCount,      record.LossOfSyncCount,  record.LossOfSignalCount,
      record.PrimitiveSeqProtocolErrCount, record.InvalidTxWordCount, record.InvalidCRCCount};
  // A -1 counter leaves the stored value as it was. That is 0 after construction, or the reading
  // from an earlier SetStatistics.
  for (int i = 0; i < kPortCounters; ++i)
    if (counters[i] != -1) statistics_[i] = counters[i];
}

void FcHbaPort::FillSample(int32_t portIndex) {
  // Every byte of the port WWN becomes 250 and every byte of the fabric name 251, which print as
  // "FA:FA:..." and "FB:FB:...". The FC-4 type sets are not touched.
  std::memset(portWwn_.wwn, 250, sizeof portWwn_.wwn);
  std::memset(fabricName_.wwn, 251, sizeof fabricName_.wwn);
  portFcId_ = 99;
  portType_ = 5;
  portState_ = 2;
  portSymbolicName_ = "ACME FC Port";
  osDeviceName_ = "ACME OS Device";
  supportedSpeed_ = 4;
  speed_ = 4;
  maxFrameSize_ = 1024;
  portIndex_ = portIndex;
  // The counters become 1 through 15 in statistics order, so SecondsSinceLastReset is 1.
  for (int i = 0; i < kPortCounters; ++i) statistics_[i] = i + 1;
}

std::string FcHbaPort::PortWwnText() const { return WwnText(portWwn_); }

std::string FcHbaPort::FabricNameText() const { return WwnText(fabricName_); }

std::string FcHbaPort::SpeedText(uint32_t speed) {
  static const struct {
    uint32_t bit;
    const char* text;
  } kSpeeds[] = {{0x8000, "Not Negotiated"}, {0x20, "16 GB"}, {0x4, "10 GB"}, {0x10, "8 GB"},
                 {0x8, "4 GB"},              {0x2, "2 GB"},   {0x1, "1 GB"}};
  // Bits are tested in table order, not numeric order, and the first hit wins. Speed 0x14 has both
  // 0x10 and 0x4 set and gives "10 GB"; a speed of 0 gives "Unknown".
  for (const auto& s : kSpeeds)
    if (speed & s.bit) return s.text;
  return "Unknown";
}

std::string FcHbaPort::StateText() const {
  // Values 2 to 8 have texts; 1 (the constructor default) and every other value give "Unknown".
  switch (portState_) {
    case 2: return "Online";
    case 3: return "Offline";
    case 4: return "Bypassed";
    case 5: return "Diagnostics Mode";
    case 6: return "Link Down";
    case 7: return "Error";
    case 8: return "Loopback";
    default: return "Unknown";
  }
}

std::string FcHbaPort::TypeText() const {
  // Values 1 (the default), 4 and 11 to 19 have no case and give "Unknown".
  switch (portType_) {
    case 2: return "Other";
    case 3: return "Not Present";
    case 5: return "Fabric";
    case 6: return "Public Loop";
    case 7: return "FL Port";
    case 8: return "Fabric Port";
    case 9: return "Fabric expansion port";
    case 10: return "Generic Fabric Port";
    case 20: return "Private Loop";
    case 21: return "Point to Point";
    default: return "Unknown";
  }
}
