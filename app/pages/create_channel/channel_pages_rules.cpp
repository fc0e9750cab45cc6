/*
 * Turns channel data into what the channel pages show and send: manager rows, settings sections,
 * the save request and permission overwrites. Everything works on its arguments and returns a new
 * value, with no state kept between calls; only the labels come from the current localization. For
 * private access, everyoneOverwrite finds the entry, channelIsPrivate judges it and withViewAccess
 * builds its replacement. For a single permission, overwriteState reads the choice and withState
 * writes it, both on the same allow and deny bit masks.
 */
#include "app/pages/create_channel/channel_pages_rules.h"

#include <algorithm>

#include "app/pages/roles/role_decisions.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"

namespace korvella::app::create_channel {

using models::ChannelType;

namespace {

// settingsSections and settingsSave share this test, so the text sections offered and the text
// fields converted on save stay in step.
bool textOrNotice(ChannelType t) { return t == ChannelType::text || t == ChannelType::announcement; }

}  // namespace

// Either the code or the channel itself can mark a category, and that is tested before the switch.
// A category code with a null channel still returns true, with an empty name. Kinds without a
// label also get an empty name, so callers must cope with one.
ChannelInfo getChannelInfo(int typeCode, const models::ChannelStruct* channel) {
  const auto& t = l10n::tr();
  const auto type = static_cast<ChannelType>(typeCode);
  if (type == ChannelType::category || (channel && channel->type == ChannelType::category))
    return {true, channel ? t.cmgCategoryName() : QString()};
  switch (type) {
    case ChannelType::text: return {false, t.cmgTextChannel()};
    case ChannelType::voice: return {false, t.cmgVoiceChannel()};
    case ChannelType::forum: return {false, t.cmgForum()};
    case ChannelType::announcement: return {false, t.cmgAnnouncement()};
    default: return {false, QString()};
  }
}

// Marks where each run of channels between headers begins and ends, in one pass over the list
// order. For text A, category B, text C, text D: A is both top and bottom, C is top and D is
// bottom. Entries must not be null.
std::vector<ManagerRow> managerRows(const std::vector<models::ChannelPtr>& manageList, bool editing,
                                    ChannelType editingType) {
  std::vector<ManagerRow> rows;
  rows.reserve(manageList.size());
  for (const auto& channel : manageList) {
    ManagerRow row{channel};
    row.header = channel->type == ChannelType::category;
    // Equal when both sides are true or both false: editing categories frees only headers, while
    // any other editing type frees every channel row, whatever its own kind.
    if (editing) row.draggable = row.header == (editingType == ChannelType::category);
    if (!row.header) row.groupTop = rows.empty() || rows.back().header;
    // Whether a row ends its group is known only once its successor is seen, so the previous row
    // is settled here and the last one after the loop.
    if (!rows.empty() && !rows.back().header) rows.back().groupBottom = row.header;
    rows.push_back(std::move(row));
  }
  if (!rows.empty() && !rows.back().header) rows.back().groupBottom = true;
  return rows;
}

// The order of the appends is the order of the returned list. Without manage rights a text channel
// yields permissions, translation, notice; a voice channel yields permissions alone.
QStringList settingsSections(const models::ChannelStruct& channel, bool canManage, bool mobileBrowser) {
  (void)mobileBrowser;  // the category section picks its own row or drop-down
  const bool text = textOrNotice(channel.type);
  const bool voice = channel.type == ChannelType::voice;
  QStringList out;
  if (canManage) {
    out << QStringLiteral("name") << QStringLiteral("description") << QStringLiteral("category");
    if (channel.type == ChannelType::link) out << QStringLiteral("link");
  }
  out << QStringLiteral("permissions");
  if (canManage) {
    out << QStringLiteral("invitations");
    if (text) out << QStringLiteral("commands");
  }
  if (text) out << QStringLiteral("translation") << QStringLiteral("notice");
  if (canManage && voice) out << QStringLiteral("audioQuality") << QStringLiteral("userLimit");
  if (canManage && text) out << QStringLiteral("slowMode") << QStringLiteral("subscriptions");
  if (canManage) out << QStringLiteral("delete");
  return out;
}

// Splits the form's patch in two: the translate switch goes to its own result, the remaining
// fields to the request body.
SettingsSave settingsSave(const models::ChannelStruct& channel, const Json& patch) {
  SettingsSave out;
  Json fields = Json::object();
  for (auto it = patch.begin(); it != patch.end(); ++it) fields[it.key()] = it.value();
  if (textOrNotice(channel.type)) {
    if (fields.contains("flags")) {
      fields["is_announcement"] = fields["flags"].is_boolean() ? fields["flags"].get<bool>() : false;
      fields.erase("flags");
    }
    if (fields.contains("translate")) {
      // The form holds {auto, lang}; the switch decides only "auto".
      const Json& v = fields["translate"];
      if (v.is_boolean()) out.translate = v.get<bool>();
      else if (v.is_object() && v.contains("auto") && v["auto"].is_boolean()) out.translate = v["auto"].get<bool>();
      fields.erase("translate");
    }
  }
  // Any changed field of a voice channel, even the name, brings both media values along, the
  // unchanged one filled from the channel. With a stored user limit of 10, a patch of bitrate
  // 64000 gives media_properties of 64000 and 10.
  if (channel.type == ChannelType::voice && !fields.empty()) {
    const models::MediaProperties current = channel.mediaProperties.value_or(models::MediaProperties{});
    fields["media_properties"] = Json{
        {"bitrate", fields.contains("bitrate") ? fields["bitrate"] : Json(current.bitrate)},
        {"user_limit", fields.contains("user_limit") ? fields["user_limit"] : Json(current.userLimit)}};
  }
  // A text patch holding only translate ends here with the body untouched, so callers must check
  // both results.
  if (fields.empty()) return out;
  out.body = Json{{"channel_id", channel.channelId}};
  for (auto it = fields.begin(); it != fields.end(); ++it) out.body[it.key()] = it.value();
  return out;
}

// The everyone entry is the role overwrite whose id equals the community id. If there is none, an
// overwrite with no bits set stands in, so callers need no missing case.
models::ChannelOverwrite everyoneOverwrite(const models::ChannelOverwrites& overwrites, const std::string& communityId,
                                           const std::string& channelId) {
  for (const auto& [id, o] : overwrites)
    if (id == communityId && !o.isUser) return o;
  return models::ChannelOverwrite{0, 0, false, communityId, channelId};
}

bool channelIsPrivate(const models::ChannelOverwrite& everyone) {
  return !roles::overwriteHasViewPermission(everyone.allow, everyone.deny);
}

// Sets the view bit on one side and clears it on the other, so it is never in both masks; all
// other bits keep their values.
models::ChannelOverwrite withViewAccess(const models::ChannelOverwrite& everyone, bool makePrivate) {
  const uint64_t bit = bl::PermissionX::viewChannel;
  models::ChannelOverwrite next = everyone;
  next.isUser = false;
  next.allow = makePrivate ? (everyone.allow & ~bit) : (everyone.allow | bit);
  next.deny = makePrivate ? (everyone.deny | bit) : (everyone.deny & ~bit);
  return next;
}

// Some permissions sit in several groups, such as sendContent in text and qa, but no channel type
// returns two groups that share one, so a permission has a single row.
std::vector<OverwriteGroup> overwriteGroups(ChannelType type) {
  const auto& t = l10n::tr();
  using P = bl::Permission;
  const OverwriteGroup general{t.cpGroupGeneral(), {P::viewChannels, P::manageChannels, P::manageRoles}};
  const OverwriteGroup members{t.rlGroupMembers(), {P::createInstantInvite}};
  const OverwriteGroup text{t.rlGroupText(),
                            {P::sendContent, P::embedLinks, P::attachFiles, P::addReactions, P::manageMessages,
                             P::sendVoiceMessage}};
  const OverwriteGroup voice{t.rlGroupVoice(),
                             {P::connect, P::speak, P::stream, P::muteMembers, P::deafenMembers, P::moveMembers}};
  const OverwriteGroup app{t.rlGroupApp(), {P::manageBot, P::useApplicationCommands}};
  const OverwriteGroup qa{t.cpGroupQa(), {P::sendContent, P::postComment, P::manageMessages}};
  const OverwriteGroup circle{t.rlGroupCircle(), {P::postCircle, P::postComment, P::viewCircleChannel, P::manageCircle,
                                                  P::manageChannelsCircle}};
  switch (type) {
    case ChannelType::text:
    case ChannelType::announcement: return {general, members, text, app};
    case ChannelType::voice: return {general, members, voice, app};
    case ChannelType::event: return {general, members, app};
    case ChannelType::forum: return {general, members, qa, app};
    case ChannelType::link: return {general, members};
    case ChannelType::circle: return {circle};
    default: return {general, members, text, voice, app};  // a category holds channels of each kind
  }
}

// Deny is tested first, so it wins if a stored overwrite has the bit in both masks.
OverwriteState overwriteState(const models::ChannelOverwrite& o, bl::Permission p) {
  const uint64_t bit = bl::PermissionX::value(p);
  if (o.deny & bit) return OverwriteState::deny;
  if (!(o.allow & bit)) return OverwriteState::neutral;
  return OverwriteState::allow;
}

// Neutral clears the bit from both masks. For bit 4 with allow 4 and deny 0, choosing deny gives
// allow 0 and deny 4.
models::ChannelOverwrite withState(const models::ChannelOverwrite& o, bl::Permission p, OverwriteState state) {
  const uint64_t bit = bl::PermissionX::value(p);
  models::ChannelOverwrite next = o;
  next.allow = state == OverwriteState::allow ? (o.allow | bit) : (o.allow & ~bit);
  next.deny = state == OverwriteState::deny ? (o.deny | bit) : (o.deny & ~bit);
  return next;
}

// An id counts as a member when it is neither the community id nor a listed role, so roleIds must
// be complete: a role left out is taken for a user.
bool overwriteIsUser(const std::string& id, const std::string& communityId, const std::vector<std::string>& roleIds) {
  return id != communityId && std::find(roleIds.begin(), roleIds.end(), id) == roleIds.end();
}

}  // namespace korvella::app::create_channel
