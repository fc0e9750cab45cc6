/*
 * Turns a permission into a title and a description in the current language. getDesc is one switch
 * with a case per permission; getDescForChannel answers the channel-specific wordings first and
 * hands everything else to getDesc, so a text changed there also changes in channels unless it is
 * overridden. Neither function keeps state, so a caller that holds a result across a language
 * change keeps the old words until it asks again.
 */
#include "app/permissions/permission_ext.h"

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::app {

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// at a permission added without its words.
PermissionDesc PermissionExt::getDesc(bl::Permission p) {
  using P = bl::Permission;
  // Fetched on each call and not cached, so that a language change takes effect at the next call.
  const auto& t = l10n::tr();
  switch (p) {
    case P::createInstantInvite:
      return {t.permTitleCreateInstantInvite(), t.permDescCreateInstantInvite()};
    case P::kickMembers:
      return {t.permTitleKickMembers(), t.permDescKickMembers()};
    case P::banMembers:
      return {t.permTitleBanMembers(), t.permDescBanMembers()};
    case P::administrator:
      return {t.permTitleAdministrator(), t.permDescAdministrator()};
    case P::viewChannels:
      return {t.permTitleViewChannels(), t.permDescViewChannels()};
    case P::manageChannels:
      return {t.permTitleManageChannels(), t.permDescManageChannels()};
    case P::manageChannelsCircle:
      return {t.permTitleManageChannelsCircle(), t.permDescManageChannelsCircle()};
    case P::viewCircleChannel:
      return {t.permTitleViewCircleChannel(), t.permDescViewCircleChannel()};
    case P::manageCommunity:
      return {t.permTitleManageCommunity(), t.permDescManageCommunity()};
    case P::manageRoles:
      return {t.permTitleManageRoles(), t.permDescManageRoles()};
    case P::sendContent:
      return {t.permTitleSendContent(), t.permDescSendContent()};
    case P::addReactions:
      return {t.permTitleAddReactions(), t.permDescAddReactions()};
    case P::manageStickers:
      return {t.permTitleManageStickers(), t.permDescManageStickers()};
    case P::attachFiles:
      return {t.permTitleAttachFiles(), t.permDescAttachFiles()};
    case P::manageMessages:
      return {t.permTitleManageMessages(), t.permDescManageMessages()};
    case P::moderateMembers:
      return {t.permTitleModerateMembers(), t.permDescModerateMembers()};
    case P::manageBot:
      return {t.permTitleManageBot(), t.permDescManageBot()};
    case P::readMessageHistory:
      return {t.permTitleReadMessageHistory(), t.permDescReadMessageHistory()};
    case P::postCircle:
      return {t.permTitlePostCircle(), t.permDescPostCircle()};
    case P::manageCircle:
      return {t.permTitleManageCircle(), t.permDescManageCircle()};
    case P::postComment:
      return {t.permTitlePostComment(), t.permDescPostComment()};
    case P::changeNickname:
      return {t.permTitleChangeNickname(), t.permDescChangeNickname()};
    case P::manageNicknames:
      return {t.permTitleManageNicknames(), t.permDescManageNicknames()};
    case P::embedLinks:
      return {t.permTitleEmbedLinks(), t.permDescEmbedLinks()};
    case P::sendVoiceMessage:
      return {t.permTitleSendVoiceMessage(), t.permDescSendVoiceMessage()};
    case P::connect:
      return {t.permTitleConnect(), t.permDescConnect()};
    case P::speak:
      return {t.permTitleSpeak(), t.permDescSpeak()};
    case P::stream:
      return {t.permTitleStream(), t.permDescStream()};
    case P::useSoundboard:
      return {t.permTitleUseSoundboard(), t.permDescUseSoundboard()};
    case P::useExternalSounds:
      return {t.permTitleUseExternalSounds(), t.permDescUseExternalSounds()};
    case P::useEmbeddedActivities:
      return {t.permTitleUseEmbeddedActivities(), t.permDescUseEmbeddedActivities()};
    case P::muteMembers:
      return {t.permTitleMuteMembers(), t.permDescMuteMembers()};
    case P::deafenMembers:
      return {t.permTitleDeafenMembers(), t.permDescDeafenMembers()};
    case P::moveMembers:
      return {t.permTitleMoveMembers(), t.permDescMoveMembers()};
    case P::useApplicationCommands:
      return {t.permTitleUseApplicationCommands(), t.permDescUseApplicationCommands()};
    case P::manageEvents:
      return {t.permTitleManageEvents(), t.permDescManageEvents()};
    case P::createEvents:
      return {t.permTitleCreateEvents(), t.permDescCreateEvents()};
  }
  // Reached when p matches no case, for example a number cast to the enumeration; the caller then
  // gets two empty strings, where running off the end would be undefined behaviour.
  return {};
}

PermissionDesc PermissionExt::getDescForChannel(bl::Permission p, models::ChannelType channelType) {
  using P = bl::Permission;
  const auto& t = l10n::tr();
  // Tested before the channel type, so it wins in forums as well: in English "Manage Permissions"
  // replaces the general "Manage Roles".
  if (p == P::manageRoles) return {t.permChannelManageRolesTitle(), t.permChannelManageRolesDesc()};
  if (channelType == models::ChannelType::forum) {
    switch (p) {
      case P::sendContent:
        // Only the title is special here; the description is the general one, so editing that text
        // changes forums too.
        return {t.permForumSendContentTitle(), t.permDescSendContent()};
      case P::manageMessages:
        return {t.permForumManageMessagesTitle(), t.permForumManageMessagesDesc()};
      case P::postComment:
        return {t.permForumPostCommentTitle(), t.permForumPostCommentDesc()};
      // Leaves the inner switch only, and the general wording below applies: viewChannels in a
      // forum still reads "View Channel".
      default:
        break;
    }
  }
  // Also the path for channels that are not forums: sendContent in a text channel reads "Send
  // Message", not "Allow Posting Questions".
  return getDesc(p);
}

}  // namespace korvella::app
