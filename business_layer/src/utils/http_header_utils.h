// The device's identity and the headers every request carries: "X-Locale",
// "X-Client-Properties" and "User-Agent". The start-up passes `headers()` to
// the HTTP clients (initializeDataAccessLayer, closeAllAndReinitializeDio).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>
#include <nlohmann/json.hpp>

#include "data_access_layer/src/http/http_types.h"

namespace korvella::bl {

// Where the device's identity is read from; tests give their own.
struct DeviceInfoSource {
  std::function<std::optional<QByteArray>()> machineId;  // /etc/machine-id
  std::function<std::optional<QString>()> productName;   // /sys/class/dmi/id/product_name
  std::function<QString()> hostName;                     // the computer's name
  static DeviceInfoSource system();
};
// Replaces the source and forgets what was read from the old one.
void setDeviceInfoSource(DeviceInfoSource source);

// An application-specific HMAC-SHA256 of the machine id (never the raw id);
// a UUID kept in the preferences where the machine has none. Read once.
QCoro::Task<QString> getDeviceId();
// Product name, " (", computer name, ")"; read once.
QCoro::Task<QString> getDeviceModel();

class DeviceUtils {
 public:
  // The computer's name, read at every call.
  static QCoro::Task<QString> getDeviceName();
};

class HttpHeaderUtils {
 public:
  using Json = nlohmann::ordered_json;

  static QCoro::Task<Json> superProperties(bool includeDeviceName);
  // The client properties as JSON, UTF-8, then Base64.
  static QCoro::Task<QString> superPropertiesString(bool includeDeviceName = false);
  static QCoro::Task<QString> userAgent();
  // A new map at each call, so a changed locale shows in the next one.
  static QCoro::Task<dal::HeaderMap> headers();

  static QString appVersion();   // e.g. "1.2.67"
  static QString buildNumber();  // e.g. "1229"
};

}  // namespace korvella::bl
