/*
 * Builds and runs two menus for a direct or group conversation: the conversation's own menu, shown
 * as a flat list or as a sheet of sections, and the context menu of its row. In both, the current
 * state is read from the provider container into plain facts, a function turns the facts into
 * entries, and the controller turns the entries into maps for QML. A chosen entry comes back as an
 * action value, and the state is read again before it runs. Requests to the service run detached,
 * so the menu does not wait for them.
 */
#include "app/components/sheets/dm_menu/src/dm_menu.h"
#include "app/components/sheets/dm_menu/src/dm_row_menu.h"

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
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "provider/src/provider.h"
#include "router/src/router.h"
#include "extensions/src/detached_task.h"

namespace korvella::dm_menu {

using models::ChannelType;

namespace {

// Decides two things: the flat menu is empty for these types, and the row menu receives the answer
// as its serviceChannel fact.
bool isServiceType(ChannelType t) {
  return t == ChannelType::systemMessage || t == ChannelType::communityNotice || t == ChannelType::circleNotice ||
         t == ChannelType::circle;
}

}  // namespace

// Works on the facts alone and touches no provider. The result is empty when the conversation is
// unknown, or when it is not a group and the other person's record is absent. The order of the add
// calls is the order on screen.
DmMenu dmMenu(const DmMenuFacts& f) {
  DmMenu out;
  if (!f.dm) return out;
  const auto& dm = *f.dm;
  const bool group = dm.type == ChannelType::groupChat;
  if (!group && !f.partner) return out;
  const auto& tr = l10n::tr();
  // The section mark is dropped while the list is still empty, so a menu cannot open with a
  // divider whichever entry happens to come first.
  auto add = [&](DmMenuAction a, QString label, bool sectionStart, bool danger = false, bool enabled = true) {
    out.entries.push_back({a, std::move(label), enabled, danger, sectionStart && !out.entries.empty()});
  };
  const bool favorited = bl::dm_ext::isFavorited(dm);
  add(DmMenuAction::favorite, favorited ? tr.dmMenuUnfavorite() : tr.dmMenuTopDialogue(), true);
  // Without an active badge the entry stays in the menu but is disabled, which keeps the layout
  // steady.
  add(DmMenuAction::markAsRead, tr.dmMenuMarkAsRead(), false, false, f.badgeEnabled);
  if (dm.type != ChannelType::crypto) add(DmMenuAction::hideChat, tr.dmMenuHideChat(), false);
  // Reading partner is valid here because a non-group conversation without one has already
  // returned. A group may lack a partner, so the group test must stay first.
  if (!group && !f.partner->bot) {
    add(DmMenuAction::profile, tr.dmMenuProfile(), true);
    if (!f.partnerIsFriend && f.partner->userId != f.me) add(DmMenuAction::addFriend, tr.dmMenuAddFriend(), false);
  }
  // The group test is part of the owner test, so everything below that depends on owner is false
  // for a one-to-one conversation, whatever ownerId holds.
  const bool owner = group && dm.ownerId && *dm.ownerId == f.me;
  const bool ownerOrAdmin =
      owner || (group && dm.adminIds && std::find(dm.adminIds->begin(), dm.adminIds->end(), f.me) != dm.adminIds->end());
  const bool banned = bl::dm_ext::isBanned(dm);
  // A banned group loses settings and disbanding even for its owner. Reporting and leaving do not
  // depend on the ban.
  if (group && ownerOrAdmin && !banned) {
    add(DmMenuAction::groupSettings, tr.dmMenuGroupSettings(), true);
    if (owner) add(DmMenuAction::disbandGroup, tr.dmMenuDisbandGroup(), true, true);
  }
  // The owner can neither report nor leave. An administrator who is not the owner gets settings,
  // report and exit; an ordinary member gets report and exit.
  if (group && !owner) {
    add(DmMenuAction::reportGroup, tr.dmMenuReportGroup(), true, true);
    add(DmMenuAction::exitGroup, tr.dmMenuExitGroup(), true, true);
  }
  out.transferNote = owner;
  if (bl::dm_ext::canDelete(dm)) add(DmMenuAction::deleteConversation, tr.dmMenuDeleteConversation(), true, true);
  if (!group && !owner) add(DmMenuAction::reportUser, tr.dmMenuReportUser(), true, true);
  return out;
}

// Takes one snapshot of all that dmMenu needs. Without a root container the facts stay at their
// defaults, and an absent conversation then gives an empty menu.
DmMenuFacts dmMenuFacts(const std::string& channelId) {
  DmMenuFacts f;
  auto* root = provider::Container::root();
  if (!root) return f;
  f.dm = root->read(bl::dmProvider(channelId));
  f.me = bl::loggedInUserId();
  // Without a recipient there is nobody to look up, and partner stays unset; dmMenu accepts that
  // for groups alone.
  if (f.dm && !f.dm->recipient.empty()) {
    f.partner = root->read(bl::userProvider(f.dm->recipient));
    f.partnerIsFriend = root->read(bl::isFriendProvider(f.dm->recipient));
  }
  f.badgeEnabled = root->read(bl::channelBadgeStateProvider(channelId)).enable;
  return f;
}

// Flattens the sections for the desktop: an entry that starts a section is preceded by a separate
// divider record, which carries no action.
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

// An encrypted conversation has a menu once its chat is ready; other types have one at any time.
bool dmMenuOpens(const models::DmChannelStruct& dm) {
  return dm.type != ChannelType::crypto || bl::dm_ext::isCryptoChatReady(dm);
}

// Gives the same entries as the flat list but nested by section, together with the header data.
// Name and icon are filled for groups and left empty otherwise, when userId identifies the person
// instead.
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
    // The current section is not yet in the list, so the list's size is that section's index. For
    // the owner of a group that is not banned, settings open section 1 and disbanding opens
    // section 2, so the note follows section 2. The range test depends on the enum's declaration
    // order: the group actions must stay together between groupSettings and exitGroup.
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
  // The loop stores a section when the next one starts, so the last section has to be stored here.
  if (!current.isEmpty()) sections.push_back(current);
  const bool group = facts.dm && facts.dm->type == ChannelType::groupChat;
  // transferNoteAfter is filled in every case, but it matters just when transferNote is not empty,
  // which is for a group's owner.
  return {{QStringLiteral("group"), group},
          {QStringLiteral("name"), group ? QString::fromStdString(facts.dm->name.value_or(std::string())) : QString()},
          {QStringLiteral("icon"), group ? QString::fromStdString(facts.dm->icon.value_or(std::string())) : QString()},
          {QStringLiteral("userId"), facts.partner ? QString::fromStdString(facts.partner->userId) : QString()},
          {QStringLiteral("transferNote"), menu.transferNote ? l10n::tr().dmMenuTransferNote() : QString()},
          {QStringLiteral("transferNoteAfter"), noteAfter},
          {QStringLiteral("sections"), sections}};
}

