// Derived values of records and the small text formats that several screens share: a message's shown
// reactions, a user's NFT avatar, whether a bot may join a community, the card of an NFT, a translation
// language's name, and the wallet forms' address and mnemonic formats.
#pragma once

#include <QtCore/QString>

#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/app_store.h"
#include "data_access_layer/src/models/message.h"
#include "data_access_layer/src/models/preference_records.h"
#include "data_access_layer/src/models/user.h"
#include "data_access_layer/src/models/wallet_records.h"

namespace korvella::mixins {

namespace message_x {
// The reactions whose name is a built-in emoji, in their order; others are never drawn.
std::vector<models::ReactionPtr> showReactions(const models::MessageStruct& message);
}  // namespace message_x

namespace user_x {
// The avatar NFT's picture: its value up to the first comma; none without one.
std::optional<std::string> avatarNftUrl(const models::UserStruct& user);
bool isShowNftAvatar(const models::UserStruct& user);
}  // namespace user_x

namespace robot_x {
bool canInstallToCommunity(const models::RobotListResult& bot, const std::string& communityId);
}  // namespace robot_x

namespace nft_x {
models::Nft toDetailNft(const models::NftCardInfo& card);
}  // namespace nft_x

namespace translation_lang_x {
QString text(models::TranslationLang lang);
}  // namespace translation_lang_x

namespace community_x {
// Administrator, manage community or manage roles held by the signed-in user.
bool hasAdminOrManagePermission(const std::string& communityId);
}  // namespace community_x

namespace string_x {
// Empty text is never an address; no trimming.
bool isEmail(const QString& text);
// The first 6 characters, "..." and the last `endLen` once the text is longer than 2 × (endLen + 6).
QString getFormatEllipsisAddress(const QString& address, int endLen = 6);
// Four words a line. Leading and trailing blanks are trimmed first, so a pasted phrase that starts with a
// blank still gets four words on its first line.
QString getFormatMnemonic(const QString& phrase);
}  // namespace string_x

}  // namespace korvella::mixins
