/*
 * Holds the pure decisions behind channel creation, which turn plain input into options, a checked
 * link or a JSON body. For a private channel, privateOverwrites() runs first and its array goes
 * into privateChannelBody().
 */
#include "app/pages/create_channel/create_channel_rules.h"

#include <QtCore/QUrl>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"

namespace korvella::app::create_channel {

std::vector<ChannelTypeOption> channelTypeOptions(bool mediaEnable) {
  const auto& t = l10n::tr();
  std::vector<ChannelTypeOption> out{{models::ChannelType::text, t.ccTextTitle(), t.ccTextSubtitle()}};
  if (mediaEnable) out.push_back({models::ChannelType::voice, t.ccVoiceTitle(), t.ccVoiceSubtitle()});
  out.push_back({models::ChannelType::link, t.ccLinkTitle(), t.ccLinkSubtitle()});
  out.push_back({models::ChannelType::forum, t.ccForumTitle(), t.ccForumSubtitle()});
  return out;
}

std::optional<QString> validLink(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  // Outer blanks are already trimmed, so this rejects blanks, line breaks and control characters
  // inside the address.
  for (const QChar c : trimmed)
    if (c.isSpace() || c.category() == QChar::Other_Control) return std::nullopt;
  // One address only: a second scheme inside would be opened as part of the first.
  if (trimmed.count(QStringLiteral("://")) != 1) return std::nullopt;
  const QUrl url(trimmed, QUrl::StrictMode);
  if (!url.isValid()) return std::nullopt;
  static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mp"),
                                   QStringLiteral("mps")};
  if (!schemes.contains(url.scheme().toLower()) || url.host().isEmpty()) return std::nullopt;
  return trimmed;
}

Json createChannelBody(const CreateChannelInput& in) {
  Json body;
  body["name"] = in.name.toStdString();
  body["type"] = static_cast<int>(in.type);
  body["position"] = in.position;
  // Json() is null, so the key is sent even without a category; an empty id counts as none.
  body["parent_id"] = in.categoryId && !in.categoryId->isEmpty() ? Json(in.categoryId->toStdString()) : Json();
  if (in.link) body["link"] = in.link->toStdString();
  return body;
}

namespace {
Json entry(int actionType, const std::string& id, bool allowed) {
  const uint64_t view = bl::PermissionX::viewChannel;
  // The view bit goes into exactly one set: an allowed role "r1" gives action_type 0, allows =
  // view, denys = 0. Members use action_type 1.
  return Json{{"action_type", actionType}, {"id", id}, {"allows", allowed ? view : 0}, {"denys", allowed ? 0 : view}};
}
}  // namespace

Json privateOverwrites(const PrivateChannelInput& in) {
  Json out = Json::array();
  out.push_back(entry(0, in.communityId, false));
  // The everyone role shares the community's id and was denied above, so choosing it must not add
  // an allow entry.
  for (const auto& role : in.roleIds)
    if (role != in.communityId) out.push_back(entry(0, role, true));
  // The creator is skipped here because the line after the loop decides on that entry, which
  // avoids a duplicate.
  for (const auto& member : in.memberIds)
    if (member != in.userId) out.push_back(entry(1, member, true));
  if (!in.owner) out.push_back(entry(1, in.userId, true));
  return out;
}

Json privateChannelBody(const CreateChannelInput& in, const Json& overwrites) {
  Json body;
  body["name"] = in.name.toStdString();
  body["type"] = static_cast<int>(in.type);
  body["position"] = in.position;
  body["permissions_overwrites"] = overwrites;
  // Unlike in createChannelBody(), the link key is present even without a link, as null.
  body["link"] = in.link ? Json(in.link->toStdString()) : Json();
  if (in.categoryId && !in.categoryId->isEmpty()) body["parent_id"] = in.categoryId->toStdString();
  return body;
}

}  // namespace korvella::app::create_channel