// A conversation that is known but may not open its menu is stopped here, before a route is
// pushed. The sheet receives just the channel id and has to fetch its content by it.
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
  // The lambda captures nothing and takes its strings by value because the coroutine outlives this
  // call. Captures would sit in a temporary that is destroyed at the end of the statement, while
  // parameters are kept in the coroutine's own frame.
  [](std::string id, QString title, QString text, QString ok) -> QCoro::Task<> {
    std::optional<bool> confirmed;
    // A confirm port, when one is set, answers in place of the dialog and receives the same title,
    // text and button label.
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
    // A dismissed question gives no value and a refusal gives false; both end here, and just an
    // explicit yes deletes.
    if (confirmed != std::optional<bool>(true)) co_return;
    // Looked up after the wait, not before, since the container may be gone by the time the user
    // answers.
    auto* root = provider::Container::root();
    if (!root) co_return;
    // A failed deletion ends quietly: nothing awaits this coroutine, so there is no caller to hand
    // the exception to.
    try {
      auto deleting = root->notifier(bl::dmsProvider).deleteAndClearHistory(id);
      co_await std::move(deleting);
    } catch (const std::exception&) {
    }
  }(channelId, tr.dmMenuDeleteConversation(), tr.dmMenuDeleteConversationText(), tr.dmMenuDelete());
}

