// Seams whose subsystem is not in this build log once they are reached and do nothing.
#pragma once

#include <string>

#include "extensions/src/logger.h"

namespace korvella::global_events {

inline void notBuilt(const char* what) { log::debug(std::string(what) + ": not available in this build"); }

}  // namespace korvella::global_events
