// Makes "korvella:" links open this client: a desktop entry for the running executable, named the default
// handler of the scheme for the user. Rewritten at every start so it follows a moved or updated program.
#pragma once

#include <QtCore/QString>

namespace korvella::app::utils {

// The Exec value that starts `executable` with the link as its one argument: the path quoted by the
// desktop-entry rules, then %u. No shell ever sees the link.
QString desktopEntryExec(const QString& executable);

// Writes $XDG_DATA_HOME/applications/korvella.desktop and the scheme's line of [Default Applications] in
// $XDG_CONFIG_HOME/mimeapps.list (other lines kept). Throws std::runtime_error with the reason.
void registerSchemeHandler(const QString& executable);

// registerSchemeHandler for the running executable; a failure is logged once and start-up goes on.
void registerKorvellaProtocol();

}  // namespace korvella::app::utils
