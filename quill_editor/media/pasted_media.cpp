/*
 * Saves pasted bytes as files in an owner-only folder and finds the local media tokens in a
 * document that need object URLs. Storing runs in a fixed order: ensure the folder, choose a fresh
 * name, write the file whole, and only then register its path, so a failed write leaves no entry
 * behind. The token scan only reads the registry that storing fills.
 */
#include "quill_editor/media/pasted_media.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QUuid>

#include <stdexcept>

#include "quill_editor/media/media_resource_registry.h"

namespace korvella::quill {

QString ensureMediaFolder(const QString& folder) {
  if (!QDir().mkpath(folder)) throw std::runtime_error("Cannot create the media folder " + folder.toStdString());
  // Runs on each call, so it also covers a folder that already existed. The owner needs ExeOwner
  // to enter a directory on Unix.
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return folder;
}

QString storePastedMedia(MediaResourceRegistry& registry, const QString& folder, const QByteArray& bytes,
                         const QString& fileName, const QString& mimeType) {
  ensureMediaFolder(folder);
  static const QRegularExpression ending(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
  // "Photo.JPEG" gives ".jpeg" and "notes" gives no ending.
  const QString suffix = QFileInfo(fileName).suffix();
  const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) +
                       (ending.match(suffix).hasMatch() ? QLatin1Char('.') + suffix.toLower() : QString());
  const QString path = QDir(folder).filePath(name);
  QSaveFile file(path);
  // QSaveFile writes to a temporary file, and commit() puts it at the path; without it the bytes
  // are dropped.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw std::runtime_error("Cannot write pasted media: " + file.errorString().toStdString());
  }
  return registry.registerPath(path, mimeType);
}

QStringList byteBackedTokensOf(const Json& content, const MediaResourceRegistry& registry) {
  QStringList tokens;
  const auto take = [&](const Json& value) {
    if (!value.is_string()) return;
    const QString text = QString::fromStdString(value.get<std::string>());
    // Repeats are dropped, keeping first-seen order.
    if (!text.startsWith(QLatin1String(kLocalMediaPrefix)) || tokens.contains(text)) return;
    const auto entry = registry.lookup(text);
    if (entry && (entry->bytes || entry->draftKey)) tokens << text;
  };
  if (!content.is_array()) return tokens;
  for (const Json& op : content) {
    if (!op.is_object()) continue;
    if (const auto insert = op.find("insert"); insert != op.end() && insert->is_object()) {
      if (insert->contains("image")) take((*insert)["image"]);
      if (insert->contains("video")) take((*insert)["video"]);
    }
    if (const auto attributes = op.find("attributes"); attributes != op.end() && attributes->is_object()) {
      if (attributes->contains("poster")) take((*attributes)["poster"]);
    }
  }
  return tokens;
}

}  // namespace korvella::quill
