/*
 * Decides from the values passed in whether a link may open and what a card shows, keeping no
 * state between calls. The two shape functions fill a fresh struct whose defaults stand for
 * whatever a branch leaves unset. For an invitation, the validity check comes first, then the kind
 * picks the heading and button.
 */
#include "app/components/link_preview/src/link_card_rules.h"

#include <QtCore/QUrl>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::components::link_preview {

LinkAction linkAction(const QString& uri) {
  const QUrl url(uri.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
    return LinkAction::open;
  return LinkAction::refuse;
}

WebCardShape webCardShape(const QString& title, const QString& description, const QString& image, bool imageFailed) {
  WebCardShape s;
  s.title = !title.trimmed().isEmpty();
  s.description = !description.trimmed().isEmpty();
  s.image = !image.trimmed().isEmpty() && !imageFailed;
  // Runs last because it reads the three flags above: a failed image with the title "Page 1"
  // leaves a text card, the same image alone sets `gone`.
  s.gone = !s.title && !s.description && !s.image;
  return s;
}

InviteCardShape inviteCardShape(const InviteInput& in) {
  const auto& tr = l10n::tr();
  InviteCardShape s;
  const auto invalid = [&](const QString& detail) {
    s.variant = InviteCardShape::invalid;
    s.heading = in.ownMessage ? tr.linkPreviewSentInvalid() : tr.linkPreviewReceivedInvalid();
    s.error = detail;
    return s;
  };
  // An empty `businessCode` equals neither number, so without a code only `hasData` decides.
  if (!in.hasData || in.businessCode == 1004 || in.businessCode == 3100)
    return invalid(tr.invitationInvalidOrExpired());
  switch (in.kind) {
    case InviteInput::group:
      // The group card reads as sent by the message's author; its button always runs the link.
      s.variant = InviteCardShape::group;
      s.heading = in.ownMessage ? tr.linkPreviewSentGroupChat() : tr.linkPreviewReceivedGroupChat();
      // Joined wins over applied when both are set.
      s.button = in.groupJoined    ? tr.linkPreviewJoinedGroupChat()
                 : in.groupApplied ? tr.linkPreviewAppliedFor()
                                   : tr.linkPreviewJoinGroupChat();
      return s;
    case InviteInput::community:
      s.variant = InviteCardShape::community;
      if (!in.hasChannel)
        s.heading = in.inviterIsMe ? tr.linkPreviewSentCommunity() : tr.linkPreviewReceivedCommunity();
      else if (in.voiceChannel)
        s.heading = in.inviterIsMe ? tr.linkPreviewSentVoiceChannel() : tr.linkPreviewReceivedVoiceChannel();
      else
        s.heading = in.inviterIsMe ? tr.linkPreviewSentChannel() : tr.linkPreviewReceivedChannel();
      s.channelRow = in.hasChannel && in.channelVisible;
      // A member still gets the join button for a voice channel; for any other invitation a member
      // is taken to the community.
      s.button = !in.member || in.voiceChannel ? tr.linkPreviewJoin() : tr.linkPreviewGoToCommunity();
      return s;
    case InviteInput::friendship:
      // `invalid` sets the variant and leaves the button empty, so the user's own friend link
      // offers nothing to press.
      if (in.inviterIsMe) return invalid(tr.linkPreviewOwnFriendInvite());
      s.variant = InviteCardShape::friendship;
      s.heading = in.ownMessage ? tr.linkPreviewSentFriendRequest() : tr.linkPreviewReceivedFriendRequest();
      if (in.relation == models::RelationType::friend_) {
        s.button = tr.linkPreviewSendMessage();
      } else if (in.relation == models::RelationType::friendRequestSent) {
        s.button = tr.linkPreviewAppliedFor();
        s.buttonEnabled = false;
      } else {
        // Also reached when `relation` is empty.
        s.button = tr.friendAddFriend();
      }
      return s;
  }
  return s;
}

}  // namespace korvella::components::link_preview
