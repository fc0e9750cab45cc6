/*
 * Holds the choices behind the invitation screens as functions of their arguments, without
 * requests or stored state. Typed text becomes a code through the link parser and
 * isInvitationCode, and service codes become error texts or endings of a group join. For the
 * pause, pauseStateAt turns an end and a time into a PauseState, which pauseSubtitle then words;
 * the caller supplies the time, so the same input gives the same state. The remaining functions
 * choose card buttons and build localized texts.
 */
#include "app/mixins/invitation_rules.h"

#include <QtCore/QRegularExpression>

#include <chrono>

#include "app/mixins/invitation_mixin.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/invite_links.h"
#include "business_layer/src/utils/link_utils.h"
#include "business_layer/src/utils/text_utils.h"

namespace korvella::mixins {

InvitationKind invitationKind(const api::CodeInfoResult& info) {
  if (info.group) return InvitationKind::groupChat;
  if (info.community) return InvitationKind::community;
  return InvitationKind::user;
}

std::optional<QString> joinCodeFromInput(const QString& text) {
  // An extracted code goes through the same form check as plain text, so a link does not bypass
  // it.
  const QString code = bl::LinkUtils::extractInvitationCode(text).value_or(text);
  if (!isInvitationCode(code)) return std::nullopt;
  return code;
}

// An empty optional equals neither number and ends at the network text, as does any code not
// listed here.
QString invitationErrorText(std::optional<int> businessCode) {
  if (businessCode == bl::kInvalidInvitationCode) return l10n::tr().invitationInvalidOrExpired();
  if (businessCode == 3200) return l10n::tr().invitationUserNotExist();
  return l10n::tr().invitationNetworkError();
}

QString communityMemberCountText(const std::optional<int64_t>& memberCount) {
  return QString::number(memberCount.value_or(1)) + QLatin1Char(' ');
}

UserCardButton userCardButton(bool inviterIsSelf, models::RelationType relation) {
  // Tested first, so the inviter's own card has no button whatever relation is passed in.
  if (inviterIsSelf) return UserCardButton::none;
  if (relation == models::RelationType::friend_) return UserCardButton::sendMessage;
  if (relation == models::RelationType::friendRequestSent) return UserCardButton::requestSent;
  return UserCardButton::addFriend;
}

GroupJoinRefusal groupJoinRefusal(int businessCode) {
  switch (businessCode) {
    case 2402:
      return GroupJoinRefusal::noLongerExists;
    case 2407:
      return GroupJoinRefusal::limitReached;
    case 2411:
      return GroupJoinRefusal::applyPage;
    case 2412:
      return GroupJoinRefusal::appliedPage;
    default:
      return GroupJoinRefusal::toasted;
  }
}

std::vector<PauseOption> pauseOptions(bool pauseRunning) {
  std::vector<PauseOption> options;
  // The cancel entry carries 0 hours, which InvitationPause::choose takes as the end of the pause.
  // While one runs the list is 0, 2, 4, 8, 12, 24; otherwise it starts at 2.
  if (pauseRunning) options.push_back({0, l10n::tr().invitationCancelSuspend()});
  for (const int hours : {2, 4, 8, 12, 24}) options.push_back({hours, l10n::tr().invitationHours(hours)});
  return options;
}

PauseState pauseStateAt(const std::optional<QDateTime>& pausedAt, const QDateTime& now) {
  if (!pausedAt || !pausedAt->isValid()) return {};
  const int64_t left = now.secsTo(*pausedAt);
  // Zero still counts as running: with the end at 12:00:10, the state at 12:00:10 is disabled with
  // 0 seconds left, and at 12:00:11 the difference is -1 and the rows are enabled again.
  if (left < 0) return {};
  return {false, left};
}

QString pauseSubtitle(const PauseState& state) {
  // The seconds alone can't decide this, since 0 stands both for no pause and for the last moment
  // of one.
  if (!state.running()) return QString();
  return l10n::tr().invitationRemainingTime(bl::formatHhMmSs(std::chrono::seconds(state.remainingSeconds)));
}

QString inviteDeadlineText(const api::ManagerInviteCodeListElement& code, const QLocale& locale) {
  // maxAge decides whether the code expires; expiredAt is not read when it is 0.
  if (code.maxAge == 0) return l10n::tr().invitationDeadline(l10n::tr().invitationNever());
  // The day is taken in local time: a code ending at 20:00 UTC shows the next day's date for a
  // reader at UTC+8.
  const QDate date = QDateTime::fromSecsSinceEpoch(code.expiredAt).toLocalTime().date();
  // The catalogue's languages in their year, abbreviated month, day order.
  QString pattern = QStringLiteral("MMM d, yyyy");
  if (locale.language() == QLocale::Chinese) pattern = QStringLiteral("yyyy年M月d日");
  if (locale.language() == QLocale::Hindi) pattern = QStringLiteral("d MMM yyyy");
  return l10n::tr().invitationDeadline(locale.toString(date, pattern));
}

QString qrCodeTitle(const std::optional<api::CodeInfoResult>& info) {
  if (!info) return QString();
  // The community is tested before the group, the reverse of invitationKind, so a record with both
  // gets the community title.
  if (info->community) return l10n::tr().invitationCommunityQr();
  if (info->group) return l10n::tr().invitationGroupQr();
  return QString();
}

HighlightedText splitHighlight(const QString& text) {
  // The match is greedy and needs at least one character between the signs. "Join $Chess$ now"
  // gives "Join ", "Chess" and " now", while "$$" is no match and stays whole in `before`. With
  // more than two signs the highlight runs from the first to the last.
  static const QRegularExpression marked(QStringLiteral("\\$(.+)\\$"));
  const QRegularExpressionMatch match = marked.match(text);
  if (!match.hasMatch()) return {text, QString(), QString()};
  return {text.left(match.capturedStart()), match.captured(1), text.mid(match.capturedEnd())};
}

QString qrMemberLine(const std::optional<int64_t>& memberCount) {
  // A missing count is shown as 0 here, unlike the 1 in communityMemberCountText.
  return l10n::tr().totalMembers(int(memberCount.value_or(0)));
}

}  // namespace korvella::mixins
