// What the confirmation and logged-out dialogs show, decided apart from
// their QML.
#pragma once

#include <cstdint>
#include <optional>

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "business_layer/src/global_events/global_event_records.h"

namespace korvella::routes {

// A subtitle split into runs; a run between double asterisks is emphasised
// (shown without the asterisks in the primary colour).
struct TextRun {
  QString text;
  bool emphasised = false;
  bool operator==(const TextRun&) const = default;
};
QList<TextRun> emphasisRuns(const QString& subtitle);

enum class DialogButtons { oneOk, twoH, twoV };

struct LogoutAlertContent {
  std::optional<QString> title;
  QString message;
  DialogButtons buttons = DialogButtons::oneOk;
  QStringList buttonLabels;  // confirming button first
};

// bannedUntilMs: the ban's end in ms since the epoch; -1000 is permanent, and
// so is no end at all.
LogoutAlertContent logoutAlertContent(GlobalEventUnauthorizedReason reason, std::optional<std::int64_t> bannedUntilMs,
                                      bool mobileBrowser, const QString& localeName);

// The ban end in the locale: date skeleton "yMMMMd", a blank, time skeleton "Hms".
QString formatBanEnd(std::int64_t msSinceEpoch, const QString& localeName);

}  // namespace korvella::routes
