/*
 * Backs two sets of settings pages with objects that QML binds to: a form that edits one
 * community, and a model that lists, pauses and revokes invitation codes. The form rebuilds its
 * starting values whenever the watched community record or the member's preferences change, and a
 * save splits the changed fields, uploads new pictures, then sends each part. The model answers
 * table pages through a resolve and reject pair and counts down to a deadline that comes from the
 * service. Requests run as detached coroutines that can outlive their object, so they check a
 * QPointer or weak pointer before touching it afterwards.
 */
#include "community_settings_web.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtQml/QJSEngine>

#include "app/components/format/src/format_widgets.h"
#include "app/link_handler/link_handlers.h"
#include "app/mixins/community_mixins.h"
#include "app/mixins/invitation_mixin.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/utils/text_utils.h"
#include "data_access_layer/src/http/http_types.h"
#include "kvl_design/src/components/toast/toast.h"
#include "app/pages/community/overview/overview_rules.h"
#include "app/utils/permissions/image_cropping.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/extensions/channel_extension.h"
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

// Null is tested before the type, so a cleared field goes out as JSON null and not as an empty
// string. Doubles become whole numbers because QML hands over numbers such as "flags" as doubles:
// 4.0 is sent as 4.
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

// Example: with canManage false, {icon: "/tmp/a.png", community_notification: 1} gives prefs
// {community_notification: 1} and an empty community part. With canManage true and pickedIcon
// "/tmp/a.png", the community part also holds icon as null and uploadIcon is set.
OverviewSave splitOverviewSave(const QVariantMap& patch, bool canManage, const QString& pickedIcon,
                               const QString& pickedBanner) {
  OverviewSave out;
  for (auto it = patch.cbegin(); it != patch.cend(); ++it) {
    const QString& key = it.key();
    const QVariant& value = it.value();
    // This test must stay ahead of the canManage check, since the notification level belongs to
    // the member and is kept without the permission.
    if (key == kNotification) {
      out.prefs[key.toStdString()] = value.toInt();
      continue;
    }
    if (!canManage) continue;
    if (key == kIcon || key == kBanner) {
      const QString text = value.isNull() ? QString() : value.toString();
      const QString& picked = key == kIcon ? pickedIcon : pickedBanner;
      // A picture is uploaded only when the field still holds the path that was picked. If the
      // form has since gone back to another address, that address is sent as it is and the pick is
      // ignored.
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

// Setting the same id again does nothing, so the channel choices are not read anew. An empty id
// leaves the form without choices, subscriptions or a found record.
void CommunitySettingsWebForm::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  welcomeChoices_.clear();
  // Both subscriptions are emptied first, so that none of the former community's is held when the
  // new id is empty or there is no container.
  community_ = {};
  prefs_ = {};
  if (provider::Container* c = provider::Container::root(); c && !id.isEmpty()) {
    // Taken once: channels made later show when the page opens again.
    for (const auto& [channelId, channel] : c->read(bl::channelsProvider)) {
      // The provider holds channels of other communities and of other types too, so each entry is
      // filtered by both.
      if (!channel || channel->communityId != id.toStdString() || channel->type != models::ChannelType::text) continue;
      welcomeChoices_ << QVariantMap{{QStringLiteral("label"), QStringLiteral("# ") + QString::fromStdString(channel->name)},
                                     {QStringLiteral("value"), QString::fromStdString(channelId)}};
    }
    community_ = c->listen(bl::communityProvider(bl::CommunityKey{id.toStdString()}),
                           [this](const auto*, const auto&) { rebuild(); });
    prefs_ = c->listen(bl::userCommunityPrefsProvider(id.toStdString()), [this](const auto*, const auto&) { rebuild(); });
  }
  // welcomeChoices is announced by this signal, so the list has to be filled before it is emitted.
  emit communityIdChanged();
  rebuild();
}

// Everything read from the record is reset first, so a record that is missing leaves found_ false,
// which in turn makes save() refuse. It runs on each change of either provider and emits changed()
// even when the values came out the same.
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
      // An empty picture address becomes a null value, the same form that splitOverviewSave takes
      // for "no picture".
      initial_ = {{kIcon, icon.isEmpty() ? QVariant() : QVariant(icon)},
                  {kBanner, banner.isEmpty() ? QVariant() : QVariant(banner)},
                  {QStringLiteral("flags"), double(record->flags.value_or(0))},
                  {QStringLiteral("name"), name_},
                  {QStringLiteral("description"), QString::fromStdString(record->description)},
                  // An empty channel shows the drop-down's placeholder, not its first entry.
                  {QStringLiteral("welcome_channel"), QString::fromStdString(record->welcomeChannel.value_or(""))},
                  {QStringLiteral("send_random_welcome_msg"), record->sendRandomWelcomeMsg}};
    }
    // This stands outside the record check because the level comes from the member's preferences
    // and is available before the community record is.
    initial_[kNotification] =
        models::notificationSettingTypeValue(c->read(bl::userCommunityPrefsProvider(id)).communityNotification);
  }
  emit changed();
}

