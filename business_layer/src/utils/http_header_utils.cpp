/*
 * Works out the device's identity and turns it into request headers. One process-wide state holds
 * the source functions and two cached answers, the id and the model. headers() first awaits the
 * Base64 properties and then the user agent, and both draw on that state. The cached values are
 * read from the source on first need and stay until setDeviceInfoSource swaps the whole state, so
 * a replacement source must be set before the first request that should show it.
 */
#include "business_layer/src/utils/http_header_utils.h"

#include <QtCore/QFile>
#include <QtCore/QSysInfo>
#include <QtCore/QUuid>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/http/preferences.h"

namespace korvella::bl {

// Named, not anonymous: coroutine frames refer to these.
namespace device_detail {

struct DeviceState {
  DeviceInfoSource source = DeviceInfoSource::system();
  // Unset means not read yet; once filled, the source is not asked again.
  std::optional<QString> deviceId;
  std::optional<QString> model;
};

DeviceState& device() {
  static DeviceState s;
  return s;
}

}  // namespace device_detail

using device_detail::device;

namespace {

constexpr char kDeviceIdContext[] = "korvella.device-id.v1";
const QString kFallbackDeviceIdKey = QStringLiteral("generatedDeviceId");

std::optional<QByteArray> readFirstLine(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray line = f.readLine(4096).trimmed();
  // A file with a blank first line counts the same as one that can't be opened, so callers test
  // one case only.
  if (line.isEmpty()) return std::nullopt;
  return line;
}

// Header values carry no control characters, whatever the machine reports.
QString headerSafe(QString text) {
  for (QChar& c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = u' ';
  // Must follow the replacement above: it trims the ends and joins the runs of spaces just made,
  // so "A\r\nB" becomes "A B".
  return text.simplified();
}

QString hmacHex(const QByteArray& data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The context string is the key, without its closing zero byte, and the data is the message. The
  // 32-byte result gives 64 hex digits. Changing the context changes the id of each device that
  // has a machine id.
  HMAC(EVP_sha256(), kDeviceIdContext, int(sizeof kDeviceIdContext - 1),
       reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()), out, &length);
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(out), int(length)).toHex());
}

}  // namespace

DeviceInfoSource DeviceInfoSource::system() {
  return DeviceInfoSource{
      [] {
        auto id = readFirstLine(QStringLiteral("/etc/machine-id"));
        // systemd leaves this word in the file until the first boot has set an id. Hashing it
        // would give all such machines the same device id.
        if (id && *id == "uninitialized") return std::optional<QByteArray>();
        return id;
      },
      []() -> std::optional<QString> {
        auto name = readFirstLine(QStringLiteral("/sys/class/dmi/id/product_name"));
        return name ? std::optional<QString>(QString::fromUtf8(*name)) : std::nullopt;
      },
      [] { return QSysInfo::machineHostName(); },
  };
}

void setDeviceInfoSource(DeviceInfoSource source) { device() = device_detail::DeviceState{std::move(source), {}, {}}; }

QCoro::Task<QString> getDeviceId() {
  auto& d = device();
  if (!d.deviceId) {
    // The function is tested before the call because calling an empty std::function throws; a
    // source without one takes the preferences path.
    if (auto machineId = d.source.machineId ? d.source.machineId() : std::nullopt) {
      d.deviceId = hmacHex(*machineId);
    } else {
      // The stored id can be looked up only once the preferences are ready.
      co_await dal::Preferences::ensureInitialized();
      auto& prefs = dal::Preferences::instance();
      auto kept = prefs.getString(kFallbackDeviceIdKey);
      // An empty stored id is replaced like a missing one, so the device never reports a blank id
      // from here.
      if (!kept || kept->isEmpty()) {
        kept = QUuid::createUuid().toString(QUuid::WithoutBraces);
        prefs.setString(kFallbackDeviceIdKey, *kept);
      }
      d.deviceId = *kept;
    }
  }
  co_return QString(*d.deviceId);  // a copy: co_return of an lvalue would move the kept value out
}

QCoro::Task<QString> getDeviceModel() {
  auto& d = device();
  if (!d.model) {
    QString product = d.source.productName ? d.source.productName().value_or(QString()) : QString();
    product = headerSafe(product);
    // Tested after cleaning, so a name of nothing but control characters also falls back: with the
    // host "desk" the model is "Linux (desk)".
    if (product.isEmpty()) product = QStringLiteral("Linux");
    const QString host = headerSafe(d.source.hostName ? d.source.hostName() : QString());
    d.model = product + " (" + host + ")";
  }
  co_return QString(*d.model);
}

QCoro::Task<QString> DeviceUtils::getDeviceName() {
  auto& d = device();
  co_return headerSafe(d.source.hostName ? d.source.hostName() : QString());
}

QString HttpHeaderUtils::appVersion() { return QStringLiteral(KORVELLA_APP_VERSION); }
QString HttpHeaderUtils::buildNumber() { return QStringLiteral(KORVELLA_BUILD_NUMBER); }

QCoro::Task<HttpHeaderUtils::Json> HttpHeaderUtils::superProperties(bool includeDeviceName) {
  // The ordered JSON type keeps insertion order, so equal values give the same Base64 text.
  Json props = Json::object();
  props["os"] = "windows";  // the service reads this value
  props["version"] = appVersion().toStdString();
  props["build_number"] = buildNumber().toStdString();
  props["device_id"] = (co_await getDeviceId()).toStdString();
  props["device_model"] = (co_await getDeviceModel()).toStdString();
  if (includeDeviceName) props["device_name"] = (co_await DeviceUtils::getDeviceName()).toStdString();
  co_return props;
}

QCoro::Task<QString> HttpHeaderUtils::superPropertiesString(bool includeDeviceName) {
  const Json props = co_await superProperties(includeDeviceName);
  // Base64 is plain ASCII, so the Latin-1 conversions here and in headers() lose nothing, even
  // when the model name is not ASCII.
  co_return QString::fromLatin1(QByteArray::fromStdString(props.dump()).toBase64());
}

QCoro::Task<QString> HttpHeaderUtils::userAgent() {
  const QString model = co_await getDeviceModel();
  co_return QStringLiteral("Korvella/") + appVersion() + " (linux; Build/" + buildNumber() + "; Model/" + model + ")";
}

QCoro::Task<dal::HeaderMap> HttpHeaderUtils::headers() {
  const QString props = co_await superPropertiesString(false);
  const QString agent = co_await userAgent();
  // The agent goes out as UTF-8 because the model inside it may hold non-ASCII characters, which
  // headerSafe leaves in place.
  co_return dal::HeaderMap{{"X-Locale", dal::localeName().toUtf8()},
                           {"X-Client-Properties", props.toLatin1()},
                           {"User-Agent", agent.toUtf8()}};
}

}  // namespace korvella::bl
