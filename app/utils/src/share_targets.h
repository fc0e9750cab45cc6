// Sharing a text through outside services: their share addresses, tried in order, and copying as the last
// resort.
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace korvella::utils {

// The services' hosts: settings with these defaults.
struct ShareHosts {
  QString twitter = QStringLiteral("twitter.com");
  QString x = QStringLiteral("x.com");
  QString facebook = QStringLiteral("www.facebook.com");
  QString telegramShort = QStringLiteral("t.me");
  QString telegramScheme = QStringLiteral("tg");
};
ShareHosts& shareHosts();

// Whether the text starts with "http://" or "https://", ignoring case.
bool isPureUrl(const QString& text);
std::vector<QUrl> twitterCandidates(const QString& text);
std::vector<QUrl> telegramCandidates(const QString& text);
// The first web address in the text (up to white space), else the whole text when it is one; none without.
std::optional<QUrl> facebookCandidate(const QString& text);

// Opens the first candidate the system takes; a candidate that fails is passed over. When none opens, the
// text is shared (copied) and the answer is false.
QCoro::Task<bool> launchWithFallback(std::vector<QUrl> candidates, QString text,
                                     std::function<void(const QString&)> share);

}  // namespace korvella::utils
