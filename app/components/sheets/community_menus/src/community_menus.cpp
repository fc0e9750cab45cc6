/*
 * Turns a member's permissions and a community's state into menu rows, and carries out the action
 * behind a chosen row. communityMenuFacts gathers the facts, CommunityMenus keeps them as a
 * snapshot, and the list builders derive rows from that snapshot without touching the providers.
 * setCommunityId must come first, as it subscribes to the community, its member count and the
 * user's preferences; those listeners keep the header and the direct message switch current, but
 * new rows need a refresh. run receives an action number and asks for a screen, opens a dialog or
 * starts leaving. CommunityPrivacyForm edits the same direct message preference as a draft that is
 * sent only on save.
 */
#include "app/components/sheets/community_menus/src/community_menus.h"

#include <QtCore/QPointer>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/components/format/src/format_widgets.h"
#include "app/components/sheets/report/src/report_sheet.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_member_count.h"
#include "business_layer/src/providers/community/community_privacy.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/http/http_result.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"

namespace korvella::community_menus {

using Action = CommunityMenuAction;

// Any of the five rights opens this block, but manageChannels has no line of its own: a member
// with only that right gets just the notification line, and on a mobile browser nothing.
std::vector<CommunityMenuItem> operationLines(const CommunityMenuFacts& f) {
  std::vector<CommunityMenuItem> out;
  if (!(f.createInstantInvite || f.administrator || f.manageChannels || f.manageCommunity || f.manageRoles)) return out;
  if (f.createInstantInvite) out.push_back({Action::invite, 0xF16C});
  if (!f.mobileBrowser) out.push_back({Action::notification, f.notificationsNothing ? 0xF161 : 0xF11E});
  if ((f.administrator || f.manageCommunity || f.manageRoles) && !f.mobileBrowser)
    out.push_back({Action::settings, 0xF108});
  return out;
}

// Each inner vector is one section, in display order. On the desktop, an owner whose only listed
// right is changeNickname gets two sections: channelVisibility alone, then editProfile with
// allowDm.
std::vector<std::vector<CommunityMenuItem>> menuItems(const CommunityMenuFacts& f) {
  std::vector<std::vector<CommunityMenuItem>> out;
  if (f.manageBot && !f.mobileBrowser) out.push_back({{Action::appIntegration, 0xF215}});
  if (f.manageChannels) {
    std::vector<CommunityMenuItem> section;
    if (!f.mobileBrowser) section = {{Action::createChannel, 0xF286}, {Action::createCategory, 0xF2C6}};
    // The right alone decides whether the section exists, so on a mobile browser it is present
    // without rows.
    out.push_back(section);
  }
  if (!f.mobileBrowser) out.push_back({{Action::channelVisibility, 0xF147}});
  std::vector<CommunityMenuItem> own;
  if (f.changeNickname) own.push_back({Action::editProfile, 0xF12F});
  // This row doesn't depend on any right, so the last section is never empty.
  own.push_back({Action::allowDm, 0xF15A, true});
  if (!f.owner) {
    own.push_back({Action::reportCommunity, 0xF2B6});
    own.push_back({Action::leaveCommunity, 0xF2DD, false, true});
  }
  out.push_back(own);
  return out;
}

// Unlike menuItems, this returns one flat list with divider rows between the groups, and
// mobileBrowser plays no part in it.
std::vector<CommunityMenuItem> headerMenuEntries(const CommunityMenuFacts& f) {
  const CommunityMenuItem divider{Action::divider};
  std::vector<CommunityMenuItem> out;
  if (f.createInstantInvite) out.push_back({Action::invite, 0xF16C});
  if (f.exclusiveInvite) out.push_back({Action::exclusiveInviteLink, 0xF1B4});
  out.push_back(divider);
  if (f.administrator || f.manageCommunity || f.manageRoles) out.push_back({Action::settings, 0xF108});
  if (f.manageChannels) {
    out.push_back({Action::createChannel, 0xF286});
    out.push_back({Action::createCategory, 0xF2C6});
  }
  out.push_back({Action::channelVisibility, 0xF147});
  out.push_back(divider);
  out.push_back({Action::notification, f.notificationsNothing ? 0xF161 : 0xF11E});
  out.push_back({Action::privacySettings, 0xF15A});
  out.push_back(divider);
  // Reporting brings its own divider, so leaving the row out for an owner doesn't put two dividers
  // next to each other.
  if (!f.owner) {
    out.push_back({Action::reportCommunity, 0xF2B6});
    out.push_back(divider);
  }
  if (f.changeNickname) out.push_back({Action::editProfile, 0xF12F});
  if (!f.owner) out.push_back({Action::leaveCommunity, 0xF2DD, false, true});
  return out;
}

// Overrides only the titles that differ in the header menu; the remaining actions fall through to
// itemTitle, so a new action needs a title there first.
QString headerItemTitle(Action a) {
  const auto& t = l10n::tr();
  switch (a) {
    case Action::invite:
      return t.hmInviteMembers();
    case Action::exclusiveInviteLink:
      return t.hmExclusiveInviteLink();
    case Action::settings:
      return t.hmCommunitySettings();
    case Action::notification:
      return t.channelMenuNotificationSettings();
    case Action::privacySettings:
      return t.hmPrivacySettings();
    default:
      return itemTitle(a);
  }
}

// The switch has no default, which lets a compiler warn when an action is added without a title.
// The return after it serves values that match no enumerator.
QString itemTitle(Action a) {
  const auto& t = l10n::tr();
  switch (a) {
    case Action::invite:
      return t.cmInvite();
    case Action::notification:
      return t.cmNotification();
    case Action::settings:
      return t.cmSettings();
    case Action::appIntegration:
      return t.cmAppIntegration();
    case Action::createChannel:
      return t.cmCreateChannel();
    case Action::createCategory:
      return t.cmCreateCategory();
    case Action::channelVisibility:
      return t.cmChannelVisibility();
    case Action::editProfile:
      return t.cmEditProfile();
    case Action::allowDm:
      return t.cmAllowDm();
    case Action::reportCommunity:
      return t.cmReportCommunity();
    case Action::leaveCommunity:
      return t.cmLeaveCommunity();
    case Action::divider:
      return {};
    case Action::exclusiveInviteLink:
      return t.hmExclusiveInviteLink();
    case Action::privacySettings:
      return t.hmPrivacySettings();
  }
  return {};
}

QString itemSubtitle(Action a) { return a == Action::allowDm ? l10n::tr().cmAllowDmSubtitle() : QString(); }

// Reads everything once, at the time of the call; nothing here subscribes. Without a root
// container the owner, invite and notification facts keep their defaults.
CommunityMenuFacts communityMenuFacts(const std::string& communityId) {
  using bl::Permission;
  auto has = [&](Permission p) { return bl::PermissionCalculator::hasCommunityPermission(communityId, {p}); };
  CommunityMenuFacts f;
  f.createInstantInvite = has(Permission::createInstantInvite);
  f.administrator = has(Permission::administrator);
  f.manageChannels = has(Permission::manageChannels);
  f.manageCommunity = has(Permission::manageCommunity);
  f.manageRoles = has(Permission::manageRoles);
  f.manageBot = has(Permission::manageBot);
  f.changeNickname = has(Permission::changeNickname);
  f.mobileBrowser = components::DialogHost().mobileBrowser();
  if (auto* root = provider::Container::root()) {
    if (const auto c = root->read(bl::communityProvider(bl::CommunityKey{communityId}))) {
      // The empty check matters when neither the owner nor the signed-in user is known: two empty
      // ids would compare equal and make the user an owner.
      f.owner = !c->ownerId.empty() && c->ownerId == bl::loggedInUserId();
      f.exclusiveInvite = c->exclusiveInviteActive();
    }
    // Outside the community check on purpose of data: preferences are keyed by id, so the mute
    // state is read even when the community itself isn't available.
    f.notificationsNothing = root->read(bl::userCommunityPrefsProvider(communityId)).communityNotification ==
                             models::NotificationSettingType::nothing;
  }
  return f;
}

namespace {
// `field` names the preference a switch row edits, the same key that setAllowDm and save send. It
// is fixed, so a second switch row would need a field of its own.
QVariantMap entry(const CommunityMenuItem& i) {
  return {{"action", int(i.action)},
          {"title", itemTitle(i.action)},
          {"subtitle", itemSubtitle(i.action)},
          {"glyph", i.glyph},
          {"isSwitch", i.isSwitch},
          {"dangerous", i.dangerous},
          {"field", i.isSwitch ? "allow_dm" : ""}};
}
}  // namespace

// Builds the header from its arguments without reading providers. With no active exclusive invite
// the link stays empty, which copyInvitationLink takes as nothing to copy.
CommunitySheetHeader communitySheetHeader(const models::CommunityStruct& community, int64_t memberCount) {
  CommunitySheetHeader h;
  h.name = QString::fromStdString(community.name);
  h.icon = QString::fromStdString(community.icon);
  // Line breaks become spaces so the description reads as one line: "a\nb" turns into "a b".
  h.description = QString::fromStdString(community.description).replace(QLatin1Char('\n'), QLatin1Char(' '));
  h.memberCount = l10n::tr().numMembers(int(memberCount));
  // A code of blanks is no code.
  if (bl::community_ext::hasActiveExclusiveInvite(community) &&
      !QString::fromStdString(*community.exclusiveCode).trimmed().isEmpty())
    h.invitationLink = bl::LinkUtils::getInvitationLink(QString::fromStdString(*community.exclusiveCode));
  return h;
}

void CommunityMenus::copyInvitationLink() const {
  if (!header2_.invitationLink.isEmpty()) components::CopyText::copy(header2_.invitationLink);
}

// Nothing is returned here: a new count reaches the header through the countWatch_ listener, which
// calls rebuildHeader.
void CommunityMenus::fetchMemberCount() {
  if (auto* root = provider::Container::root(); root && !communityId_.isEmpty())
    root->invalidate(bl::communityMemberCountProvider(communityId_.toStdString()));
}

// Called by both the community and the count listener, so it reads both values afresh instead of
// trusting what the notification carried.
void CommunityMenus::rebuildHeader() {
  auto* root = provider::Container::root();
  std::optional<models::CommunityStruct> community;
  if (root && !communityId_.isEmpty())
    community = root->read(bl::communityProvider(bl::CommunityKey{communityId_.toStdString()}));
  // A found community also implies that root isn't null, which is why the member count can be read
  // below without another check.
  const bool found = community.has_value();
  CommunitySheetHeader next;
  if (found)
    next = communitySheetHeader(*community, root->read(bl::communityMemberCountProvider(community->communityId)));
  // Comparing first keeps QML from redrawing when a notification touched nothing the header shows.
  if (found == found_ && next == header2_) return;
  found_ = found;
  header2_ = std::move(next);
  emit headerChanged();
}

void CommunityMenus::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  // The old subscriptions go before the new ones are made, so a change in the previous community
  // can't update this menu.
  prefsWatch_ = {};
  communityWatch_ = {};
  countWatch_ = {};
  if (auto* root = provider::Container::root(); root && !id.isEmpty()) {
    const std::string key = id.toStdString();
    communityWatch_ = root->listen(bl::communityProvider(bl::CommunityKey{key}),
                                   [this](const auto*, const auto&) { rebuildHeader(); });
    countWatch_ =
        root->listen(bl::communityMemberCountProvider(key), [this](const auto*, const auto&) { rebuildHeader(); });
  }
  // Built at once instead of waiting for a notification. For an empty id this also clears the
  // previous community's header, as nothing is found.
  rebuildHeader();
  if (auto* root = provider::Container::root(); root && !id.isEmpty())
    prefsWatch_ = root->listen(
        bl::userCommunityPrefsProvider(id.toStdString()),
        [this](const auto*, const bl::UserCommunityPrefsState& prefs) {
          // The listener hears about changes to other preferences too; only a different allowDm
          // value is passed on.
          if (prefs.allowDm == allowDm_) return;
          allowDm_ = prefs.allowDm;
          emit allowDmChanged();
        },
        true);
  refresh();
}

