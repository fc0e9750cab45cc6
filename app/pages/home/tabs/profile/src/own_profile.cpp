/*
 * Feeds the own-profile header from a live user record and carries the avatar form from its
 * route's values to a saved user. The header model replaces its subscription whenever the user id
 * changes, and a delivered record refreshes the texts and the banner. In the avatar form, a picked
 * flag and the difference between the starting and current NFT value decide what save() puts into
 * a ProfilePatch. saveProfilePatch sends that patch, and the user it returns is put into the users
 * store.
 */
#include "app/pages/home/tabs/profile/src/own_profile.h"

#include <QtCore/QPointer>

#include <algorithm>

#include "app/components/design/src/form_resource.h"
#include "app/pages/home/tabs/profile/src/profile_form.h"
#include "app/pages/home/tabs/profile/src/profile_forms.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/opening/opening_dialogs.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "router/src/router.h"

namespace korvella::home::profile {

QVariantMap mineBannerFill(const std::optional<std::string>& bannerImage, const std::optional<Color>& bannerColor,
                           bool bot) {
  if (bannerImage && !bannerImage->empty()) return {{"image", QString::fromStdString(*bannerImage)}};
  // Padding to eight digits keeps the alpha pair in place: 0x0A112233 gives "#0a112233", where
  // seven digits would not be a valid colour.
  if (bannerColor) return {{"color", QStringLiteral("#%1").arg(bannerColor->argb, 8, 16, QLatin1Char('0'))}};
  return {{"token", bot ? QStringLiteral("blueQuaternary") : QStringLiteral("primary03")}};
}

bool showsEditButton(const std::string& userId, const std::string& signedInUserId) {
  // Signed out, both ids can be empty and would compare equal; the first test keeps such a header
  // from counting as owned.
  return !userId.empty() && userId == signedInUserId;
}

// A space of 300 x 900 gives 300, 600 x 700 gives 480, and 90 x 400 gives 120, which is wider than
// the space itself.
double avatarPreviewSide(double width, double height) { return std::clamp(std::min(width, height), 120.0, 480.0); }

QString nftAvatarImage(const QString& value) { return value.section(QLatin1Char(','), 0, 0); }

// ---- the header ----

MineHeaderModel::MineHeaderModel(QObject* parent) : QObject(parent) {}

void MineHeaderModel::setUserId(const QString& id) {
  if (id == userId_) return;
  userId_ = id;
  // The old record goes before the new subscription is made, so the header shows empty texts
  // rather than the former user's until a record arrives. An empty id stays in that state.
  user_.reset();
  sub_ = {};
  if (auto* c = provider::Container::root(); c && !id.isEmpty())
    sub_ = c->listen(
        bl::userProvider(id.toStdString()),
        [this](const auto*, const bl::UserState& user) {
          user_ = user;
          emit changed();
        },
        true);
  emit changed();
}

QString MineHeaderModel::nickname() const { return user_ ? QString::fromStdString(user_->nickname) : QString(); }
QString MineHeaderModel::username() const { return user_ ? QString::fromStdString(user_->username) : QString(); }

QVariantMap MineHeaderModel::banner() const {
  // Without a record the banner gets the same fill as a non-bot user with neither picture nor
  // colour.
  if (!user_) return mineBannerFill(std::nullopt, std::nullopt, false);
  return mineBannerFill(user_->bannerImage, user_->bannerColor, user_->bot);
}

bool MineHeaderModel::owner() const { return showsEditButton(userId_.toStdString(), bl::loggedInUserId()); }

void MineHeaderModel::openEdit() const {
  if (auto* r = utils::rootRouter()) r->pushLocation(routes::EditProfilePageRoute{}.location());
}

void MineHeaderModel::openQrDownload() const { opening::showQrDownloadDialog(); }

// ---- the avatar page ----

ModifyAvatarForm::ModifyAvatarForm(QObject* parent) : QObject(parent) {
  // Ties dataChanged to changed, so the methods below emit changed alone and the back button still
  // learns the current dirty().
  connect(this, &ModifyAvatarForm::changed, this, [this] { emit dataChanged(dirty()); });
  readRoute();
}

// save() holds its own copy of this shared flag, so it can still read it when it resumes after the
// form is gone.
ModifyAvatarForm::~ModifyAvatarForm() { *alive_ = false; }

QString ModifyAvatarForm::preview() const { return previewIsNft() ? nftAvatarImage(nft_) : avatar_; }

void ModifyAvatarForm::readRoute() {
  auto* router = utils::rootRouter();
  if (!router || router->configuration().empty()) return;
  // The pointer form of any_cast gives null for another route type instead of throwing; the form
  // then keeps its empty values.
  const auto* route = std::any_cast<routes::ModifyAvatarRoute>(&router->configuration().back().match.route);
  if (route) start(route->avatar, route->nftAvatar.value_or(QString()));
}

void ModifyAvatarForm::start(const QString& avatar, const QString& nftAvatar) {
  // Starting and current values are set together and the picked flag is dropped, so dirty() is
  // false right after a start.
  initialAvatar_ = avatar_ = avatar;
  initialNft_ = nft_ = nftAvatar;
  picked_ = false;
  emit changed();
}

void ModifyAvatarForm::pickAvatar() {
  // The picker may answer after the page has closed; the QPointer is null by then and the result
  // is dropped.
  QPointer<ModifyAvatarForm> self(this);
  components::ImagePickerExtension::pickAndCropFile(1.0, [self](std::optional<QString> file) {
    if (self && file && !file->isEmpty()) self->choosePicked(*file);
  });
}

void ModifyAvatarForm::choosePicked(const QString& file) {
  avatar_ = file;
  // The flag alone makes the form dirty, without comparing paths. The preview still shows the NFT
  // picture while nft_ holds one.
  picked_ = true;
  emit changed();
}

void ModifyAvatarForm::clearNft() {
  if (nft_.isEmpty()) return;
  nft_.clear();
  emit changed();
}

void ModifyAvatarForm::save() {
  if (saving_ || !dirty()) return;
  saving_ = true;
  emit savingChanged();
  ProfilePatch patch;
  // An avatar that was not picked stays null in the patch and is neither uploaded nor sent. A
  // cleared NFT is different: it goes in as a present but empty string.
  if (picked_) patch.avatar = localResource(avatar_);
  if (nft_ != initialNft_) patch.avatarNft = nft_;
  // The lambda captures nothing on purpose: it is a temporary that dies with this statement, while
  // its parameters are copied into the coroutine and survive each suspension.
  [](ModifyAvatarForm* self, std::shared_ptr<bool> alive, ProfilePatch patch) -> QCoro::Task<> {
    bool ok = false;
    try {
      auto* c = provider::Container::root();
      const std::string me = bl::loggedInUserId();
      // Read before the request as the base for the updated user. With no record, a default user
      // stands in and the result is not stored.
      const std::optional<models::UserStruct> current = c && !me.empty() ? c->read(bl::userProvider(me)) : std::nullopt;
      QCoro::Task<models::UserStruct> saving = saveProfilePatch(std::move(patch), current.value_or(models::UserStruct{}),
                                                               true, EditProfileForm::uploader(),
                                                               api::AccountApi(dal::dio()));
      const models::UserStruct updated = co_await std::move(saving);
      // The record is stored only when there is one to update.
      if (current && c) c->notifier(bl::userProvider(me)).insertUser(updated);
      ok = true;
    } catch (const std::exception& e) {
      // The service's message was toasted; the page keeps the choices.
      log::info(std::string("Avatar save failed: ") + e.what());
    }
    // The store is already updated here even if the form is gone; from this point on self is used,
    // so the flag must be checked first.
    if (!*alive) co_return;
    self->saving_ = false;
    emit self->savingChanged();
    if (ok) emit self->saved();
  }(this, alive_, std::move(patch));
}

}  // namespace korvella::home::profile
