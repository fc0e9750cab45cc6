// Pasted media become files of the app's own media folder, so drafts and sends keep them like picked files and
// the loopback server can serve them; and the tokens a restored page needs re-created object URLs for.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <qcoro/qcorotask.h>

#include "quill_editor/protocol/protocol_types.h"

namespace korvella::quill {

class MediaResourceRegistry;

// The folder, created owner-only when missing: "<app data>/richtext_media".
QString ensureMediaFolder(const QString& folder);

// Writes the bytes under a fresh name in the folder (the pasted name gives at most its ending) and registers the
// file; returns the prefixed token. Throws when the file cannot be written.
QString storePastedMedia(MediaResourceRegistry& registry, const QString& folder, const QByteArray& bytes,
                         const QString& fileName, const QString& mimeType);

// The local tokens of a snapshot's operations ("image", "video", the "poster" attribute) that hold bytes:
// path-backed ones are served by the loopback server and need no object URL.
QStringList byteBackedTokensOf(const Json& content, const MediaResourceRegistry& registry);

}  // namespace korvella::quill
