// Changing a community's icon: pick and crop a square picture, upload it, save the community's "icon".
#pragma once

#include <QtCore/QString>

#include <functional>
#include <string>

#include <qcoro/qcorotask.h>

#include "provider/src/provider.h"

namespace korvella::app::channel_settings {

struct CommunitySettingsUtils {
  // Ends quietly when nothing is picked; a failed upload or save ends with its error and no success toast.
  static QCoro::Task<> pickAvatar(provider::Container& c, std::string communityId);
  // The success toast; unset, the design's toast layer.
  static inline std::function<void(const QString&)> successToast;
};

}  // namespace korvella::app::channel_settings