// The only place in this code that replaces facts_. A changed right or notification setting shows
// up in the rows after the next call.
void CommunityMenus::refresh() {
  facts_ = communityMenuFacts(communityId_.toStdString());
  emit changed();
}

QVariantList CommunityMenus::operationLinesList() const {
  QVariantList out;
  for (const auto& i : operationLines(facts_)) out.append(entry(i));
  return out;
}

// Doesn't use entry(), because the header menu has its own titles and needs the divider flag,
// while subtitles and switches don't occur in it.
QVariantList CommunityMenus::headerEntriesList() const {
  QVariantList out;
  for (const auto& i : headerMenuEntries(facts_))
    out.append(QVariantMap{{"action", int(i.action)},
                           {"title", headerItemTitle(i.action)},
                           {"glyph", i.glyph},
                           {"dangerous", i.dangerous},
                           {"divider", i.action == Action::divider}});
  return out;
}

QVariantList CommunityMenus::menuItemsList() const {
  QVariantList out;
  for (const auto& section : menuItems(facts_)) {
    QVariantList rows;
    for (const auto& i : section) rows.append(entry(i));
    // The explicit QVariant keeps the sections nested. Appending the bare list would pick the
    // overload that adds its elements, so sections of 1 and 3 rows would give 4 entries instead of
    // 2.
    out.append(QVariant(rows));
  }
  return out;
}