// An empty name gets the hint text here; the shared rules see only names with at least one
// character.
QString CommunitySettingsWebForm::nameError(const QString& name) const {
  if (name.isEmpty()) return l10n::tr().coNameHint();
  return overview::nameError(name);
}

// Without a record the present name is passed as nullopt, which keeps "not known" apart from a
// name that is empty.
bool CommunitySettingsWebForm::needsReview(const QVariantMap& patch) const {
  return overview::needsNameReview(verified_, patch, found_ ? std::optional(name_.toStdString()) : std::nullopt);
}

double CommunitySettingsWebForm::bannerFlags(double flags, bool custom) const {
  return double(overview::bannerFlags(int64_t(flags), custom));
}

bool CommunitySettingsWebForm::customBanner(double flags) const { return overview::customBanner(int64_t(flags)); }

// Emits only on a real change, so it can be called on every way out of a save.
void CommunitySettingsWebForm::setBusy(bool on) {
  if (busy_ == on) return;
  busy_ = on;
  emit busyChanged();
}

// Any field other than "banner_image" is treated as the icon. The form is held through a QPointer
// because it may be closed while the picker is open; a cancelled pick changes nothing and emits
// nothing.
void CommunitySettingsWebForm::pickPicture(const QString& field) {
  const bool banner = field == kBanner;
  korvella::runDetached([](QPointer<CommunitySettingsWebForm> self, bool banner) -> QCoro::Task<> {
    const auto ratio = banner ? app::permissions::kCropAspectRatioPresetBanner : app::permissions::CropAspectRatio{1, 1};
    auto file = co_await app::permissions::pickAndCropFile(ratio);
    if (!file || !self) co_return;
    (banner ? self->pickedBanner_ : self->pickedIcon_) = file->path;
    emit self->pickedChanged();
    // The path is stored before this signal, because splitOverviewSave recognises a new picture by
    // comparing the form's text with the stored path.
    emit self->picked(banner ? kBanner : kIcon, file->path);
  }(this, banner));
}

void CommunitySettingsWebForm::clearPicked() {
  if (pickedIcon_.isEmpty() && pickedBanner_.isEmpty()) return;
  pickedIcon_.clear();
  pickedBanner_.clear();
  emit pickedChanged();
}

