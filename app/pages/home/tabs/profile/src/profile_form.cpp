/*
 * Turns the edits of a profile form into one account request and an updated user record. Fields
 * are first filled from the stored user, then reduced to a patch of what differs; saving resolves
 * the patch's pictures to addresses, sends the body and applies that same body to the user. Along
 * this path an absent value means "unchanged", while an empty text or address is a value that gets
 * sent.
 */
#include "app/pages/home/tabs/profile/src/profile_form.h"

#include "app/utils/permissions/image_cropping.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/utils/api_future.h"

namespace korvella::home::profile {

FormResourceValue localResource(QString file) {
  return std::make_shared<const FormResource>(FormResource{FormResource::local, std::move(file)});
}
FormResourceValue networkResource(QString address) {
  return std::make_shared<const FormResource>(FormResource{FormResource::network, std::move(address)});
}
FormResourceValue noneResource() { return std::make_shared<const FormResource>(); }

Uploader defaultUploader() {
  // File and path are taken by value, so they live in the coroutine while the upload is suspended.
  return [](QString file, bl::UploadPath path) -> QCoro::Task<QString> {
    const QUrl address = co_await bl::FileUploader::uploadFile(std::move(file), path);
    co_return address.toString();
  };
}

ProfileFields buildProfileInitialValues(const models::UserStruct& user, bool nftAvatar) {
  ProfileFields f;
  // A user without a picture leaves the field null rather than holding an empty address.
  if (!user.avatar.empty()) f.avatar = networkResource(QString::fromStdString(user.avatar));
  if (user.bannerImage && !user.bannerImage->empty())
    f.bannerImage = networkResource(QString::fromStdString(*user.bannerImage));
  f.bannerColor = user.bannerColor;
  f.nickname = QString::fromStdString(user.nickname);
  f.introduction = QString::fromStdString(user.introduction.value_or(""));
  // Without nftAvatar the field keeps its default, so the NFT value of the user does not enter the
  // form.
  if (nftAvatar) f.avatarNft = QString::fromStdString(user.avatarNft.value_or(""));
  return f;
}

void syncBannerFields(ProfileField changed, ProfileFields& fields) {
  // Picture and colour exclude each other, and the latest choice wins. Removing a picture must not
  // count as choosing one: the none resource set by the other branch would otherwise wipe the
  // colour just picked if it were synced in turn.
  if (changed == ProfileField::bannerImage && fields.bannerImage && fields.bannerImage->kind != FormResource::none)
    fields.bannerColor.reset();
  else if (changed == ProfileField::bannerColor && fields.bannerColor)
    fields.bannerImage = noneResource();
}

bool ProfilePatch::empty() const {
  // The colour is judged by its flag, since a cleared colour leaves bannerColor empty and would
  // look like no change.
  return !avatar && !bannerImage && !bannerColorChanged && !nickname && !introduction && !avatarNft;
}

ProfilePatch patchValues(const ProfileFields& initial, const ProfileFields& current) {
  ProfilePatch p;
  // A null picture in the patch means "unchanged", so a removed one is turned into a none
  // resource. Pictures compare as shared pointers, by identity: a new resource with the same
  // address counts as a change.
  if (current.avatar != initial.avatar) p.avatar = current.avatar ? current.avatar : noneResource();
  if (current.bannerImage != initial.bannerImage)
    p.bannerImage = current.bannerImage ? current.bannerImage : noneResource();
  if (current.bannerColor != initial.bannerColor) {
    p.bannerColorChanged = true;
    p.bannerColor = current.bannerColor;
  }
  if (current.nickname != initial.nickname) p.nickname = current.nickname;
  if (current.introduction != initial.introduction) p.introduction = current.introduction;
  if (current.avatarNft != initial.avatarNft) p.avatarNft = current.avatarNft;
  return p;
}

api::ModifyUserBody profileBody(const ProfilePatch& patch, const std::optional<QString>& bannerAddress,
                                const std::optional<QString>& avatarAddress) {
  api::ModifyUserBody body;
  // Trimming happens here, not in patchValues, so " Ann " is sent as "Ann" and a nickname of
  // blanks alone as an empty string.
  if (patch.nickname) body.nickname = patch.nickname->trimmed().toStdString();
  if (patch.introduction) body.introduction = patch.introduction->trimmed().toStdString();
  if (bannerAddress) body.bannerImage = bannerAddress->toStdString();
  if (avatarAddress) body.avatar = avatarAddress->toStdString();
  // A cleared colour is left out; the service keeps its own.
  if (patch.bannerColor) body.bannerColor = Color{patch.bannerColor->argb & 0xFFFFFFu};
  if (patch.avatarNft) body.avatarNft = patch.avatarNft->toStdString();
  return body;
}

models::UserStruct buildUpdatedProfileUser(const models::UserStruct& user, const api::ModifyUserBody& sent,
                                           bool nftAvatar) {
  // Works from the sent body rather than the patch, so the record receives trimmed texts and
  // uploaded addresses, not local file paths. Whatever was not sent keeps the given user's value.
  models::UserStruct u = user;
  if (sent.nickname) u.nickname = *sent.nickname;
  if (sent.avatar) u.avatar = *sent.avatar;
  if (sent.introduction) u.introduction = *sent.introduction;
  if (sent.bannerImage) u.bannerImage = *sent.bannerImage;
  // Puts back the alpha that profileBody cut off: 0xFF112233 is sent as 0x112233 and stored as
  // 0xFF112233 again. Without it the colour would be fully transparent.
  if (sent.bannerColor) u.bannerColor = Color{0xFF000000u | sent.bannerColor->argb};
  if (nftAvatar && sent.avatarNft) u.avatarNft = *sent.avatarNft;
  return u;
}

namespace {

QCoro::Task<std::optional<QString>> addressOf(FormResourceValue value, bl::UploadPath path, const Uploader& upload) {
  // No value leaves the picture out of the request, whereas the none kind below yields an empty
  // address that is sent. A network picture passes through without an upload.
  if (!value) co_return std::nullopt;
  switch (value->kind) {
    case FormResource::none:
      co_return QString();
    case FormResource::network:
      co_return value->value;
    case FormResource::local:
      co_return co_await upload(value->value, path);
  }
  co_return QString();
}

}  // namespace

QCoro::Task<models::UserStruct> saveProfilePatch(ProfilePatch patch, models::UserStruct current, bool nftAvatar,
                                                 Uploader upload, api::AccountApi accountApi) {
  // One after the other: the banner, then the avatar, then the request.
  const std::optional<QString> banner = co_await addressOf(patch.bannerImage, bl::UploadPath::banner, upload);
  // The uploader is passed by reference, which holds because it lives in this coroutine while the
  // call is awaited. An exception from either upload ends the save before the request and before
  // any crop is removed.
  const std::optional<QString> avatar = co_await addressOf(patch.avatar, bl::UploadPath::avatar, upload);
  api::ModifyUserBody body = profileBody(patch, banner, avatar);
  // The body is passed without a move because it is read again below to build the returned user.
  co_await bl::toastErrorStatus(accountApi.modifyUserInfo(body));
  // The crops are sent and saved: nothing needs them any more. A failed save keeps them for the next try.
  for (const FormResourceValue& picture : {patch.bannerImage, patch.avatar})
    if (picture && picture->kind == FormResource::local) app::permissions::removeCroppedFile(picture->value);
  co_return buildUpdatedProfileUser(current, body, nftAvatar);
}

}  // namespace korvella::home::profile