// Asks for confirmation, then leaves, or disbands when the header menu is used by the owner. The
// choice is fixed before the dialog opens, so the text shown and the call made agree.
void CommunityMenus::leaveCommunity() {
  const auto& t = l10n::tr();
  const std::string id = communityId_.toStdString();
  // Ownership is read now: it may have changed since the menu was built.
  auto* container = provider::Container::root();
  std::optional<models::CommunityStruct> community;
  if (container) community = container->read(bl::communityProvider(bl::CommunityKey{id}));
  // An unloaded community or an empty owner id counts as not owned, which leads to the plain
  // leave.
  const bool disband =
      header_ && community && !community->ownerId.empty() && community->ownerId == bl::loggedInUserId();
  components::ConfirmationOptions options;
  // With header_ set no label is passed, which leaves the button text to the dialog.
  options.okText = header_ ? std::optional<QString>() : std::optional<QString>(t.cmLeaveCommunity());
  options.dangerous = true;
  // Expires together with alive_, so the handler can tell after its wait whether the menu still
  // exists before it emits a signal on it.
  std::weak_ptr<bool> alive = alive_;
  // The confirmation closes once the call is through; a refused call shows the service's toast and keeps it open.
  components::DialogAction::Action onOk = [this, alive, id, disband]() -> QCoro::Task<void> {
    // Looked up again because any amount of time may pass before the user confirms.
    auto* root = provider::Container::root();
    if (!root) co_return;
    if (disband)
      co_await root->notifier(bl::communitiesProvider).disband(id);
    else
      co_await root->notifier(bl::communitiesProvider).userLeave(id);
    if (!alive.expired()) emit closeRequested();
  };
  QString text = t.cmLeaveCommunityText(), title = t.cmLeaveCommunity();
  if (disband) {
    text = t.communityBannedDisbandWarning();
    title = t.communityBannedDisband();
  } else if (header_) {
    // The text names the community; when it couldn't be read, the name is empty.
    text = t.hmLeaveCommunityText(community ? QString::fromStdString(community->name) : QString());
  }
  // The lambda captures nothing and takes the task as a parameter, so the coroutine frame owns
  // what it needs after this function returns. Nobody awaits the result, which is why exceptions
  // are caught and logged inside.
  [](QCoro::Task<std::optional<bool>> asked) -> QCoro::Task<> {
    try {
      co_await std::move(asked);
    } catch (const std::exception& e) {
      log::info(std::string("leave community: ") + e.what());
    }
  }(components::showConfirmationDialog(nullptr, std::move(onOk), text, title, options));
}