// Does nothing while another save runs or before the record is found. The split is made at once
// with the permission and picks of this moment, so later edits to the form do not alter what is
// being sent.
void CommunitySettingsWebForm::save(const QVariantMap& patch) {
  if (busy_ || !found_) return;
  OverviewSave parts = splitOverviewSave(patch, canManage_, pickedIcon_, pickedBanner_);
  setBusy(true);
  // The lambda captures nothing and takes all it needs as parameters, which are copied into the
  // coroutine frame. Captures would be lost with the temporary lambda at the first suspension. The
  // id is among them, so switching communities midway does not redirect the save.
  korvella::runDetached([](QPointer<CommunitySettingsWebForm> self, std::string id, OverviewSave parts, QString icon,
                           QString banner) -> QCoro::Task<> {
    auto upload = [](QString path, bl::UploadPath folder) -> QCoro::Task<std::string> {
      bl::PickedFile file;
      file.path = std::move(path);
      const QUrl url = co_await bl::FileUploader::uploadXFile(std::move(file), folder);
      co_return url.toString().toStdString();
    };
    try {
      // Uploads come before both requests: the returned address replaces the null placeholder, and
      // an upload that throws means neither part is sent.
      if (parts.uploadIcon) parts.community["icon"] = co_await upload(icon, bl::UploadPath::icon);
      if (parts.uploadBanner) parts.community["banner_image"] = co_await upload(banner, bl::UploadPath::banner);
      provider::Container* c = provider::Container::root();
      if (!c) co_return;
      // The preferences go first, so a community update that is refused afterwards does not take
      // back a notification level already sent.
      if (!parts.prefs.empty()) co_await c->notifier(bl::userCommunityPrefsProvider(id)).userUpdate(parts.prefs);
      if (!parts.community.empty())
        co_await c->notifier(bl::communityProvider(bl::CommunityKey{id})).userUpdateCommunity(parts.community);
      // The toast comes before the check on self, so the user learns of the save even when the
      // form has been closed.
      if (auto& toast = bl::successToastFunc()) toast(l10n::tr().coSaved());
      if (!self) co_return;
      // The form is made idle and its picks are forgotten before saved() is emitted, so a handler
      // sees the finished state and may save again.
      self->setBusy(false);
      self->clearPicked();
      emit self->saved();
    } catch (const dal::HttpBusinessError& e) {
      // The service layer has toasted the refusal.
      if (!self) co_return;
      // The picks are kept after a refusal, so another save() with the same paths uploads the
      // pictures again.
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

// The request starts only after the optimistic change, so it may read the new state. The value
// returned by optimisticUpdate is what rollback receives. After a rollback the error is swallowed
// and the caller sees a normal end.
QCoro::Task<> OptimisticRollbackUtils::run(std::function<QVariant()> optimisticUpdate,
                                           std::function<QCoro::Task<>()> request,
                                           std::function<void(const QVariant&)> rollback) {
  const QVariant replaced = optimisticUpdate();
  try {
    co_await request();
  } catch (const dal::HttpError&) {
    if (auto* toast = design::Toast::instance()) toast->error(l10n::tr().cnSaveFailed());
    rollback(replaced);
  }
}

// A maxAge of 0 means no expiry, and expiredAt is then ignored. Otherwise expiredAt is in seconds
// since the epoch: 1700000000 gives "Nov 14, 2023" in an English locale at UTC.
QString inviteDeadline(int64_t maxAge, int64_t expiredAt, const QLocale& locale) {
  if (maxAge == 0) return QStringLiteral("never");
  return locale.toString(QDateTime::fromSecsSinceEpoch(expiredAt).date(), QStringLiteral("MMM d, yyyy"));
}

// Only whole seconds count: with 900 ms left secsTo gives 0 and the result is already empty.
// tick() takes that empty text as the end of the suspension.
QString remainingSuspension(const QDateTime& until, const QDateTime& now) {
  const qint64 seconds = now.secsTo(until);
  if (seconds <= 0) return {};
  return bl::formatHhMmSs(std::chrono::seconds(seconds));
}

// One clock is shared by all models and is returned by reference so that it can be assigned. While
// it is empty, nowFromClock() uses the system time.
std::function<QDateTime()>& CommunityInvitesWebModel::clock() {
  static std::function<QDateTime()> now;
  return now;
}

namespace {
QDateTime nowFromClock() {
  const auto& c = CommunityInvitesWebModel::clock();
  return c ? c() : QDateTime::currentDateTime();
}
}  // namespace

// The timer is only prepared here; tick() starts it once there is a deadline and stops it when
// there is none.
CommunityInvitesWebModel::CommunityInvitesWebModel(QObject* parent) : QObject(parent) {
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
}

CommunityInvitesWebModel::~CommunityInvitesWebModel() { *alive_ = false; }

void CommunityInvitesWebModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  // canManage is announced by the same signal, since its answer depends on the two ids.
  emit changed();
}

void CommunityInvitesWebModel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit changed();
}

// Worked out afresh on each call. A community id decides by the manageCommunity permission even
// when a channel id is set; a channel id alone means a group chat. With neither id, or with a chat
// that is not found, the answer is false.
bool CommunityInvitesWebModel::canManage() const {
  if (communityId_.isEmpty()) {
    // A group chat's codes are its owner's and administrators' to revoke.
    provider::Container* c = provider::Container::root();
    if (channelId_.isEmpty() || !c) return false;
    const auto dm = c->read(bl::dmProvider(channelId_.toStdString()));
    return dm && bl::dm_ext::isOwnerOrAdmin(*dm);
  }
  return bl::PermissionX::hasPermission(bl::Permission::manageCommunity,
                                        bl::PermissionCalculator::computeCommunityPermission(communityId_.toStdString()));
}

QVariantList CommunityInvitesWebModel::durations() const {
  QVariantList out;
  for (int h : {2, 4, 8, 12, 24})
    out << QVariantMap{{QStringLiteral("label"), l10n::tr().cswHours(QString::number(h))}, {QStringLiteral("value"), h}};
  return out;
}

// Calls tick() at once, so the text and the timer follow the new deadline without waiting a
// second.
void CommunityInvitesWebModel::setUntil(std::optional<QDateTime> until) {
  until_ = std::move(until);
  tick();
}

void CommunityInvitesWebModel::tick() {
  const QString text = until_ ? remainingSuspension(*until_, nowFromClock()) : QString();
  // The text is also empty when no deadline is set, so until_ is tested too; otherwise a switch
  // just turned on, still waiting for its deadline, would be turned off. With a deadline of
  // 10:00:05, the tick at 10:00:05 clears it, turns the switch off, stops the timer and empties
  // the remaining time.
  if (until_ && text.isEmpty()) {
    // The suspension ran out: the switch turns itself off, without a request.
    until_.reset();
    if (suspended_) {
      suspended_ = false;
      emit suspensionChanged();
    }
  }
  if (until_) timer_.start();
  else timer_.stop();
  if (text != remaining_) {
    remaining_ = text;
    emit remainingChanged();
  }
}

// Calls either resolve or reject once, or neither if the model is destroyed while the request
// runs. The ids are copied at the call, so the answer belongs to the page that asked even if they
// change meanwhile.
void CommunityInvitesWebModel::loadPage(int pageNumber, int pageSize, const QJSValue& resolve, const QJSValue& reject) {
  provider::Container* c = provider::Container::root();
  if (!c || (communityId_.isEmpty() && channelId_.isEmpty())) {
    // No community or group chat yet: an empty page until the ids arrive.
    QJSEngine* engine = qjsEngine(this);
    resolve.call({engine ? engine->newArray() : QJSValue()});
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  korvella::runDetached([](CommunityInvitesWebModel* self, std::weak_ptr<bool> alive, provider::Container* c,
                           std::string community, std::string channel, int page, int size, QJSValue resolve,
                           QJSValue reject) -> QCoro::Task<> {
    api::ManagerInviteCodeResult result;
    try {
      // Without a channel id nullopt is passed, which asks for the codes of the whole community.
      result = co_await mixins::InvitationMixin::invitesLists(
          *c, channel.empty() ? std::nullopt : std::optional(channel), community, page, size);
    } catch (const std::exception& e) {
      log::info(std::string("invitation codes not loaded: ") + e.what());
      if (!alive.expired()) reject.call();
      co_return;
    }
    if (alive.expired()) co_return;
    if (channel.empty() && !community.empty()) {
      // The community's page brings the suspension with it.
      const bool on = result.pausedAt && *result.pausedAt > nowFromClock();
      if (on != self->suspended_) {
        self->suspended_ = on;
        emit self->suspensionChanged();
      }
      self->setUntil(on ? result.pausedAt : std::nullopt);
    }
    // On a channel's page the name is looked up once and shared by all rows; on the community's
    // page each code brings its own.
    const QString channelName =
        channel.empty() ? QString() : mixins::getChannelName(*c, channel, community);
    QVariantList rows;
    const QLocale locale;
    for (const auto& code : result.list)
      rows << QVariantMap{{QStringLiteral("code"), QString::fromStdString(code.code)},
                          {QStringLiteral("inviterId"), QString::fromStdString(code.inviter.userId)},
                          {QStringLiteral("channelName"),
                           channel.empty() ? QString::fromStdString(code.channelName) : channelName},
                          {QStringLiteral("channelType"), qint64(code.channelType)},
                          {QStringLiteral("used"), QString::number(code.usedCount)},
                          {QStringLiteral("remaining"), mixins::remainingInvite(code)},
                          {QStringLiteral("deadline"), inviteDeadline(code.maxAge, code.expiredAt, locale)}};
    // Building a script array needs the QML engine. A model that has none resolves with undefined.
    QJSEngine* engine = qjsEngine(self);
    resolve.call({engine ? engine->toScriptValue(rows) : QJSValue()});
  }(this, alive, c, communityId_.toStdString(), channelId_.toStdString(), pageNumber, pageSize, resolve, reject));
}

// Sends the state that suspended_ already has, so callers must set it first. The deadline is taken
// from the service's answer and not counted from hours_, and it is stored only if the model still
// exists.
QCoro::Task<> CommunityInvitesWebModel::sendSuspension() {
  std::weak_ptr<bool> alive = alive_;
  const std::string id = communityId_.toStdString();
  if (suspended_) {
    const auto result = co_await mixins::InvitationMixin::communityInvitesPause(id, hours_);
    if (!alive.expired()) setUntil(result.pausedAt);
  } else {
    co_await mixins::InvitationMixin::deleteCommunityInvitesPause(id);
    if (!alive.expired()) setUntil(std::nullopt);
  }
}

// Flips the switch first and then sends. A transport failure puts it back through the rollback,
// while a refusal leaves run() as an exception and is handled in the catch below.
void CommunityInvitesWebModel::setSuspended(bool on) {
  if (!canManage() || on == suspended_) return;
  std::weak_ptr<bool> alive = alive_;
  korvella::runDetached([](CommunityInvitesWebModel* self, std::weak_ptr<bool> alive, bool on) -> QCoro::Task<> {
    try {
      co_await OptimisticRollbackUtils::run(
          [self, on] {
            const QVariant was = self->suspended_;
            self->suspended_ = on;
            emit self->suspensionChanged();
            return was;
          },
          [self] { return self->sendSuspension(); },
          [self, alive](const QVariant& was) {
            // The rollback runs after the request, when the model may be gone, so it is checked
            // before any member is touched.
            if (alive.expired()) return;
            self->suspended_ = was.toBool();
            emit self->suspensionChanged();
          });
    } catch (const dal::HttpBusinessError& e) {
      // A refused pause is only logged; a refused resume is toasted. The switch stays where it was put.
      log::info(std::string("[HttpResult.maybeError] Request failed due to: ") + std::to_string(e.code) + " " + e.what());
      if (!on) bl::detail::toastRefusal(e.code, e.message, {});
    } catch (const std::exception& e) {
      log::info(std::string("invitation suspension: ") + e.what());
    }
  }(this, alive, on));
}

// A new length can be chosen only during a suspension, and it is sent as a new pause with that
// length. The choice is shown before the request has ended.
void CommunityInvitesWebModel::chooseHours(int hours) {
  if (!canManage() || !suspended_ || hours == hours_) return;
  hours_ = hours;
  emit suspensionChanged();
  std::weak_ptr<bool> alive = alive_;
  korvella::runDetached([](CommunityInvitesWebModel* self) -> QCoro::Task<> {
    try {
      co_await self->sendSuspension();
    } catch (const std::exception& e) {
      // A new length that did not reach the service keeps its choice and says nothing.
      log::info(std::string("[HttpResult.maybeError] Request failed due to: ") + e.what());
    }
  }(this));
}

void CommunityInvitesWebModel::revoke(const QString& code, const QJSValue& refresh) {
  provider::Container* c = provider::Container::root();
  if (!c || !canManage()) return;
  // The key of the cached invite link: the selected channel, else the community's welcome channel.
  std::string key = bl::selectedCommunityAndChannel().value().channelId.value_or(QString()).toStdString();
  if (key.empty())
    if (const auto& record = c->read(bl::communityProvider(bl::CommunityKey{communityId_.toStdString()})))
      key = record->welcomeChannel.value_or("");
  const bool channelPage = !channelId_.isEmpty();
  // A channel's page overrides the key found above: with channelId_ "42" and channel "7" selected,
  // the key is "42".
  if (channelPage) key = channelId_.toStdString();
  // The model itself is not passed in, so a revoke that has begun runs to its end even when the
  // page is closed.
  korvella::runDetached([](provider::Container* c, std::string key, std::string code, QJSValue refresh,
                           bool channelPage) -> QCoro::Task<> {
    try {
      co_await mixins::deleteInviteCode(
          *c, [refresh]() mutable { refresh.call(); }, std::move(key), std::move(code),
          channelPage ? std::optional(l10n::tr().cswDeleted()) : std::nullopt);
    } catch (const std::exception& e) {
      log::info(std::string("invitation code not revoked: ") + e.what());
    }
  }(c, key, code.toStdString(), refresh, channelPage));
}

// Needs both ids, as the route is built from the community and the channel. The await ends when
// the pushed page closes, and refresh runs only if the model is still there and a function was
// given.
void CommunityInvitesWebModel::createInvites(const QJSValue& refresh) {
  router::Router* router = utils::rootRouter();
  if (!router || communityId_.isEmpty() || channelId_.isEmpty()) return;
  routes::CommunityInvitePageRoute route{communityId_};
  route.channelId = channelId_;
  QPointer<CommunityInvitesWebModel> self(this);
  korvella::runDetached([](router::Router* router, QString location, QPointer<CommunityInvitesWebModel> self,
                           QJSValue refresh) -> QCoro::Task<> {
    co_await router->push<QVariant>(location);
    if (self && refresh.isCallable()) refresh.call();
  }(router, route.location(), self, refresh));
}

}  // namespace korvella::webpc::settings
