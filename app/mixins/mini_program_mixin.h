// What the client answers a mini program: the standard API behind the bridge, and opening a mini program in its
// own desktop window.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pages/mini_program/mini_program_bridge.h"

namespace korvella::engine {
class Messenger;
}

namespace korvella::mixins {

using mini_program::Json;

// The standard API: the call's result, or MiniProgramBridgeException (any other error becomes INTERNAL_ERROR).
QCoro::Task<Json> handleMiniProgramStandardApi(QString method, Json params,
                                               mini_program::MiniProgramLaunchContext context,
                                               mini_program::MiniProgramHostOperations host);

Json buildMiniProgramUserInfo(const std::optional<models::UserStruct>& user);
// The authorisation code for the bot, nothing when the bot id is not decimal, the user declines or anything fails.
QCoro::Task<std::optional<QString>> getMiniProgramOauthCode(std::optional<QString> botId);

// Asks the user, once per bot and run, whether the bot's mini program may sign in with the account; tests replace
// it. Unset: the confirmation dialog in the main window.
using MiniProgramOauthConsent = std::function<QCoro::Task<bool>(QString botId)>;
MiniProgramOauthConsent& miniProgramOauthConsent();
// Forgets the answers given in this run.
void resetMiniProgramOauthConsents();

// What a mini program is opened with: the ids given (empty ones left out), the signed-in user and the community.
mini_program::MiniProgramLaunchContext buildMiniProgramLaunchContext(const QString& botId, const QString& channelId,
                                                                     const QString& communityId);

// Opens the mini program at `url` in its own window, with the signed-in user and the community (when given) as
// its launch context; true once the window shows a page.
QCoro::Task<bool> openBrowser(engine::Messenger* messenger, QString botId, QString channelId, QString communityId,
                              QString title, QString url);

}  // namespace korvella::mixins
