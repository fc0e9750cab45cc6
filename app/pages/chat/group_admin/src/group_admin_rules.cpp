/*
 * Turns group data and roles into the rows, texts and results that the group pages show, with no
 * request and no state kept between calls. memberPageRange gives the range to ask for and
 * mergeMemberPage folds the answer into the caller's own list and count; the other functions take
 * values and return values. Texts are looked up through l10n::tr() at each call. The administrator
 * list and picker take their count line and their limit from here.
 */
#include "app/pages/chat/group_admin/src/group_admin_rules.h"

#include <QtCore/QDateTime>

#include <algorithm>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::chat {

MemberPageResult mergeMemberPage(std::vector<models::UserStruct>& members, int64_t& memberCount,
                                 const api::MemberListDataStruct& page, bool isInit, int pageSize) {
  // A page without an item list is treated as an empty one: nothing is added and the result is
  // noMore.
  const auto& items = page.items ? *page.items : std::vector<api::MemberListItemStruct>{};
  const auto n = int64_t(items.size());
  if (isInit) {
    members.clear();
    memberCount = page.count.value_or(n);
  }
  for (const auto& item : items) {
    if (item.type == std::optional<std::string>("group") || !item.userId || !item.username || !item.avatar) continue;
    // The service's list may shift between two pages: a member already shown stays where it is.
    const bool listed = std::any_of(members.begin(), members.end(),
                                    [&](const models::UserStruct& u) { return u.userId == *item.userId; });
    if (listed) continue;
    models::UserStruct u;
    u.userId = *item.userId;
    u.nickname = item.nickname.value_or(std::string());
    u.username = *item.username;
    u.avatar = *item.avatar;
    u.avatarNft = item.avatarNft;
    members.push_back(std::move(u));
  }
  // Skipped items still count here: 50 sent with 5 unusable is success, 49 sent is noMore.
  // Counting the added members instead would end the paging too early.
  return n < pageSize ? MemberPageResult::noMore : MemberPageResult::success;
}

std::pair<int64_t, int64_t> memberPageRange(int page, int pageSize) {
  // At the default size page 1 gives {0, 50} and page 2 gives {50, 100}.
  return {int64_t(page - 1) * pageSize, int64_t(page) * pageSize};
}

QString memberCountLine(int64_t memberCount) {
  if (memberCount < 1) return {};
  return l10n::tr().groupInfoMemberCount(qint64(memberCount - 1));
}

QString applyBadgeText(int64_t applyCount) {
  if (applyCount <= 0) return {};
  return applyCount < 100 ? QString::number(applyCount) : QStringLiteral("...");
}

GroupInfoRows groupInfoRows(bool ownerOrAdmin, models::InviteMode mode) {
  return {ownerOrAdmin || mode != models::InviteMode::onlyOwner, ownerOrAdmin};
}

GroupSettingsRows groupSettingsRows(bool isOwner, bool isOwnerOrAdmin,
                                    const std::optional<std::vector<std::string>>& avatarMembers) {
  GroupSettingsRows rows;
  rows.editable = isOwnerOrAdmin;
  rows.manage = isOwnerOrAdmin;
  rows.disband = isOwner;
  // Without a member list an owner gets no exit row, as 1 is below the 2 it needs.
  const std::size_t members = avatarMembers ? avatarMembers->size() : 1;
  // An owner alone has nobody to hand the group to: only disbanding is left.
  rows.exit = !isOwner || members >= 2;
  rows.exitTip = isOwner && rows.exit;
  return rows;
}

QString groupNameError(const QString& name) {
  const auto& tr = l10n::tr();
  if (name.isEmpty()) return tr.groupSettingsNameHint();
  // QString counts UTF-16 units, so a character outside the basic plane takes two of the 1024.
  if (name.size() > kGroupNameMaxLength) return tr.groupSettingsNameTooLong();
  return {};
}

QString inviteModeLabel(models::InviteMode mode) {
  const auto& tr = l10n::tr();
  switch (mode) {
    case models::InviteMode::onlyOwner: return tr.groupInviteModeOnlyOwner();
    case models::InviteMode::ownerConfirm: return tr.groupInviteModeOwnerConfirm();
    default: return tr.groupInviteModeAll();
  }
}

nlohmann::json groupSettingsPatch(const std::string& channelId, const std::optional<std::string>& name,
                                  const std::optional<std::string>& icon) {
  nlohmann::json body{{"channel_id", channelId}};
  if (name) body["name"] = *name;
  if (icon) body["icon"] = *icon;
  return body;
}

InviteCodeTexts inviteCodeTexts(int64_t expiredAt, int64_t maxAge, int64_t maxCount, int64_t remainingCount) {
  const auto& tr = l10n::tr();
  InviteCodeTexts out;
  // Either value at or below zero means no end; otherwise the end is written in local time.
  out.expiry = expiredAt <= 0 || maxAge <= 0
                   ? tr.groupInviteNever()
                   : QDateTime::fromSecsSinceEpoch(expiredAt).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
  out.usesLeft = maxCount <= 0 ? tr.groupInviteUnlimited() : QString::number(std::max<int64_t>(0, remainingCount));
  return out;
}

AdminPick adminPick(bool selected, std::size_t selectedCount, std::size_t existingAdmins) {
  if (selected) return AdminPick::remove;
  // The comparison comes first because the subtraction is unsigned and would wrap above three
  // administrators. With 1 existing, room is 2: a pick is added while 0 or 1 are selected and
  // refused at 2.
  const std::size_t room = existingAdmins >= std::size_t(kGroupAdminLimit) ? 0 : kGroupAdminLimit - existingAdmins;
  return selectedCount >= room ? AdminPick::refuse : AdminPick::add;
}

QString adminCountLine(int count) { return l10n::tr().groupAdminCount(qint64(count), qint64(kGroupAdminLimit)); }

}  // namespace korvella::chat
