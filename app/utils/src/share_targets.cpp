/*
 * Builds share addresses for several services and opens the first one that works. The candidate
 * functions trim the text and pass it to one address builder, using hosts from a shared,
 * changeable settings object read at each call. The resulting list goes to the launching
 * coroutine, which needs a launcher to be installed and otherwise goes straight to the share
 * callback.
 */
#include "app/utils/src/share_targets.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrlQuery>

#include "app/utils/src/url_launcher.h"

namespace korvella::utils {

namespace {

QUrl address(const QString& scheme, const QString& host, const QString& path, const QString& key,
             const QString& value) {
  QUrl url;
  url.setScheme(scheme);
  url.setHost(host);
  url.setPath(path);
  QUrlQuery query;
  // Encoding the value beforehand keeps its own separators out of the query: a&b becomes a%26b and
  // stays one value.
  query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
  url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
  return url;
}

}  // namespace

ShareHosts& shareHosts() {
  static ShareHosts hosts;
  return hosts;
}

bool isPureUrl(const QString& text) {
  return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
         text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

std::vector<QUrl> twitterCandidates(const QString& text) {
  const QString t = text.trimmed();
  const QString key = isPureUrl(t) ? QStringLiteral("url") : QStringLiteral("text");
  const ShareHosts& h = shareHosts();
  return {address("https", h.twitter, "/intent/tweet", key, t), address("https", h.x, "/intent/tweet", key, t)};
}

std::vector<QUrl> telegramCandidates(const QString& text) {
  const QString t = text.trimmed();
  const ShareHosts& h = shareHosts();
  // The order is the order of trying: the https page is used only when the custom scheme does not
  // open.
  return {address(h.telegramScheme, "msg_url", "", "url", t), address("https", h.telegramShort, "/share/url", "url", t)};
}

std::optional<QUrl> facebookCandidate(const QString& text) {
  const QString t = text.trimmed();
  static const QRegularExpression link(QStringLiteral("https?://\\S+"), QRegularExpression::CaseInsensitiveOption);
  QString found;
  if (const auto m = link.match(t); m.hasMatch())
    found = m.captured(0);
  else if (isPureUrl(t))
    found = t;
  if (found.isEmpty()) return std::nullopt;
  return address("https", shareHosts().facebook, "/sharer/sharer.php", "u", found);
}

// The parameters are taken by value because the coroutine still uses them after it has been
// suspended.
QCoro::Task<bool> launchWithFallback(std::vector<QUrl> candidates, QString text,
                                     std::function<void(const QString&)> share) {
  if (UrlLauncher* launcher = urlLauncher()) {
    for (QUrl& candidate : candidates) {
      // Stays false when the launch throws, so an exception and a refusal both lead to the next
      // candidate.
      bool opened = false;
      try {
        opened = co_await launcher->launch(candidate);
      } catch (const std::exception&) {
      }
      if (opened) co_return true;
    }
  }
  if (share) share(text);
  co_return false;
}

}  // namespace korvella::utils
