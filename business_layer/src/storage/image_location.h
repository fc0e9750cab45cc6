// Camera location data leaves a picture before it is uploaded: the GPS block of the EXIF data of a JPEG, PNG or
// WebP is unlinked and its bytes zeroed in place, so the picture itself is not re-encoded and every other tag
// stays.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace korvella::bl {

// The picture without its GPS block; anything else, or a picture without one, comes back unchanged.
QByteArray withoutLocation(QByteArray picture);

// `path` when it holds no location; otherwise a copy without it in the temporary folder (the user's file is
// never changed). Empty when the copy cannot be written: the caller must not upload the original then.
QString uploadCopyWithoutLocation(const QString& path);

}  // namespace korvella::bl
