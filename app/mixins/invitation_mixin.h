// What the invite screens share: revoking a code, the channel a code leads to, how many uses a code has left,
// the landing page of a code and whether a typed text can be a code.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/api/invite_api.h"

namespace korvella::provider {
class Container;
}
namespace korvella::router {
class Router;
}

namespace korvella::mixins {

struct InvitationPorts {
  std::function<void(const QString& text)> successToast;
  // Runs after the next frame.
  std::function<void(std::function<void()> work)> afterFrame;
};
InvitationPorts& invitationPorts();

// Revokes the code on the service (a refusal is toasted and raised: nothing after it runs), runs `onRevoked`,
// and when the code is the invite link held under `inviteLinkId`, has that link fetched again after the next
// frame. Then the success toast: `successText`, or "Cancellation successful".
QCoro::Task<> deleteInviteCode(provider::Container& container, std::function<void()> onRevoked,
                               std::string inviteLinkId, std::string code,
                               std::optional<QString> successText = std::nullopt);

// The channel's name in its community, or the group chat's name without a community; "" when unknown.
QString getChannelName(provider::Container& container, const std::string& channelId, const std::string& communityId);

// "Infinity" for a code without a use limit, else the uses left followed by " times".
QString remainingInvite(const api::ManagerInviteCodeListElement& code);

// One or more of the letters a to z and A to Z, digits and "_": a code that may go into a request path.
bool isInvitationCode(const QString& text);

// The landing page of a code, on top (first closing the current page with `replace`).
void openInvitationPage(router::Router& router, const QString& code, std::optional<api::CodeInfoResult> data,
                        bool replace = false, std::optional<QString> widgetCommunityId = std::nullopt);

// The join dialog's action on the typed text. A text that is neither an invite link of this environment nor a
// code shows "Invitation code error" and sends nothing. Otherwise the code's information is read first; then,
// while `mounted` holds, the landing page opens on top, also after a refusal: its error card says why.
QCoro::Task<> joinWithInviteText(provider::Container& container, router::Router& router, QString text,
                                 std::function<bool()> mounted = nullptr);

}  // namespace korvella::mixins
