#include "app/components/sheets/dm_menu/src/dm_menu.h"

#include <QtCore/QUrl>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/components/sheets/report/src/report_sheet.h"
#include "app/pages/chat/components/src/chat_views.h"
#include "app/pages/chat/group/src/group_quit.h"
#include "app/pages/chat/group_admin/src/group_admin_links.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/badges/badges.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "provider/src/provider.h"
#include "router/src/router.h"
#include "extensions/src/detached_task.h"

namespace korvella::dm_menu {

using models::ChannelType;

namespace {

bool isServiceType(ChannelType t) {
  return t == ChannelType::systemMessage || t == ChannelType::communityNotice || t == ChannelType::circleNotice ||
         t == ChannelType::circle;
}

}  // namespace

DmMenu dmMenu(const DmMenuFacts& f) {
  DmMenu out;
  if (!f.dm) return out;
  const auto& dm = *f.dm;
  const bool group = dm.type == ChannelType::groupChat;
  if (!group && !f.partner) return out;
  const auto& tr = l10n::tr();
  auto add = [&](DmMenuAction a, QString label, bool sectionStart, bool danger = false, bool enabled = true) {
    out.entries.push_back({a, std::move(label), enabled, danger, sectionStart && !out.entries.empty()});
  };
  const bool favorited = bl::dm_ext::isFavorited(dm);
  add(DmMenuAction::favorite, favorited ? tr.dmMenuUnfavorite() : tr.dmMenuTopDialogue(), true);
  add(DmMenuAction::markAsRead, tr.dmMenuMarkAsRead(), false, false, f.badgeEnabled);
  if (dm.type != ChannelType::crypto) add(DmMenuAction::hideChat, tr.dmMenuHideChat(), false);
  if (!group && !f.partner->bot) {
    add(DmMenuAction::profile, tr.dmMenuProfile(), true);
    if (!f.partnerIsFriend && f.partner->userId != f.me) add(DmMenuAction::addFriend, tr.dmMenuAddFriend(), false);
  }
  const bool owner = group && dm.ownerId && *dm.ownerId == f.me;
  const bool ownerOrAdmin =
      owner || (group && dm.adminIds && std::find(dm.adminIds->begin(), dm.adminIds->end(), f.me) != dm.adminIds->end());
  const bool banned = bl::dm_ext::isBanned(dm);
  if (group && ownerOrAdmin && !banned) {
    add(DmMenuAction::groupSettings, tr.dmMenuGroupSettings(), true);
    if (owner) add(DmMenuAction::disbandGroup, tr.dmMenuDisbandGroup(), true, true);
  }
  if (group && !owner) {
    add(DmMenuAction::reportGroup, tr.dmMenuReportGroup(), true, true);
    add(DmMenuAction::exitGroup, tr.dmMenuExitGroup(), true, true);
  }
  out.transferNote = owner;
  if (bl::dm_ext::canDelete(dm)) add(DmMenuAction::deleteConversation, tr.dmMenuDeleteConversation(), true, true);
  if (!group && !owner) add(DmMenuAction::reportUser, tr.dmMenuReportUser(), true, true);
  return out;
}

DmMenuFacts dmMenuFacts(const std::string& channelId) {
  DmMenuFacts f;
  auto* root = provider::Container::root();
  if (!root) return f;
  f.dm = root->read(bl::dmProvider(channelId));
  f.me = bl::loggedInUserId();
  if (f.dm && !f.dm->recipient.empty()) {
    f.partner = root->read(bl::userProvider(f.dm->recipient));
    f.partnerIsFriend = root->read(bl::isFriendProvider(f.dm->recipient));
  }
  f.badgeEnabled = root->read(bl::channelBadgeStateProvider(channelId)).enable;
  return f;
}

QVariantList DmMenuController::entries(const QString& channelId) const {
  QVariantList out;
  const auto facts = dmMenuFacts(channelId.toStdString());
  // Service conversations have no menu on the desktop.
  if (facts.dm && isServiceType(facts.dm->type)) return out;
  for (const auto& e : dmMenu(facts).entries) {
    if (e.sectionStart) out.push_back(QVariantMap{{QStringLiteral("isDivider"), true}});
    out.push_back(QVariantMap{{QStringLiteral("label"), e.label},
                              {QStringLiteral("action"), int(e.action)},
                              {QStringLiteral("enabled"), e.enabled},
                              {QStringLiteral("danger"), e.danger}});
  }
  return out;
}

bool dmMenuOpens(const models::DmChannelStruct& dm) {
  return dm.type != ChannelType::crypto || bl::dm_ext::isCryptoChatReady(dm);
}

QVariantMap DmMenuController::sheet(const QString& channelId) const {
  const auto facts = dmMenuFacts(channelId.toStdString());
  const auto menu = dmMenu(facts);
  QVariantList sections;
  QVariantList current;
  int noteAfter = 0;  // the owner's note follows the group's own entries
  for (const auto& e : menu.entries) {
    if (e.sectionStart && !current.isEmpty()) {
      sections.push_back(current);
      current.clear();
    }
    if (e.action >= DmMenuAction::groupSettings && e.action <= DmMenuAction::exitGroup) noteAfter = int(sections.size());
    // Leaving, disbanding and the report forms keep the sheet up under them; the rest close it first.
    const bool stays = e.action == DmMenuAction::disbandGroup || e.action == DmMenuAction::exitGroup ||
                       e.action == DmMenuAction::reportGroup || e.action == DmMenuAction::reportUser;
    current.push_back(QVariantMap{{QStringLiteral("label"), e.label},
                                  {QStringLiteral("action"), int(e.action)},
                                  {QStringLiteral("enabled"), e.enabled},
                                  {QStringLiteral("danger"), e.danger},
                                  {QStringLiteral("closes"), !stays}});
  }
  if (!current.isEmpty()) sections.push_back(current);
  const bool group = facts.dm && facts.dm->type == ChannelType::groupChat;
  return {{QStringLiteral("group"), group},
          {QStringLiteral("name"), group ? QString::fromStdString(facts.dm->name.value_or(std::string())) : QString()},
          {QStringLiteral("icon"), group ? QString::fromStdString(facts.dm->icon.value_or(std::string())) : QString()},
          {QStringLiteral("userId"), facts.partner ? QString::fromStdString(facts.partner->userId) : QString()},
          {QStringLiteral("transferNote"), menu.transferNote ? l10n::tr().dmMenuTransferNote() : QString()},
          {QStringLiteral("transferNoteAfter"), noteAfter},
          {QStringLiteral("sections"), sections}};
}

void DmMenuController::showDmMenu(const QString& channelId) {
  auto* root = provider::Container::root();
  if (!root) return;
  const auto dm = root->read(bl::dmProvider(channelId.toStdString()));
  if (dm && !dmMenuOpens(*dm)) return;
  components::DialogRouteOptions options;
  options.dialog = QVariantMap{
      {QStringLiteral("childSource"),
       QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Sheets/DmMenu/DmMenuSheet.qml"))},
      {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("channelId"), channelId}}},
      {QStringLiteral("width"), components::dialogWidth(components::DialogWidthType::small)},
      {QStringLiteral("padding"), QVariantMap{{QStringLiteral("left"), 0}, {QStringLiteral("top"), 0},
                                              {QStringLiteral("right"), 0}, {QStringLiteral("bottom"), 0}}},
      {QStringLiteral("showDialogClose"), false}};
  components::pushDialogRoute(std::move(options));
}

