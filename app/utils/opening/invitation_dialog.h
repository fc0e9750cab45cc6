// The desktop's landing card of an invitation code, as a dialog over the current page.
#pragma once

#include <QtCore/QString>

#include "data_access_layer/src/api/invite_api.h"

namespace korvella::opening {

void showInvitationDialog(const QString& code, const api::CodeInfoResult& info);

}  // namespace korvella::opening
