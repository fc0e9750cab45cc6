// The decisions of the invitation screens, apart from their layout: what a card shows, what a typed text joins,
// how a refused group join ends, the pause choice and countdown of the code list, the QR page's texts.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "data_access_layer/src/api/invite_api.h"
#include "data_access_layer/src/models/relation_type.h"

namespace korvella::mixins {

enum class InvitationKind { user, community, groupChat };
// A record with a group is a group chat even when it names a community too.
InvitationKind invitationKind(const api::CodeInfoResult& info);

// The code a typed text joins: the code of an invitation link of the current environment, else the text itself
// when it has the form of a code. Nothing means "Invitation code error" and no request.
std::optional<QString> joinCodeFromInput(const QString& text);

// The error card's text for a failed code lookup: the service's code when the service refused it, else nothing.
QString invitationErrorText(std::optional<int> businessCode);

// "1 " for a community without a member count: the inviter at least is a member.
QString communityMemberCountText(const std::optional<int64_t>& memberCount);

enum class UserCardButton { none, sendMessage, requestSent, addFriend };
UserCardButton userCardButton(bool inviterIsSelf, models::RelationType relation);

enum class GroupJoinRefusal { noLongerExists, limitReached, applyPage, appliedPage, toasted };
// The service codes 2402, 2407, 2411 and 2412 have their own ending; every other was toasted by the join.
GroupJoinRefusal groupJoinRefusal(int businessCode);

struct PauseOption {
  int hours = 0;  // 0 ends a running pause
  QString title;
};
std::vector<PauseOption> pauseOptions(bool pauseRunning);

struct PauseState {
  bool enabled = true;           // rows take input
  int64_t remainingSeconds = 0;  // shown while > 0 or while the pause still runs
  bool running() const { return !enabled; }
};
PauseState pauseStateAt(const std::optional<QDateTime>& pausedAt, const QDateTime& now);
// "Remaining time: HH:MM:SS" while a pause runs, else "".
QString pauseSubtitle(const PauseState& state);

// "Invitation Deadline : <yMMMd date>" or "... : never" for a code that does not expire.
QString inviteDeadlineText(const api::ManagerInviteCodeListElement& code, const QLocale& locale);

QString qrCodeTitle(const std::optional<api::CodeInfoResult>& info);
// A catalogue text with one part between "$" signs: the parts before, between (without the signs) and after.
struct HighlightedText {
  QString before, highlight, after;
};
HighlightedText splitHighlight(const QString& text);
QString qrMemberLine(const std::optional<int64_t>& memberCount);

}  // namespace korvella::mixins
