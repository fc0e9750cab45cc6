#include "app/utils/channel_settings/community_icon.h"

#include <nlohmann/json.hpp>

#include "app/utils/permissions/image_cropping.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/storage/file_uploader.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::app::channel_settings {

QCoro::Task<> CommunitySettingsUtils::pickAvatar(provider::Container& c, std::string communityId) {
  const permissions::CropAspectRatio square{1, 1};
  auto picked = co_await permissions::pickAndCropFile(square);
  if (!picked) co_return;
  bl::PickedFile file;
  file.path = picked->path;
  file.mimeType = picked->mimeType;
  const QUrl url = co_await bl::FileUploader::uploadXFile(std::move(file), bl::UploadPath::icon);
  nlohmann::ordered_json changes = nlohmann::ordered_json::object();
  changes["icon"] = url.toString().toStdString();
  bl::Community& community = c.notifier(bl::communityProvider(bl::CommunityKey{communityId}));
  co_await community.userUpdateCommunity(std::move(changes));
  const QString text = l10n::tr().modifiedSuccessfully();
  if (successToast)
    successToast(text);
  else
    design::Toast::instance()->success(text);
}

}  // namespace korvella::app::channel_settings
