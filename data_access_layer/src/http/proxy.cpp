/*
 * Holds the proxy that the process uses and keeps it in step with the stored "proxy" preference.
 * Text from the preference or the user passes through parseProxyDirective, and the result goes to
 * ProcessProxy::set, which updates Qt's application proxy and then signals the change. An empty
 * optional means direct connections throughout.
 */
#include "data_access_layer/src/http/proxy.h"

#include <QtCore/QRegularExpression>
#include <QtNetwork/QNetworkAccessManager>

#include <stdexcept>

#include "data_access_layer/src/http/preferences.h"
#include "extensions/src/logger.h"

namespace korvella::dal {

ProcessProxy& ProcessProxy::instance() {
  static ProcessProxy* proxy = new ProcessProxy;  // lives as long as the process
  return *proxy;
}

void ProcessProxy::set(std::optional<QNetworkProxy> proxy) {
  proxy_ = std::move(proxy);
  // Other Qt networking (the event socket) follows the application proxy.
  QNetworkProxy::setApplicationProxy(proxy_ ? *proxy_ : QNetworkProxy(QNetworkProxy::NoProxy));
  // Emitted last, so a slot that calls applyTo or current() already sees the new proxy.
  emit changed();
}

void ProcessProxy::applyTo(QNetworkAccessManager& network) const {
  // Set explicitly, so loopback addresses go through the proxy too.
  network.setProxy(proxy_ ? *proxy_ : QNetworkProxy(QNetworkProxy::NoProxy));
}

// Example: "PROXY [::1]:8080" gives host "::1" and port 8080. The keyword must be in upper case
// and followed by a space.
std::optional<QNetworkProxy> parseProxyDirective(const QString& directive) {
  const QString text = directive.trimmed();
  if (!text.startsWith(QLatin1String("PROXY "))) return std::nullopt;
  const QString hostPort = text.mid(6).trimmed();
  // The last colon is taken because an IPv6 host has colons of its own. A position of 0 would mean
  // an empty host.
  const qsizetype colon = hostPort.lastIndexOf(':');
  if (colon <= 0) return std::nullopt;
  bool ok = false;
  const uint port = hostPort.mid(colon + 1).toUInt(&ok);
  QString host = hostPort.left(colon);
  if (host.startsWith('[') && host.endsWith(']')) host = host.mid(1, host.size() - 2);
  // The range is checked on the wide integer, before the cast to quint16, which would turn 65537
  // into port 1.
  if (!ok || port == 0 || port > 65535 || host.isEmpty() || host.contains(QRegularExpression(QStringLiteral("\\s"))))
    return std::nullopt;
  return QNetworkProxy(QNetworkProxy::HttpProxy, host, quint16(port));
}

void loadProxy() {
  const auto stored = Preferences::instance().getString(QStringLiteral("proxy"));
  if (!stored || stored->isEmpty()) {
    ProcessProxy::instance().set(std::nullopt);
    return;
  }
  // An unreadable directive is not fatal: start-up goes on with a direct connection, and the
  // stored text is left in place.
  auto proxy = parseProxyDirective(*stored);
  if (!proxy) {
    log::warning("The stored proxy is not a \"PROXY host:port\" directive; connecting directly.");
    ProcessProxy::instance().set(std::nullopt);
    return;
  }
  ProcessProxy::instance().set(std::move(proxy));
}

void applyProxy(const QString& hostPort) {
  const QString directive = QStringLiteral("PROXY ") + hostPort;
  // Parsing comes before storing, so bad input throws with both the preference and the active
  // proxy unchanged.
  auto proxy = parseProxyDirective(directive);
  if (!proxy) throw std::invalid_argument("The proxy must be given as host:port.");
  Preferences::instance().setString(QStringLiteral("proxy"), directive);
  ProcessProxy::instance().set(std::move(proxy));
}

void clearProxy() {
  Preferences::instance().remove(QStringLiteral("proxy"));
  // With the preference gone, loadProxy takes its empty branch and installs a direct connection,
  // which also signals the change.
  loadProxy();
}

}  // namespace korvella::dal
