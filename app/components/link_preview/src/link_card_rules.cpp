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
  s.gone = !s.title && !s.description && !s.image;
  return s;
}

InviteCardShape inviteCardShape(const InviteInput& in) {
  const auto& tr = l10n::tr();
  InviteCardShape s;
  if (!in.hasData || in.businessCode == 1004 || in.businessCode == 3100) {
    s.invalid = true;
    s.error = tr.invitationInvalidOrExpired();
    return s;
  }
  if (in.friendInvite && in.ownLink) {
    s.invalid = true;
    s.error = tr.linkPreviewOwnFriendInvite();
    return s;
  }
  if (in.applied) s.button = tr.linkPreviewAppliedFor();
  else if (in.member && !in.voiceChannel) s.button = tr.linkPreviewGoToCommunity();
  else s.button = tr.linkPreviewJoin();
  return s;
}

}  // namespace korvella::components::link_preview