// allowDm_ isn't touched here: the new value comes back through the preferences listener, so a
// failed update leaves it as it was.
void CommunityMenus::setAllowDm(bool on) {
  auto* root = provider::Container::root();
  if (!root || communityId_.isEmpty()) return;
  Json change = Json::object();
  change["allow_dm"] = on;
  [](provider::Container* c, std::string id, Json values) -> QCoro::Task<> {
    try {
      co_await c->notifier(bl::userCommunityPrefsProvider(id)).userUpdate(std::move(values));
    } catch (const std::exception& e) {
      log::info(std::string("allow direct messages: ") + e.what());
    }
  }(root, communityId_.toStdString(), std::move(change));
}

namespace {
// A titled dialog of the header menu around one of this module's QML contents, shown without waiting for it.
void showMenuDialog(const QString& title, const char* file, QVariantMap properties, QVariantMap extra = {}) {
  components::DialogRouteOptions options;
  options.dialog = std::move(extra);
  // QMap::insert replaces values under keys that already exist, so the entries set here win over
  // the same keys in `extra`.
  options.dialog.insert({{QStringLiteral("title"), QVariantMap{{QStringLiteral("title"), title}}},
                         {QStringLiteral("showDialogClose"), false},
                         {QStringLiteral("childSource"),
                          QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Components/") + QLatin1String(file))},
                         {QStringLiteral("childProperties"), std::move(properties)}});
  [](components::DialogRouteOptions options, std::string what) -> QCoro::Task<> {
    try {
      co_await components::showDialogRoute(std::move(options));
    } catch (const std::exception& e) {
      log::info(what + ": " + e.what());
    }
  }(std::move(options), file);
}
}  // namespace

// Checks the invite again, since the row that leads here comes from a snapshot and the invite may
// have ended meanwhile; then no dialog opens.
void showExclusiveLinkDialog(const std::string& communityId) {
  auto* root = provider::Container::root();
  if (!root) return;
  const auto& community = root->read(bl::communityProvider(bl::CommunityKey{communityId}));
  if (!community || !bl::community_ext::hasActiveExclusiveInvite(*community)) return;
  const QString link = bl::LinkUtils::getInvitationLink(QString::fromStdString(community->exclusiveCode.value_or("")));
  // The content gets both the full link and its display form, so it needn't derive one from the
  // other.
  showMenuDialog(l10n::tr().hmExclusiveInviteLink(), "ExclusiveLinkDialog.qml",
                 {{QStringLiteral("link"), link}, {QStringLiteral("displayLink"), bl::LinkUtils::getDisplayLink(link)}});
}

void showCommunityPrivacySettingsDialog(const std::string& communityId) {
  // Only the id goes to the content. The width travels as `extra`, because it belongs to the
  // dialog's own options and not to the child's properties.
  showMenuDialog(l10n::tr().cmAllowDm(), "CommunityPrivacySettingsDialog.qml",
                 {{QStringLiteral("communityId"), QString::fromStdString(communityId)}},
                 {{QStringLiteral("cardWidth"), 516}});
}

// Loads the stored preference as the starting draft. The listener is empty on purpose of the
// draft: it holds a subscription while the form has this id, but a later change doesn't overwrite
// what the user has set.
void CommunityPrivacyForm::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  prefsWatch_ = {};
  if (auto* root = provider::Container::root(); root && !id.isEmpty())
    prefsWatch_ = root->listen(bl::userCommunityPrefsProvider(id.toStdString()), [](const auto*, const auto&) {});
  emit communityIdChanged();
  setAllowDm(stored());
}

