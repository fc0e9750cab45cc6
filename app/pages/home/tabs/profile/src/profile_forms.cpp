/*
 * Backs two editing forms that load their start state from provider records of the signed-in user,
 * collect edits beside it and save the difference. Both keep an initial and a current value;
 * whether there is anything to save is worked out from the two on demand rather than stored.
 * Setters and pickers change the current value and emit changed, on which QML bindings read again.
 * A save raises its flag, then runs a coroutine that can outlive the form and so checks a QPointer
 * before touching members again.
 */
#include "app/pages/home/tabs/profile/src/profile_forms.h"

#include <QtCore/QPointer>

#include "app/pages/home/tabs/profile/src/community_nickname.h"
#include "app/utils/sign_in_ports.h"
#include "router/src/router.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

namespace korvella::home::profile {

namespace {
constexpr bool kNftAvatar = true;  // the page of the mobile layout edits the NFT avatar too

// Gives nothing without a root container or a signed-in id, and also while the record itself has
// not arrived.
std::optional<models::UserStruct> signedInUser() {
  auto* c = provider::Container::root();
  const std::string me = bl::loggedInUserId();
  if (!c || me.empty()) return std::nullopt;
  return c->read(bl::userProvider(me));
}
}  // namespace

Uploader& EditProfileForm::uploader() {
  static Uploader u = defaultUploader();
  return u;
}

EditProfileForm::EditProfileForm(QObject* parent) : QObject(parent) {
  connect(this, &EditProfileForm::changed, this, [this] { emit dataChanged(dirty()); });
  auto* c = provider::Container::root();
  const std::string me = bl::loggedInUserId();
  if (!c || me.empty()) return;
  // The record may still be on its way; the form starts from it once it is there.
  watch_ = c->listen(
      bl::userProvider(me), [this](const auto*, const bl::UserState& user) { takeUser(user); }, true);
}

void EditProfileForm::takeUser(const std::optional<models::UserStruct>& user) {
  // Only the first record is taken. Later ones, such as the one this form stores after its own
  // save, would overwrite what the user has typed.
  if (user_ || !user) return;
  user_ = user;
  // One build feeds both copies, so they share the same image pointers. Images compare by
  // identity, and two separate builds could make an untouched form look dirty.
  initial_ = current_ = buildProfileInitialValues(*user_, kNftAvatar);
  emit changed();
}

void EditProfileForm::setNickname(const QString& v) {
  if (v == current_.nickname) return;
  current_.nickname = v;
  emit changed();
}

void EditProfileForm::setIntroduction(const QString& v) {
  if (v == current_.introduction) return;
  current_.introduction = v;
  emit changed();
}

QString EditProfileForm::username() const { return user_ ? QString::fromStdString(user_->username) : QString(); }
QString EditProfileForm::shownName() const { return current_.nickname.isEmpty() ? username() : current_.nickname; }
QString EditProfileForm::avatar() const {
  return current_.avatar && current_.avatar->kind != FormResource::none ? current_.avatar->value : QString();
}
QString EditProfileForm::bannerImage() const {
  return current_.bannerImage && current_.bannerImage->kind != FormResource::none ? current_.bannerImage->value
                                                                                  : QString();
}
QColor EditProfileForm::bannerColor() const {
  return current_.bannerColor ? QColor::fromRgba(current_.bannerColor->argb) : QColor();
}

void EditProfileForm::chooseAvatar(const QString& file) {
  current_.avatar = localResource(file);
  syncBannerFields(ProfileField::avatar, current_);
  emit changed();
}

void EditProfileForm::chooseBannerImage(const QString& file) {
  current_.bannerImage = localResource(file);
  syncBannerFields(ProfileField::bannerImage, current_);
  emit changed();
}

void EditProfileForm::chooseBannerColor(const QColor& color) {
  // rgba() keeps the picked alpha here for display; it is dropped only when the request body is
  // built.
  current_.bannerColor = Color{uint32_t(color.rgba())};
  syncBannerFields(ProfileField::bannerColor, current_);
  emit changed();
}

void EditProfileForm::save() {
  if (saving_ || !user_ || !dirty()) return;
  // Set before the coroutine starts, since that runs inside this call up to its first suspension.
  saving_ = true;
  emit savingChanged();
  runSave();
}

QCoro::Task<> EditProfileForm::runSave() {
  const QPointer<EditProfileForm> self(this);
  std::optional<QString> failure;
  try {
    // The base is the newest stored record, with the form's own first record as the fallback, so
    // fields changed elsewhere since loading are kept.
    const models::UserStruct current = signedInUser().value_or(*user_);
    ProfilePatch patch = patchValues(initial_, current_);
    models::UserStruct updated =
        co_await saveProfilePatch(std::move(patch), current, kNftAvatar, uploader(), api::AccountApi(dal::dio()));
    // The form may be destroyed during the await; from here on members are reached only while self
    // still holds.
    if (!self) co_return;
    if (auto* c = provider::Container::root()) c->notifier(bl::userProvider(bl::loggedInUserId())).insertUser(updated);
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
    log::info(std::string("Profile save failed: ") + e.what());
  }
  if (!self) co_return;
  // Cleared before the outcome is signalled, so a handler of saved or saveFailed already finds the
  // form idle.
  saving_ = false;
  emit savingChanged();
  if (failure) {
    emit saveFailed(*failure);
  } else {
    // What was sent is the new start: a page that stays open has nothing left to save.
    initial_ = current_;
    emit changed();
    emit saved();
  }
}

void EditProfileForm::reset() {
  current_ = initial_;
  emit changed();
}

CommunityNicknameForm::CommunityNicknameForm(QObject* parent) : QObject(parent) {
  auto* c = provider::Container::root();
  const std::string me = bl::loggedInUserId();
  if (!c || me.empty()) return;
  // Unlike the profile form, this one reads the record again at each notification; only the hint
  // and the user name depend on it, so typed text stays.
  watch_ = c->listen(
      bl::userProvider(me), [this](const auto*, const bl::UserState&) { readUser(); }, true);
}

void CommunityNicknameForm::readUser() {
  if (const auto user = signedInUser()) {
    username_ = QString::fromStdString(user->username);
    hint_ = user->nickname.empty() ? username_ : QString::fromStdString(user->nickname);
    emit changed();
  }
}

QString CommunityNicknameForm::userId() const { return QString::fromStdString(bl::loggedInUserId()); }

QString CommunityNicknameForm::routeCommunityId() {
  auto* router = utils::rootRouter();
  return router ? communityIdOfLocation(router->currentLocation()) : QString();
}

void CommunityNicknameForm::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  // Cleared first so that a community without a stored nickname does not inherit the one of the
  // community before it.
  initial_.clear();
  if (auto* c = provider::Container::root(); c && !bl::loggedInUserId().empty()) {
    const auto member =
        c->read(bl::communityUserProvider(bl::CommunityUserKey{bl::loggedInUserId(), id.toStdString()}));
    if (member && member->nickname) initial_ = QString::fromStdString(*member->nickname);
  }
  nickname_ = initial_;
  emit changed();
}

void CommunityNicknameForm::setNickname(const QString& v) {
  if (v == nickname_) return;
  nickname_ = v;
  emit changed();
}

void CommunityNicknameForm::save() {
  if (saving_ || !dirty()) return;
  saving_ = true;
  emit savingChanged();
  runSave();
}

QCoro::Task<> CommunityNicknameForm::runSave() {
  const QPointer<CommunityNicknameForm> self(this);
  // Stays false after an exception and also without a container, so both end in saveFailed.
  bool ok = false;
  try {
    if (auto* c = provider::Container::root()) {
      co_await saveCommunityNickname(*c, communityId_.toStdString(), nickname_);
      ok = true;
    }
  } catch (const std::exception& e) {
    log::info(std::string("Community nickname save failed: ") + e.what());
  }
  if (!self) co_return;
  saving_ = false;
  emit savingChanged();
  if (ok) {
    emit saved();
  } else {
    emit saveFailed();
  }
}

}  // namespace korvella::home::profile