void deleteDmMenuItemAction(const std::string& channelId) {
  const auto& tr = l10n::tr();
  [](std::string id, QString title, QString text, QString ok) -> QCoro::Task<> {
    std::optional<bool> confirmed;
    if (const auto& confirm = chat::groupQuitPorts().confirm) {
      auto asked = confirm(title, text, ok);
      confirmed = co_await std::move(asked);
    } else {
      components::ConfirmationOptions options;
      options.okText = ok;
      options.dangerous = true;
      auto asked = components::showConfirmationDialog(utils::rootRouter(), {}, text, title, options);
      confirmed = co_await std::move(asked);
    }
    if (confirmed != std::optional<bool>(true)) co_return;
    auto* root = provider::Container::root();
    if (!root) co_return;
    try {
      auto deleting = root->notifier(bl::dmsProvider).deleteAndClearHistory(id);
      co_await std::move(deleting);
    } catch (const std::exception&) {
    }
  }(channelId, tr.dmMenuDeleteConversation(), tr.dmMenuDeleteConversationText(), tr.dmMenuDelete());
}

void DmMenuController::run(const QString& channelIdText, int action) {
  const std::string channelId = channelIdText.toStdString();
  auto* root = provider::Container::root();
  if (!root) return;
  const auto dm = root->read(bl::dmProvider(channelId));
  if (!dm) return;
  auto* router = utils::rootRouter();
  switch (DmMenuAction(action)) {
    case DmMenuAction::favorite:
      korvella::runDetached(root->notifier(bl::dmsProvider).favorite(channelId, !bl::dm_ext::isFavorited(*dm)));
      break;
    case DmMenuAction::markAsRead:
      korvella::runDetached(root->notifier(bl::readStateProvider(channelId)).clearReadState());
      break;
    case DmMenuAction::hideChat: korvella::runDetached(root->notifier(bl::dmsProvider).closeDm(channelId)); break;
    case DmMenuAction::profile:
      // The profile sheet, for this conversation.
      chat::ChatViews().showUserInfoSheet(QString::fromStdString(dm->recipient), channelIdText);
      break;
    case DmMenuAction::addFriend:
      if (router) {
        routes::AddFriendVerificationRoute route;
        route.userId = QString::fromStdString(dm->recipient);
        route.from = models::AddFriendFrom::unknown;
        router->pushLocation(route.location());
      }
      break;
    case DmMenuAction::groupSettings: chat::showGroupChatSettings(channelId); break;
    case DmMenuAction::disbandGroup: korvella::runDetached(chat::quitOrDisbandGroupChat(channelId, true)); break;
    case DmMenuAction::exitGroup: korvella::runDetached(chat::quitOrDisbandGroupChat(channelId, false)); break;
    case DmMenuAction::reportGroup:
      korvella::runDetached(report::showReportGroupChatSheet(channelId));
      break;
    case DmMenuAction::reportUser:
      korvella::runDetached(report::showReportUserSheet(dm->recipient));
      break;
    case DmMenuAction::deleteConversation: deleteDmMenuItemAction(channelId); break;
  }
}

}  // namespace korvella::dm_menu