// Answers true when there is no container or no id, so a form without a community shows direct
// messages as allowed.
bool CommunityPrivacyForm::stored() const {
  auto* root = provider::Container::root();
  if (!root || communityId_.isEmpty()) return true;
  return root->read(bl::userCommunityPrefsProvider(communityId_.toStdString())).allowDm;
}

// Changes the draft only; nothing is sent before save. The early return stops a two-way QML
// binding from signalling back and forth.
void CommunityPrivacyForm::setAllowDm(bool on) {
  if (on == allowDm_) return;
  allowDm_ = on;
  emit allowDmChanged();
}

void CommunityPrivacyForm::setBusy(bool on) {
  if (busy_ == on) return;
  busy_ = on;
  emit busyChanged();
}

// Sends the draft and reports the outcome by `saved` or by a toast. busy_ turns further calls away
// until the running one has ended.
void CommunityPrivacyForm::save() {
  auto* root = provider::Container::root();
  if (busy_ || !root || communityId_.isEmpty()) return;
  setBusy(true);
  Json change = Json::object();
  change["allow_dm"] = allowDm_;
  // The form is passed as a QPointer and the rest by value, because the form may be closed while
  // the request runs.
  [](QPointer<CommunityPrivacyForm> self, provider::Container* c, std::string id, Json values) -> QCoro::Task<> {
    // Empty means success from here on, so each failure path must put some text in it; a service
    // error without a message therefore gets the general one.
    QString refusal;
    try {
      co_await c->notifier(bl::userCommunityPrefsProvider(id)).userUpdate(std::move(values));
    } catch (const dal::HttpBusinessError& e) {
      refusal = e.message.isEmpty() ? l10n::tr().cnSaveFailed() : e.message;
    } catch (const std::exception& e) {
      log::info(std::string("allow direct messages: ") + e.what());
      refusal = l10n::tr().cnSaveFailed();
    }
    // Comes before the check on the form, so the user learns of a failure even after closing it.
    if (!refusal.isEmpty())
      if (auto* t = design::Toast::instance()) t->error(refusal);
    if (!self) co_return;
    // Cleared before `saved` is emitted, so a handler of that signal finds the form ready for use.
    self->setBusy(false);
    if (refusal.isEmpty()) {
      emit self->saved();
      co_return;
    }
    // After a failure the draft goes back to the stored value, so the switch doesn't show a
    // setting that wasn't accepted.
    self->setAllowDm(self->stored());
  }(this, root, communityId_.toStdString(), std::move(change));
}

