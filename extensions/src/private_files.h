// The client's own data, cache and config on disk are for the signed-in local account only: folders it makes are
// 0700 and files in them 0600, and ones an older build left wider are narrowed when opened. Files a user saves on
// purpose (downloads) are not made through these.
#pragma once

#include <QtCore/QString>

namespace korvella::files {

// Creates `folder` and every missing parent as 0700, and narrows `folder` itself to 0700 when it exists and is
// the current account's. False when a folder cannot be made or `folder` is not a folder.
bool makePrivateFolder(const QString& folder);

// Creates `file` empty as 0600 when it is missing and narrows an existing one of the current account to 0600;
// its contents are kept. False when it can be neither.
bool makePrivateFile(const QString& file);

// Narrows an existing file of the current account to 0600; a missing one is left missing.
void narrowFile(const QString& file);

}  // namespace korvella::files
