// The one way the preference stores send a change of the user's settings.
#pragma once

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/record_support.h"

namespace korvella::bl {

// PATCHes the settings document with `body`; a refused envelope raises
// HttpBusinessError, a transport failure its own error.
QCoro::Task<> sendUserPref(Json body);

}  // namespace korvella::bl
