// The landing card of an invitation code already read, as its route (a dialog over the current page on the desktop).
#pragma once

#include <QtCore/QString>

#include "data_access_layer/src/api/invite_api.h"

namespace korvella::opening {

void showInvitationDialog(const QString& code, const api::CodeInfoResult& info);

}  // namespace korvella::opening
