/*
 * Turns permission sets, role positions, colours and wizard input into the values the role pages
 * show or send. The functions keep no state between calls: the caller hands in the roles, bits and
 * overwrites, and apart from the permission texts, which follow the active language, results
 * depend on the arguments alone. Permission groups are built first and then narrowed by the
 * filter, while the wizard's second body is built on top of the first.
 */
#include "app/pages/roles/role_decisions.h"

#include <QtGui/QTextDocument>

#include <algorithm>

#include "app/permissions/permission_ext.h"
#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::app::roles {

using bl::Permission;

// Built anew on each call so that the titles follow a change of language. The order here is the
// order of the rows on screen.
std::vector<PermissionGroup> permissionGroups() {
  const auto& t = l10n::tr();
  using P = Permission;
  return {
      {t.rlGroupBasic(), {P::viewChannels, P::manageChannels, P::manageRoles, P::manageCommunity, P::manageStickers}},
      {t.rlGroupMembers(),
       {P::createInstantInvite, P::changeNickname, P::manageNicknames, P::kickMembers, P::banMembers,
        P::moderateMembers}},
      {t.rlGroupText(),
       {P::sendContent, P::embedLinks, P::attachFiles, P::addReactions, P::manageMessages, P::sendVoiceMessage}},
      {t.rlGroupVoice(), {P::connect, P::speak, P::stream, P::muteMembers, P::deafenMembers, P::moveMembers}},
      {t.rlGroupCircle(), {P::postCircle, P::postComment, P::manageCircle, P::manageChannelsCircle}},
      {t.rlGroupActivity(), {P::manageEvents, P::createEvents}},
      {t.rlGroupApp(), {P::manageBot, P::useApplicationCommands}},
      {t.rlGroupAdvanced(), {P::administrator}},
  };
}

std::vector<PermissionGroup> filterPermissionGroups(const QString& filter) {
  const QString needle = filter.toLower();
  std::vector<PermissionGroup> out;
  for (PermissionGroup& group : permissionGroups()) {
    // Only permission titles are searched, not group titles or descriptions. An empty filter is
    // contained in every title, so it keeps all groups.
    std::erase_if(group.permissions,
                  [&](Permission p) { return !PermissionExt::getDesc(p).title.toLower().contains(needle); });
    if (!group.permissions.empty()) out.push_back(std::move(group));
  }
  return out;
}

bool permissionSwitchEnabled(Permission p, bool ownerEntry, const PermissionEditor& editor) {
  // The order of the checks matters. The owner entry comes first, so its switches stay fixed even
  // for the owner; administrator is refused before the bits are looked at, so holding that bit is
  // not enough to pass it on.
  if (ownerEntry) return false;
  if (editor.isOwner) return true;
  if (p == Permission::administrator) return false;
  return bl::PermissionSelector::hasPermission(p, editor.bits);
}

uint64_t switchPermission(uint64_t set, Permission p, bool on) {
  const uint64_t bit = bl::PermissionX::value(p);
  // Setting a bit twice or clearing one that is not set changes nothing: 0101 with bit 0010 gives
  // 0111 when on and stays 0101 when off.
  return on ? (set | bit) : (set & ~bit);
}

models::ChannelOverwrite pickedRoleOverwrite(const models::ChannelOverwrites& channelOverwrites,
                                             const std::string& communityId, const std::string& channelId,
                                             const std::string& roleId) {
  // The everyone role's overwrite is stored under the community's own id. Without one the channel
  // counts as public; with viewing denied and not allowed it is private, and the new overwrite
  // starts with the view bit.
  const models::ChannelOverwrite* everyone = channelOverwrites.find(communityId);
  const bool isPublic = !everyone || overwriteHasViewPermission(everyone->allow, everyone->deny);
  models::ChannelOverwrite o;
  o.allow = isPublic ? 0 : bl::PermissionX::viewChannel;
  o.id = roleId;
  o.channelId = channelId;
  return o;
}

