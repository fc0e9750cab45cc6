// Editing the signed-in user's own profile: the form's fields and what differs from their start, the banner
// image and colour kept exclusive, and the save: banner upload, then avatar upload, then one profile patch
// with the changed keys only.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::home::profile {

// What an image field holds. Values compare by identity: a field still holding its start value is unchanged.
struct FormResource {
  enum Kind { local, network, none } kind = none;
  QString value;  // the picked file, or the address
};
using FormResourceValue = std::shared_ptr<const FormResource>;
FormResourceValue localResource(QString file);
FormResourceValue networkResource(QString address);
FormResourceValue noneResource();

// Uploads a picked file into the folder of `path`; gives its public address.
using Uploader = std::function<QCoro::Task<QString>(QString file, bl::UploadPath path)>;
Uploader defaultUploader();

struct ProfileFields {
  FormResourceValue avatar;       // null: no "avatar" key
  FormResourceValue bannerImage;  // null: no "banner_image" key
  std::optional<Color> bannerColor;
  QString nickname;
  QString introduction;
  std::optional<QString> avatarNft;  // with the NFT-avatar option only
};

// The start values from the user's record.
ProfileFields buildProfileInitialValues(const models::UserStruct& user, bool nftAvatar);

enum class ProfileField { avatar, bannerImage, bannerColor, nickname, introduction, avatarNft };
// After `changed` was set: a banner image clears the colour; a colour puts an empty image in its place.
void syncBannerFields(ProfileField changed, ProfileFields& fields);

// The changed keys only.
struct ProfilePatch {
  FormResourceValue avatar, bannerImage;
  bool bannerColorChanged = false;
  std::optional<Color> bannerColor;
  std::optional<QString> nickname, introduction, avatarNft;
  bool empty() const;
};
ProfilePatch patchValues(const ProfileFields& initial, const ProfileFields& current);

// The body sent for a patch whose images are already addresses; names and introduction trimmed, the colour
// without its alpha.
api::ModifyUserBody profileBody(const ProfilePatch& patch, const std::optional<QString>& bannerAddress,
                                const std::optional<QString>& avatarAddress);
// The local copy after a save: sent values taken, a cleared colour keeps the old one.
models::UserStruct buildUpdatedProfileUser(const models::UserStruct& user, const api::ModifyUserBody& sent,
                                           bool nftAvatar);

// Uploads (banner first), then the patch; gives the updated record. A failure throws before anything is sent
// when an upload fails; the caller's fields are untouched either way.
QCoro::Task<models::UserStruct> saveProfilePatch(ProfilePatch patch, models::UserStruct current, bool nftAvatar,
                                                 Uploader upload, api::AccountApi accountApi);

}  // namespace korvella::home::profile
