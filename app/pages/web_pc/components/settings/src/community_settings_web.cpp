#include "community_settings_web.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include "app/components/format/src/format_widgets.h"
#include "app/link_handler/link_handlers.h"
#include "app/pages/community/overview/overview_rules.h"
#include "app/utils/permissions/image_cropping.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/http/http_result.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"

namespace korvella::webpc::settings {

namespace {

namespace overview = app::community_overview;

const QString kIcon = QStringLiteral("icon");
const QString kBanner = QStringLiteral("banner_image");
const QString kNotification = QStringLiteral("community_notification");

Json jsonOf(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return nullptr;
  switch (v.typeId()) {
    case QMetaType::Bool:
      return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
      return v.toLongLong();
    default:
      return v.toString().toStdString();
  }
}

}  // namespace

OverviewSave splitOverviewSave(const QVariantMap& patch, bool canManage, const QString& pickedIcon,
                               const QString& pickedBanner) {
  OverviewSave out;
  for (auto it = patch.cbegin(); it != patch.cend(); ++it) {
    const QString& key = it.key();
    const QVariant& value = it.value();
    if (key == kNotification) {
      out.prefs[key.toStdString()] = value.toInt();
      continue;
    }
    if (!canManage) continue;
    if (key == kIcon || key == kBanner) {
      const QString text = value.isNull() ? QString() : value.toString();
      const QString& picked = key == kIcon ? pickedIcon : pickedBanner;
      if (!picked.isEmpty() && text == picked) {
        (key == kIcon ? out.uploadIcon : out.uploadBanner) = true;
        out.community[key.toStdString()] = nullptr;  // the address once uploaded
      } else if (text.isEmpty()) {
        // A deleted icon is sent as null; a banner is only ever replaced.
        if (key == kIcon) out.community[key.toStdString()] = nullptr;
      } else {
        out.community[key.toStdString()] = text.toStdString();
      }
      continue;
    }
    out.community[key.toStdString()] = jsonOf(value);
  }
  return out;
}

CommunitySettingsWebForm::CommunitySettingsWebForm(QObject* parent) : QObject(parent) {}

CommunitySettingsWebForm::~CommunitySettingsWebForm() { *alive_ = false; }

void CommunitySettingsWebForm::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  welcomeChoices_.clear();
  community_ = {};
  prefs_ = {};
  if (provider::Container* c = provider::Container::root(); c && !id.isEmpty()) {
    // Taken once: channels made later show when the page opens again.
    for (const auto& [channelId, channel] : c->read(bl::channelsProvider)) {
      if (!channel || channel->communityId != id.toStdString() || channel->type != models::ChannelType::text) continue;
      welcomeChoices_ << QVariantMap{{QStringLiteral("label"), QStringLiteral("# ") + QString::fromStdString(channel->name)},
                                     {QStringLiteral("value"), QString::fromStdString(channelId)}};
    }
    community_ = c->listen(bl::communityProvider(bl::CommunityKey{id.toStdString()}),
                           [this](const auto*, const auto&) { rebuild(); });
    prefs_ = c->listen(bl::userCommunityPrefsProvider(id.toStdString()), [this](const auto*, const auto&) { rebuild(); });
  }
  emit communityIdChanged();
  rebuild();
}

void CommunitySettingsWebForm::rebuild() {
  found_ = canManage_ = verified_ = false;
  name_.clear();
  pendingName_.clear();
  initial_.clear();
  provider::Container* c = provider::Container::root();
  if (c && !communityId_.isEmpty()) {
    const std::string id = communityId_.toStdString();
    if (const auto& record = c->read(bl::communityProvider(bl::CommunityKey{id}))) {
      found_ = true;
      verified_ = bl::community_ext::officialVerified(*record);
      canManage_ = bl::PermissionX::hasPermission(bl::Permission::manageCommunity,
                                                  bl::PermissionCalculator::computeCommunityPermission(id));
      name_ = QString::fromStdString(record->name);
      pendingName_ = QString::fromStdString(record->newCommunityName.value_or(""));
      const QString banner = QString::fromStdString(record->bannerImage.value_or(""));
      const QString icon = QString::fromStdString(record->icon);
      initial_ = {{kIcon, icon.isEmpty() ? QVariant() : QVariant(icon)},
                  {kBanner, banner.isEmpty() ? QVariant() : QVariant(banner)},
                  {QStringLiteral("flags"), double(record->flags.value_or(0))},
                  {QStringLiteral("name"), name_},
                  {QStringLiteral("description"), QString::fromStdString(record->description)},
                  // An empty channel shows the drop-down's placeholder, not its first entry.
                  {QStringLiteral("welcome_channel"), QString::fromStdString(record->welcomeChannel.value_or(""))},
                  {QStringLiteral("send_random_welcome_msg"), record->sendRandomWelcomeMsg}};
    }
    initial_[kNotification] =
        models::notificationSettingTypeValue(c->read(bl::userCommunityPrefsProvider(id)).communityNotification);
  }
  emit changed();
}