bool roleEditable(const models::RoleStruct& role, bool userIsOwner, const models::RolePtr& userHighest) {
  // Equal positions pass: with a highest role at 5, a role at 5 can be changed and one at 6
  // cannot. A null highest role passes every role.
  return userIsOwner || !userHighest || role.position <= userHighest->position;
}

std::vector<models::RolePtr> canEditRolesList(const std::vector<models::RolePtr>& sortedOthers, bool userIsOwner,
                                              const models::RolePtr& userHighest) {
  // The order of the input is kept, so the caller has to pass the roles sorted.
  std::vector<models::RolePtr> out;
  for (const auto& r : sortedOthers)
    if (r->type != models::CommunityRoleType::everyone && roleEditable(*r, userIsOwner, userHighest)) out.push_back(r);
  return out;
}

QString colorLabel(std::optional<int64_t> argb) {
  // The padding keeps six digits for dark colours: 0xFF00000A becomes #00000A. An absent colour
  // gives #FFFFFF.
  return QStringLiteral("#%1").arg(opaqueColor(argb) & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

const std::array<uint32_t, 19>& colorPresets() {
  static constexpr std::array<uint32_t, 19> presets{0xFF95A5A6, 0xFF1ABC9C, 0xFF2ECC71, 0xFF9B59B6, 0xFFE91E63,
                                                    0xFFF1C40F, 0xFFE67E22, 0xFFE74C3C, 0xFF607D8B, 0xFF5B88F9,
                                                    0xFF11806A, 0xFF1F8B4C, 0xFF206694, 0xFF71368A, 0xFFAD1457,
                                                    0xFFFF57A8, 0xFFC27C0E, 0xFFA84300, 0xFF992D22};
  return presets;
}

api::CreateRoleBody stepOneBody(const QString& name, std::optional<int64_t> color) {
  api::CreateRoleBody body;
  const QString trimmed = name.trimmed();
  body.name = trimmed.isEmpty() ? std::string("New Role") : trimmed.toStdString();
  // An absent colour is sent as 0, although opaqueColor draws it as white. 0xFF1ABC9C is sent as
  // 0x1ABC9C.
  body.color = color ? (*color & 0xFFFFFF) : 0;
  return body;
}

api::CreateRoleBody stepTwoBody(const api::CreateRoleBody& stepOne, const models::RoleTemplateStruct* chosen) {
  api::CreateRoleBody body;
  body.name = stepOne.name;
  body.color = stepOne.color;
  body.icon = stepOne.icon;
  // Points into `chosen`, so nothing is copied. No template and a template without content end the
  // same way: both flags false and permissions "0".
  const models::RoleTemplateContentStruct* content = chosen && chosen->content ? &*chosen->content : nullptr;
  body.mentionable = content && content->isMentionable();
  body.visible = content && content->isVisible();
  body.permissions = content ? content->permissionsOrZero() : "0";
  return body;
}

QString templateDescriptionHtml(const QString& markdown, const QString& checkColor) {
  // Stands in for "- " while the markdown is parsed; left as it is, the parser would turn those
  // lines into a list with its own bullets. Every "- " is taken, also one in the middle of a line.
  static const QString kDash = QStringLiteral("[dash]");
  QString text = markdown;
  text.replace(QStringLiteral("- "), kDash);
  // Each former list line keeps its own line: a hard break ends every line.
  text.replace(QStringLiteral("\n"), QStringLiteral("  \n"));
  QTextDocument doc;
  doc.setMarkdown(text);
  QString html = doc.toHtml();
  // Put in after toHtml() so that the span does not pass through the markdown parser. The colour
  // is escaped because it lands inside an attribute.
  const QString check = QStringLiteral("<span style=\"font-family:'icons'; font-size:16px; color:%1;\">&#xF21F;</span>")
                            .arg(checkColor.toHtmlEscaped());
  html.replace(kDash, check);
  return html;
}

}  // namespace korvella::app::roles
