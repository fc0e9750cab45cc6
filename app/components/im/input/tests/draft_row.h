// The composer tests' look at a stored draft, read from the database the way it holds it.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include "data_access_layer/src/database/app_database.h"
#include "tools/testing/await.h"

namespace korvella::testing {

// {content, extra} of the draft under `key`, or empty.
inline QVariantMap draftRow(const QString& key) {
  db::SqlStatement s{"SELECT \"content\", \"extra\" FROM \"drafts\" WHERE \"key\" = ?", {key.toStdString()}};
  const auto rows = await(db::currentDatabase().sql().query(std::move(s)));
  if (rows.empty()) return {};
  QVariantMap out;
  out[QStringLiteral("content")] = QString::fromStdString(std::get<std::string>(rows[0]["content"]));
  const auto& extra = rows[0]["extra"];
  out[QStringLiteral("extra")] =
      db::isNull(extra) ? QVariant() : QVariant(QString::fromStdString(std::get<std::string>(extra)));
  return out;
}

}  // namespace korvella::testing
