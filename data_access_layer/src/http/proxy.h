// The process-wide HTTP proxy. The stored preference "proxy" holds a
// directive "PROXY host:port"; every live client follows a change at once,
// and clearing it returns them to direct connections.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtNetwork/QNetworkProxy>

#include <optional>

class QNetworkAccessManager;

namespace korvella::dal {

class ProcessProxy : public QObject {
  Q_OBJECT
 public:
  static ProcessProxy& instance();

  const std::optional<QNetworkProxy>& current() const { return proxy_; }
  void set(std::optional<QNetworkProxy> proxy);
  void applyTo(QNetworkAccessManager& network) const;

 signals:
  void changed();

 private:
  std::optional<QNetworkProxy> proxy_;
};

// "PROXY host:port" -> the proxy; nothing when the text is not such a directive.
std::optional<QNetworkProxy> parseProxyDirective(const QString& directive);

// Reads "proxy" and installs it; with no or an empty preference, connections are direct.
void loadProxy();
// Stores "PROXY " + hostPort under "proxy" and applies it to every client.
// Throws std::invalid_argument when hostPort is not host:port.
void applyProxy(const QString& hostPort);
// Removes "proxy" and returns every client to direct connections.
void clearProxy();

}  // namespace korvella::dal