// Takes the number a row carries under "action". A value that matches no case does nothing.
void CommunityMenus::run(int action) {
  const std::string id = communityId_.toStdString();
  // Asks for the menu to close before asking for the screen, so the handlers run in that order
  // when connected directly.
  auto screen = [this](const char* what) {
    emit closeRequested();
    emit screenRequested(QString::fromLatin1(what), communityId_);
  };
  switch (Action(action)) {
    case Action::invite:
      screen("invite");
      break;
    case Action::notification:
      screen("notificationSettings");
      break;
    case Action::settings:
      screen("communitySettings");
      break;
    case Action::appIntegration:
      screen("appIntegration");
      break;
    case Action::createChannel:
      screen("createChannel");
      break;
    case Action::createCategory:
      screen("createCategory");
      break;
    case Action::channelVisibility:
      screen("browseChannels");
      break;
    case Action::editProfile: {
      auto* root = provider::Container::root();
      // A member in privacy mode gets a warning instead of the profile screen, and the early
      // return leaves the menu open.
      if (root && root->read(bl::communityUserPrivateProvider(bl::CommunityContextKey{id, std::nullopt}))) {
        if (auto* t = design::Toast::instance()) t->warning(l10n::tr().cmPrivacyMode());
        return;
      }
      screen("editCommunityProfile");
      break;
    }
    case Action::allowDm:
      break;  // the sheet's form saves the switch
    case Action::reportCommunity:
      emit closeRequested();
      // The id is a by-value parameter, so the report flow doesn't depend on this menu, which has
      // just been asked to close.
      [](std::string c) -> QCoro::Task<> {
        try {
          co_await report::showReportCommunitySheet(std::move(c));
        } catch (const std::exception& e) {
          log::info(std::string("community report: ") + e.what());
        }
      }(id);
      break;
    case Action::leaveCommunity:
      // No closeRequested here: leaveCommunity sends it once the call has succeeded, so cancelling
      // the confirmation keeps the menu.
      leaveCommunity();
      break;
    case Action::divider:
      break;
    case Action::exclusiveInviteLink:
      emit closeRequested();
      showExclusiveLinkDialog(id);
      break;
    case Action::privacySettings:
      emit closeRequested();
      showCommunityPrivacySettingsDialog(id);
      break;
  }
}

}  // namespace korvella::community_menus
