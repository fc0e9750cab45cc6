// Fetches a fresh preview of one link: from the service for the service's own
// links, from the page itself for any other web link. It keeps nothing; the
// link-preview state decides when to call it.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <chrono>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "business_layer/src/models/link_preview/link_preview_data.h"
#include "provider/src/provider.h"

namespace korvella::bl {

// Bounds of the page fetch. Links come from other people's messages, so a page
// may only be fetched from a public http(s) address, redirects included.
struct LinkPreviewFetchSettings {
  bool refusePrivateTargets = true;
  // Hosts exempt from the address check, as "host" (any port) or "host:port" (tests and the demo run allow their
  // loopback service).
  QStringList allowedHosts;
  std::chrono::milliseconds timeout{10000};  // per request
  qint64 maxBodyBytes = 2 * 1024 * 1024;
};
LinkPreviewFetchSettings& linkPreviewFetchSettings();

// The clock that stamps previews and judges their age.
std::function<QDateTime()>& linkPreviewClock();
inline QDateTime linkPreviewNow() { return linkPreviewClock() ? linkPreviewClock()() : QDateTime::currentDateTime(); }

// One answer of the page fetch.
struct WebResponse {
  int status = 0;
  QUrl url;  // the address that answered
  QByteArray body;
  std::optional<QByteArray> contentType;
  std::optional<QByteArray> location;
};

class LinkPreviewRepository {
 public:
  virtual ~LinkPreviewRepository() = default;
  // Never fails: an error is logged as a warning and gives no preview.
  virtual QCoro::Task<std::optional<LinkPreviewData>> fetchRemote(QUrl uri) const;

  // GET with redirects: five hops by hand, then the rest by the network layer,
  // each hop checked. Throws on a refused target, a time-out or a too large body.
  static QCoro::Task<WebResponse> getWithRedirects(QUrl uri, QList<QPair<QByteArray, QByteArray>> headers);
};

extern const provider::Provider<std::shared_ptr<const LinkPreviewRepository>> linkPreviewRepositoryProvider;

}  // namespace korvella::bl
