#include "app/pages/chat/group_chat/src/invite_link_settings.h"
#include "app/pages/chat/group_chat/src/group_invite.h"

#include <QtCore/QUrl>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/text_utils.h"
#include "business_layer/src/utils/small_utils.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/invite_links.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "router/src/page_kind.h"

namespace korvella::chat {

qint64 shownOption(const QVariantList& options, qint64 value) {
  for (const auto& o : options)
    if (o.toMap().value(QStringLiteral("value")).toLongLong() == value) return value;
  return options.isEmpty() ? 0 : options.first().toMap().value(QStringLiteral("value")).toLongLong();
}

QCoro::Task<> openInviteLinkSettings(std::string channelId) {
  // The browser's user agent, or the layout the client was started with.
  if (bl::DizuzuravEdarozizX::isMobileBrowser() || router::platform().mobileBrowser) {
    // The phone browser's sheet sized to its content; it closes itself with the sent body.
    router::Router* router = utils::rootRouter();
    if (!router) co_return;
    routes::ModalSheetRoute route;
    route.showDragHandle = false;
    route.isScrollControlled = true;
    route.extra.body = routes::QmlView{
        QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Chat/GroupChat/LinkSettingsSheet.qml")),
        QVariantMap{{QStringLiteral("channelId"), QString::fromStdString(channelId)}}};
    auto pending = router->pushLocation(route.location(), route.extraValue());
    co_await pending->wait();
    co_return;
  }
  auto pending = components::showDialogRoute(groupChatDialog(QStringLiteral("LinkSettingsDialog.qml"), channelId, 600));
  co_await std::move(pending);
}

InviteLinkSettings::InviteLinkSettings(QObject* parent) : QObject(parent) {}

InviteLinkSettings::~InviteLinkSettings() { *alive_ = false; }

void InviteLinkSettings::componentComplete() {
  complete_ = true;
  start();
}

void InviteLinkSettings::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  if (complete_) start();
}

void InviteLinkSettings::start() {
  auto* root = provider::Container::root();
  if (channelId_.isEmpty() || !root) return;
  const std::string id = channelId_.toStdString();
  if (const auto group = root->read(bl::dmProvider(id))) {
    name_ = QString::fromStdString(group->name.value_or(std::string()));
    icon_ = QString::fromStdString(group->icon.value_or(std::string()));
  }
  // The form starts from the link the opener shows.
  if (root->exists(bl::inviteLinkProvider(id))) {
    const auto& link = root->read(bl::inviteLinkProvider(id));
    if (link.hasValue()) {
      startAge_ = maxAge_ = link.value().maxAge;
      startUses_ = maxUses_ = link.value().maxUses;
    }
  }
  emit loadedChanged();
  emit valuesChanged();
}

void InviteLinkSettings::setMaxAge(qint64 v) {
  if (v == maxAge_) return;
  maxAge_ = v;
  retry_ = false;
  emit valuesChanged();
}

void InviteLinkSettings::setMaxUses(qint64 v) {
  if (v == maxUses_) return;
  maxUses_ = v;
  retry_ = false;
  emit valuesChanged();
}

QVariantList InviteLinkSettings::ageOptions() const {
  QVariantList out;
  for (const auto& o : app::utils::TimeUtils::getMaxTimes())
    out << QVariantMap{{QStringLiteral("label"), o.label}, {QStringLiteral("value"), qint64(o.value.count())}};
  return out;
}

QVariantList InviteLinkSettings::useOptions() const {
  QVariantList out{QVariantMap{{QStringLiteral("label"), l10n::tr().infinity()}, {QStringLiteral("value"), qint64(0)}}};
  for (const qint64 n : {1, 10, 25, 50, 100})
    out << QVariantMap{{QStringLiteral("label"), QString::number(n)}, {QStringLiteral("value"), n}};
  return out;
}

void InviteLinkSettings::save() {
  if (saving_ || !changed() || channelId_.isEmpty()) return;
  api::CreateInviteCodeBody body;
  body.maxAge = maxAge_;
  body.maxUses = maxUses_;
  // Later changes are measured against what was sent, also when the send fails.
  startAge_ = maxAge_;
  startUses_ = maxUses_;
  retry_ = false;
  saving_ = true;
  emit savingChanged();
  emit valuesChanged();
  [](InviteLinkSettings* self, std::weak_ptr<bool> alive, std::string channelId,
     api::CreateInviteCodeBody body) -> QCoro::Task<> {
    bool ok = false;
    try {
      const api::InviteApi api(dal::dio());
      auto request = bl::toastError(api.createInviteCode(channelId, body));
      api::CreateInviteCodeResult link = co_await std::move(request);
      if (auto* root = provider::Container::root()) root->notifier(bl::inviteLinkProvider(channelId)).updateData(link);
      ok = true;
    } catch (const std::exception& e) {
      log::error(std::string("createInviteCode error: ") + e.what());
    }
    if (alive.expired()) co_return;
    self->saving_ = false;
    emit self->savingChanged();
    // A failed save leaves Save on so the same values can go again.
    if (!ok) {
      self->retry_ = true;
      emit self->valuesChanged();
    } else {
      emit self->saved();
    }
  }(this, alive_, channelId_.toStdString(), std::move(body));
}

}  // namespace korvella::chat