// Takes the integer that entries and sheet put under "action", so the enum's values are the
// contract with QML. Without a container or a known conversation nothing happens.
void DmMenuController::run(const QString& channelIdText, int action) {
  const std::string channelId = channelIdText.toStdString();
  auto* root = provider::Container::root();
  if (!root) return;
  const auto dm = root->read(bl::dmProvider(channelId));
  if (!dm) return;
  auto* router = utils::rootRouter();
  switch (DmMenuAction(action)) {
    case DmMenuAction::favorite:
      // The direction comes from the conversation as read just now, not from the label that was on
      // screen.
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
      // The root router can be null, and this is the one entry here that uses it directly.
      if (router) {
        routes::AddFriendVerificationRoute route;
        route.userId = QString::fromStdString(dm->recipient);
        route.from = models::AddFriendFrom::unknown;
        router->pushLocation(route.location());
      }
      break;
    case DmMenuAction::groupSettings: chat::showGroupChatSettings(channelId); break;
    // The flag picks the operation: true disbands the group, false in the next case leaves it.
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

namespace korvella::dm_menu {

namespace {

using RK = DmRowItemKind;

// The timers offered in the submenu, in seconds and in display order; 0 also stands for no timer.
// burnSecondsOf reports nothing outside this list, so a new duration must be added here to be
// shown as chosen.
constexpr int kBurnSeconds[] = {0, 30, 60, 300, 900, 3600, 86400};

// Holds a copy of the conversation beside the entries built from it, so a caller acts on the same
// state that decided the entries.
struct RowRead {
  models::DmChannelStruct dm;
  std::vector<DmRowItem> items;
};

bool dmMuted(provider::Container& root, const std::string& channelId) {
  return bl::UserPrefsSelector::dmMute(root.read(bl::userPrefsProvider), channelId).isMuted();
}

// Maps the stored duration to one of the offered timers. Fractions of a second are cut off, so 300
// seconds gives 300, while a missing setting or a length not offered, such as 45 seconds, gives 0.
int burnSecondsOf(const models::DmChannelStruct& dm) {
  if (!dm.security || !dm.security->destructDuration) return 0;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*dm.security->destructDuration).count();
  for (int s : kBurnSeconds)
    if (s == seconds) return s;
  return 0;
}

// Both showing and running the row menu go through here, so an entry is judged by the same rules
// each time. The result is empty without a container, a conversation or, outside groups, the other
// person's record.
std::optional<RowRead> readRow(const std::string& channelId) {
  auto* root = provider::Container::root();
  if (!root) return std::nullopt;
  const auto& dm = root->read(bl::dmProvider(channelId));
  if (!dm) return std::nullopt;
  RowRead out;
  out.dm = *dm;
  const bool unread = root->read(bl::channelBadgeStateProvider(channelId)).enable;
  const bool muted = dmMuted(*root, channelId);
  // Groups return before the person is looked up, so the check for a loaded record below does not
  // apply to them.
  if (dm->type == ChannelType::groupChat) {
    GroupRowFacts g;
    g.unread = unread;
    g.favorited = bl::dm_ext::isFavorited(*dm);
    g.muted = muted;
    g.owner = bl::dm_ext::isOwner(*dm);
    g.ownerOrAdmin = bl::dm_ext::isOwnerOrAdmin(*dm);
    out.items = groupRowMenuItems(g);
    return out;
  }
  const auto& user = root->read(bl::userProvider(dm->recipient));
  if (!user) return std::nullopt;  // no menu until the other person's record is loaded
  DmRowFacts f;
  f.encrypted = dm->type == ChannelType::crypto;
  f.serviceChannel = isServiceType(dm->type);
  f.isSelf = user->userId == bl::loggedInUserId();
  f.bot = user->bot;
  f.accountDeleted = user->accountDeleted;
  f.blocked = root->read(bl::isBlockedProvider(dm->recipient));
  f.relation = root->read(bl::relationshipWithUserProvider(dm->recipient));
  f.unread = unread;
  f.favorited = bl::dm_ext::isFavorited(*dm);
  f.muted = muted;
  f.canDelete = bl::dm_ext::canDelete(*dm);
  f.voiceForwardingAllowed = bl::dm_ext::allowVoiceForwarding(*dm);
  out.items = dmRowMenuItems(f);
  return out;
}

// The null string for a divider is a signal, not a missing text: contextMenuRecord turns it into a
// divider. A kind without a case here would reach the final return and be drawn as a divider as
// well.
QString rowLabel(RK kind) {
  const auto& t = l10n::tr();
  switch (kind) {
    case RK::divider: return {};
    case RK::markAsRead: return t.dmMenuMarkAsRead();
    case RK::call: return t.umCall();
    case RK::editRemarks: return t.umEditRemarks();
    case RK::favorite: return t.drmFavorite();
    case RK::unfavorite: return t.drmUnfavorite();
    case RK::mute: return t.drmTurnOnMute();
    case RK::unmute: return t.drmUnmute();
    case RK::createPrivateConversation: return t.umCreatePrivate();
    case RK::hideChat: return t.dmMenuHideChat();
    case RK::deleteConversation: return t.dmMenuDeleteConversation();
    case RK::autoTranslate: return t.drmAutoTranslate();
    case RK::voiceForwarding: return t.drmVoiceForwarding();
    case RK::burnDuration: return t.drmBurnDuration();
    case RK::deleteFriend: return t.umDeleteFriend();
    case RK::block: return t.umBlock();
    case RK::unblock: return t.umUnblock();
    case RK::addFriend: return t.umAddFriend();
    case RK::acceptFriendRequest: return t.umAcceptFriendRequest();
    case RK::cancelFriendRequest: return t.umCancelFriendRequest();
    case RK::report: return t.umReport();
    case RK::groupSettings: return t.dmMenuGroupSettings();
    case RK::disbandGroup: return t.dmMenuDisbandGroup();
    case RK::reportGroup: return t.dmMenuReportGroup();
    case RK::exitGroup: return t.dmMenuExitGroup();
  }
  return {};
}

// Asks, then mutes for ever or unmutes; the preference changes locally first and is then posted.
void confirmDmMute(std::string channelId, models::DmChannelStruct dm) {
  auto* root = provider::Container::root();
  if (!root) return;
  // Read once, before the question, and captured by the callback. OK therefore does what the
  // dialog's text said, even if the mute state changes while it is open.
  const bool muted = dmMuted(*root, channelId);
  const bool group = dm.type == ChannelType::groupChat;
  const auto& t = l10n::tr();
  QString name;
  if (group) {
    name = QString::fromStdString(dm.name.value_or(""));
  } else {
    // When the person's record is not loaded the name stays empty and the question is asked all
    // the same.
    const auto& user = root->read(bl::userProvider(dm.recipient));
    if (user) name = QString::fromStdString(user->nickname);
  }
  const QString text = group ? (muted ? t.drmGroupUnmuteText(name) : t.drmGroupMuteText())
                             : (muted ? t.drmDmUnmuteText(name) : t.drmDmMuteText());
  // Runs when the user confirms, possibly much later, so it holds its own copy of the id and looks
  // the container up again.
  auto ok = [channelId, muted]() -> QCoro::Task<void> {
    auto* root = provider::Container::root();
    if (!root) co_return;
    models::MutePrefs prefs;
    // A duration of 0 lifts the mute and minus one second means for ever, stored as -1,000,000
    // microseconds.
    prefs.duration = muted ? std::chrono::microseconds(0) : std::chrono::microseconds(std::chrono::seconds(-1));
    try {
      co_await root->notifier(bl::userPrefsProvider).userUpdateDMMute(channelId, prefs);
    } catch (const std::exception&) {
    }
  };
  components::ConfirmationOptions options;
  // Callback, texts and options are passed by value so that the coroutine's frame owns them while
  // the dialog is open; the locals of this function are gone by then.
  korvella::runDetached([](decltype(ok) ok, QString text, QString title, components::ConfirmationOptions options)
                            -> QCoro::Task<> {
    co_await components::showConfirmationDialog(utils::rootRouter(), ok, text, title, options);
  }(ok, text, muted ? t.drmUnmute() : t.drmTurnOnMute(), options));
}

}  // namespace

// Tests for a null label, not an empty one: an empty but non-null text still makes an ordinary
// entry. A divider record holds nothing but its mark.
QVariantMap contextMenuRecord(const QString& label, const char* action, bool enabled, bool dangerous,
                              std::optional<bool> checked) {
  if (label.isNull()) return {{QStringLiteral("isDivider"), true}};
  QVariantMap m{{QStringLiteral("label"), label},
                {QStringLiteral("action"), QString::fromLatin1(action)},
                {QStringLiteral("enabled"), enabled},
                {QStringLiteral("dangerous"), dangerous}};
  // No value means no checkbox at all, whereas false gives a checkbox that is not ticked.
  if (checked)
    m.insert(QStringLiteral("trailing"),
             QVariantMap{{QStringLiteral("kind"), QStringLiteral("checkbox")}, {QStringLiteral("value"), *checked}});
  return m;
}

// One shared slot for the whole process, returned by reference so that the handler can be
// installed from outside. It may still be empty, which is why runRow tests it before the call.
UserEntryRunner& userEntryRunner() {
  static UserEntryRunner runner;
  return runner;
}

// Joins each entry with its label and key. The key goes back to runRow as the action, so both must
// take it from dmRowItemKey.
QVariantList DmMenuController::rowEntries(const QString& channelId) const {
  const auto read = readRow(channelId.toStdString());
  if (!read) return {};
  const int burn = burnSecondsOf(read->dm);
  QVariantList out;
  for (const auto& e : read->items) {
    std::optional<bool> checked;
    if (e.checkable) checked = e.checked;
    // This state is kept in the channel's preferences and is not among the row facts, so it is
    // read here and replaces the entry's own check mark. The container exists at this point,
    // because readRow has just succeeded with it.
    if (e.kind == RK::autoTranslate)
      checked =
          provider::Container::root()->read(bl::userChannelPrefsProvider(channelId.toStdString())).translate.autoTranslate;
    QVariantMap m = contextMenuRecord(rowLabel(e.kind), dmRowItemKey(e.kind), e.enabled, e.dangerous, checked);
    // The children share the action "burn" and differ in value. The listed timers are distinct and
    // burn is one of them, so exactly one child is ticked; with no timer set it is the child for
    // 0.
    if (e.kind == RK::burnDuration) {
      QVariantList children;
      for (int s : kBurnSeconds)
        children << QVariantMap{
            {QStringLiteral("label"), l10n::tr().selfDestructBurnBySeconds(QString::number(s))},
            {QStringLiteral("action"), QStringLiteral("burn")},
            {QStringLiteral("value"), s},
            {QStringLiteral("trailing"),
             QVariantMap{{QStringLiteral("kind"), QStringLiteral("check")}, {QStringLiteral("value"), s == burn}}}};
      m.insert(QStringLiteral("children"), children);
      m.insert(QStringLiteral("width"), 220);
    }
    out << m;
  }
  return out;
}

// Reads the row afresh and looks the action up among the entries it would show now. A click from a
// menu that has gone stale finds no entry, or a disabled one, and does nothing.
void DmMenuController::runRow(const QString& channelIdText, const QString& action, int value) {
  const std::string channelId = channelIdText.toStdString();
  const auto read = readRow(channelId);
  auto* root = provider::Container::root();
  if (!read || !root) return;
  const bool burn = action == QLatin1String("burn");
  std::optional<DmRowItem> item;
  // A submenu choice arrives as "burn" and is matched to its parent entry by kind, while other
  // actions match by key. Dividers are skipped because they cannot be run.
  for (const auto& e : read->items)
    if (e.kind != RK::divider && (burn ? e.kind == RK::burnDuration : action == QLatin1String(dmRowItemKey(e.kind))))
      item = e;
  if (!item || !item->enabled) return;
  const auto& dm = read->dm;
  auto& dms = root->notifier(bl::dmsProvider);
  switch (item->kind) {
    case RK::markAsRead:
      korvella::runDetached(root->notifier(bl::readStateProvider(channelId)).clearReadState());
      break;
    case RK::favorite:
    case RK::unfavorite:
      // The kind found in the fresh menu gives the direction: true for favorite, false for
      // unfavorite.
      korvella::runDetached(dms.favorite(channelId, item->kind == RK::favorite));
      break;
    case RK::mute:
    case RK::unmute:
      // Both kinds take the same path, as confirmDmMute reads the mute state itself and picks the
      // question from it.
      confirmDmMute(channelId, dm);
      break;
    case RK::hideChat:
      korvella::runDetached(dms.closeDm(channelId));
      break;
    case RK::deleteConversation:
      deleteDmMenuItemAction(channelId);
      break;
    case RK::autoTranslate: {
      auto& prefs = root->notifier(bl::userChannelPrefsProvider(channelId));
      // The stored value is read at the time of the click and inverted, so the tick that was on
      // screen is not relied on.
      const bool on = root->read(bl::userChannelPrefsProvider(channelId)).translate.autoTranslate;
      korvella::runDetached(prefs.userSetAutoTranslate(!on));
      break;
    }
    case RK::voiceForwarding:
      korvella::runDetached(dms.allowForwardVoice(!bl::dm_ext::allowVoiceForwarding(dm), channelId));
      break;
    // The parent entry is matched by its own key as well, but then no timer was chosen and nothing
    // is sent. With 300 set, choosing 300 again sends nothing either, while choosing 60 does.
    case RK::burnDuration:
      // The timer already set sends nothing.
      if (burn && value != burnSecondsOf(dm))
        dms.setSelfDestructDuration(channelId, std::chrono::seconds(value), true);
      break;
    case RK::groupSettings:
      chat::showGroupChatSettings(channelId);
      break;
    case RK::disbandGroup:
    case RK::exitGroup:
      // Both kinds share one call, and its flag is true just for disbanding.
      korvella::runDetached(chat::quitOrDisbandGroupChat(channelId, item->kind == RK::disbandGroup));
      break;
    case RK::reportGroup:
      korvella::runDetached(report::showReportGroupChatSheet(channelId));
      break;
    // Calls, remarks, friendship, blocking, reporting a person and the like end here. The action's
    // key is passed on unchanged, so the installed runner must know the same keys; without a
    // runner the click does nothing.
    default:
      // The person's entries, as the user menu runs them in this conversation.
      if (userEntryRunner()) userEntryRunner()(QString::fromStdString(dm.recipient), channelIdText, action);
      break;
  }
}

}  // namespace korvella::dm_menu
