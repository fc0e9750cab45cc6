// Browser profiles for mini-program windows: one per data folder, kept for the whole run.
#pragma once

#include <QtCore/QString>

class QQuickWebEngineProfile;

namespace korvella::host::mini_program {

// The default profile for an empty folder; otherwise the profile whose storage lives in `folder` (created when
// missing). Null when the folder cannot be made.
QQuickWebEngineProfile* profileForDataFolder(const QString& folder);

}  // namespace korvella::host::mini_program