QString CommunitySettingsWebForm::nameError(const QString& name) const {
  if (name.isEmpty()) return l10n::tr().coNameHint();
  return overview::nameError(name);
}

bool CommunitySettingsWebForm::needsReview(const QVariantMap& patch) const {
  return overview::needsNameReview(verified_, patch, found_ ? std::optional(name_.toStdString()) : std::nullopt);
}

double CommunitySettingsWebForm::bannerFlags(double flags, bool custom) const {
  return double(overview::bannerFlags(int64_t(flags), custom));
}

bool CommunitySettingsWebForm::customBanner(double flags) const { return overview::customBanner(int64_t(flags)); }

void CommunitySettingsWebForm::setBusy(bool on) {
  if (busy_ == on) return;
  busy_ = on;
  emit busyChanged();
}

void CommunitySettingsWebForm::pickPicture(const QString& field) {
  const bool banner = field == kBanner;
  korvella::runDetached([](QPointer<CommunitySettingsWebForm> self, bool banner) -> QCoro::Task<> {
    const auto ratio = banner ? app::permissions::kCropAspectRatioPresetBanner : app::permissions::CropAspectRatio{1, 1};
    auto file = co_await app::permissions::pickAndCropFile(ratio);
    if (!file || !self) co_return;
    (banner ? self->pickedBanner_ : self->pickedIcon_) = file->path;
    emit self->pickedChanged();
    emit self->picked(banner ? kBanner : kIcon, file->path);
  }(this, banner));
}

void CommunitySettingsWebForm::clearPicked() {
  if (pickedIcon_.isEmpty() && pickedBanner_.isEmpty()) return;
  pickedIcon_.clear();
  pickedBanner_.clear();
  emit pickedChanged();
}

void CommunitySettingsWebForm::save(const QVariantMap& patch) {
  if (busy_ || !found_) return;
  OverviewSave parts = splitOverviewSave(patch, canManage_, pickedIcon_, pickedBanner_);
  setBusy(true);
  korvella::runDetached([](QPointer<CommunitySettingsWebForm> self, std::string id, OverviewSave parts, QString icon,
                           QString banner) -> QCoro::Task<> {
    auto upload = [](QString path, bl::UploadPath folder) -> QCoro::Task<std::string> {
      bl::PickedFile file;
      file.path = std::move(path);
      const QUrl url = co_await bl::FileUploader::uploadXFile(std::move(file), folder);
      co_return url.toString().toStdString();
    };
    try {
      if (parts.uploadIcon) parts.community["icon"] = co_await upload(icon, bl::UploadPath::icon);
      if (parts.uploadBanner) parts.community["banner_image"] = co_await upload(banner, bl::UploadPath::banner);
      provider::Container* c = provider::Container::root();
      if (!c) co_return;
      if (!parts.prefs.empty()) co_await c->notifier(bl::userCommunityPrefsProvider(id)).userUpdate(parts.prefs);
      if (!parts.community.empty())
        co_await c->notifier(bl::communityProvider(bl::CommunityKey{id})).userUpdateCommunity(parts.community);
      if (auto& toast = bl::successToastFunc()) toast(l10n::tr().coSaved());
      if (!self) co_return;
      self->setBusy(false);
      self->clearPicked();
      emit self->saved();
    } catch (const dal::HttpBusinessError& e) {
      // The service layer has toasted the refusal.
      if (!self) co_return;
      self->setBusy(false);
      emit self->refused(e.code);
    } catch (const std::exception& e) {
      log::warning(std::string("community overview not saved: ") + e.what());
      if (!self) co_return;
      self->setBusy(false);
      emit self->failed();
    }
  }(this, communityId_.toStdString(), std::move(parts), pickedIcon_, pickedBanner_));
}

QString CommunitySettingsWebForm::circleLink(const QString& communityId, const QString& channelId) {
  return links::CircleHomeLinkHandler::getLink(communityId, channelId);
}

void CommunitySettingsWebForm::copyText(const QString& text) { components::CopyText::copy(text); }

}  // namespace korvella::webpc::settings
