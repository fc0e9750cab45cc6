// The entry arguments: the command line without the program path, as text.
#pragma once

#include <QtCore/QStringList>

namespace korvella::host {

// Each argument is decoded as strict UTF-8; one that is not valid UTF-8 becomes "" in its place.
QStringList commandLineArguments(int argc, const char* const* argv);

}  // namespace korvella::host
