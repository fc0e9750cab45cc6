#include "app/utils/post/community_settings_utils.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <qcoro/qcorosignal.h>

#include "app/components/design/src/form_resource.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "business_layer/src/storage/file_uploader.h"
#include "kvl_design/src/components/toast/toast.h"
#include "power_form/src/form/power_form_state.h"

namespace korvella::app::post {

namespace {

const QString kIcon = QStringLiteral("icon");
const QString kBanner = QStringLiteral("banner_image");
const QString kNotification = QStringLiteral("community_notification");

bool isPicture(const QVariant& v) { return v.canConvert<components::FormResourceValue>() &&
                                           v.metaType() == QMetaType::fromType<components::FormResourceValue>(); }

// The plain fields in their JSON forms; picture values are filled in from the uploads.
Json plainFields(const QVariantMap& changes) {
  QVariantMap plain;
  for (auto it = changes.cbegin(); it != changes.cend(); ++it)
    if (!isPicture(it.value())) plain.insert(it.key(), it.value());
  const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(plain)).toJson(QJsonDocument::Compact);
  Json out = Json::parse(text.toStdString(), nullptr, false);
  return out.is_object() ? out : Json::object();
}

// JSON is built outside the coroutines: braced initializers of literals misbehave in their frames here.
Json buildPatch(const QVariantMap& changes, const std::optional<QString>& banner, const std::optional<QString>& icon) {
  Json patch = plainFields(changes);
  if (banner) patch["banner_image"] = banner->toStdString();
  if (icon) patch["icon"] = icon->toStdString();
  return patch;
}

// The user's own preference, taken out of the community's changes.
std::optional<Json> takeNotification(Json& patch) {
  if (!patch.contains("community_notification")) return std::nullopt;
  Json prefs = Json::object();
  prefs["community_notification"] = patch["community_notification"];
  patch.erase("community_notification");
  return prefs;
}

bl::UserCommunityPrefs& userPrefsOf(provider::Container& c, const std::string& id) {
  return c.notifier(bl::userCommunityPrefsProvider(id));
}

bl::Community& communityOf(provider::Container& c, const std::string& id) {
  return c.notifier(bl::communityProvider(bl::CommunityKey{id}));
}

}  // namespace

// Waits for the form's validation, which answers through a callback.
class FormValidation : public QObject {
  Q_OBJECT
 public:
  void start(power_form::PowerFormState& form) {
    QPointer<FormValidation> self(this);
    form.validate(std::nullopt, [self](bool ok, bool valid, const QJSValue&) {
      if (self) emit self->finished(ok && valid);
    });
  }
 signals:
  void finished(bool valid);
};

QCoro::Task<std::optional<QString>> uploadPic(QVariantMap changes, QString key, bl::UploadPath folder) {
  const QVariant value = changes.value(key);
  if (!isPicture(value)) co_return std::nullopt;
  const auto picture = value.value<components::FormResourceValue>();
  if (picture.isNetwork()) co_return picture.url();
  if (!picture.isLocal()) co_return std::nullopt;
  bl::PickedFile file;
  file.path = picture.path();
  const QUrl address = co_await bl::FileUploader::uploadXFile(std::move(file), folder);
  co_return address.toString();
}

QCoro::Task<> saveCommunityChanges(provider::Container& container, std::string communityId, QVariantMap changes) {
  // Both uploads run side by side.
  auto banner = uploadPic(changes, kBanner, bl::UploadPath::banner);
  auto icon = uploadPic(changes, kIcon, bl::UploadPath::icon);
  const auto bannerAddress = co_await std::move(banner);
  const auto iconAddress = co_await std::move(icon);
  Json patch = buildPatch(changes, bannerAddress, iconAddress);
  // The stores are looked up before each wait: temporaries inside an awaited expression are not safe here.
  if (auto prefs = takeNotification(patch)) {
    auto& own = userPrefsOf(container, communityId);
    co_await own.userUpdate(std::move(*prefs));
  }
  if (!patch.empty()) {
    auto& community = communityOf(container, communityId);
    co_await community.userUpdateCommunity(patch);
  }
}

QCoro::Task<> saveCommunitySettings(provider::Container& container, std::string communityId,
                                    power_form::PowerFormState& form, QPointer<QObject> context) {
  FormValidation validation;
  QPointer<power_form::PowerFormState> guard(&form);
  validation.start(form);
  const bool valid = co_await qCoro(&validation, &FormValidation::finished);
  if (!valid || !guard) co_return;
  co_await saveCommunityChanges(container, std::move(communityId), guard->getPatchValues());
  if (auto* t = design::Toast::instance()) t->success(l10n::tr().communitySettingsSaved());
  if (context)
    if (auto* router = utils::rootRouter(); router && router->canPop()) router->pop();
}

}  // namespace korvella::app::post

#include "community_settings_utils.moc"
