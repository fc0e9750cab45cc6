// The one save routine of the community settings forms: newly picked pictures are uploaded first, the
// notification level goes to the user's own preferences, and the rest is one community update.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantMap>

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "business_layer/src/utils/small_utils.h"
#include "provider/src/provider.h"

namespace korvella::power_form {
class PowerFormState;
}

namespace korvella::app::post {

// The address of the picture under `key`: a picked file is uploaded into `folder` first, an address is taken
// as it is; nothing for no picture or a value of another kind.
QCoro::Task<std::optional<QString>> uploadPic(QVariantMap changes, QString key, bl::UploadPath folder);

// Steps after validation, over the changed fields only. Failures propagate and nothing more is sent.
QCoro::Task<> saveCommunityChanges(provider::Container& container, std::string communityId, QVariantMap changes);

// Validates the form, saves its changed fields, then shows "Successfully saved" and closes the page while
// `context` lives. An invalid form stops at once and shows its errors.
QCoro::Task<> saveCommunitySettings(provider::Container& container, std::string communityId,
                                    power_form::PowerFormState& form, QPointer<QObject> context);

}  // namespace korvella::app::post
