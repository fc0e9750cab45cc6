// What the channels manager, the category pages and the channel settings form decide before anything is drawn
// or sent: a row's kind and label, the manager's rows and their grouping, which settings sections a channel
// shows, and the body a settings save sends.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/channel_overwrite.h"
#include "business_layer/src/permission/permission.h"

namespace korvella::app::create_channel {

using Json = nlohmann::ordered_json;

struct ChannelInfo {
  bool isCategory = false;
  QString label;
  bool operator==(const ChannelInfo&) const = default;
};
// By wire code; a given channel's own type decides a category too. "Category Name" only with a channel.
ChannelInfo getChannelInfo(int typeCode, const models::ChannelStruct* channel = nullptr);

// One row of the manager's list, in the order the manage list gives.
struct ManagerRow {
  models::ChannelPtr channel;
  bool header = false;     // a category
  bool draggable = false;  // only while editing
  bool groupTop = false;   // the first channel after a header (or the list's top)
  bool groupBottom = false;
  bool operator==(const ManagerRow&) const = default;
};
// Categories are headers; while editing, categories drag in category mode and channels in the others.
std::vector<ManagerRow> managerRows(const std::vector<models::ChannelPtr>& manageList, bool editing,
                                    models::ChannelType editingType);

// The section names of ChannelSettingsSections for `channel`, in screen order. `canManage`: manageChannels
// for the channel; the permission and notice rows gate themselves on their own bits.
QStringList settingsSections(const models::ChannelStruct& channel, bool canManage, bool mobileBrowser);

struct SettingsSave {
  Json body;                     // {"channel_id", fields...}; empty when no channel request is due
  std::optional<bool> translate;  // the user's own preference, saved apart from the channel
};
// `patch`: the form's changed fields. A text or announcement channel sends "flags" as "is_announcement" and
// keeps "translate" out; a voice channel adds "media_properties" with the current value of whatever did not
// change, so the service never receives a null bit rate or user limit.
SettingsSave settingsSave(const models::ChannelStruct& channel, const Json& patch);

// The everyone role's overwrite (keyed by the community id), or an empty one standing in.
models::ChannelOverwrite everyoneOverwrite(const models::ChannelOverwrites& overwrites, const std::string& communityId,
                                           const std::string& channelId);
// Private: the everyone role may not view the channel (an allow beside the deny still lets it view).
bool channelIsPrivate(const models::ChannelOverwrite& everyone);
// The everyone overwrite to save: private denies the view bit, public allows it; the other bits stay.
models::ChannelOverwrite withViewAccess(const models::ChannelOverwrite& everyone, bool makePrivate);

struct OverwriteGroup {
  QString title;
  std::vector<bl::Permission> permissions;
};
// The groups an overwrite editor shows for a channel of `type`; a category gets those of every channel it holds.
std::vector<OverwriteGroup> overwriteGroups(models::ChannelType type);

// The three switch states, in the switch's order.
enum class OverwriteState { allow = 0, deny = 1, neutral = 2 };
// A bit in both sets shows as denied.
OverwriteState overwriteState(const models::ChannelOverwrite& o, bl::Permission p);
// The choice leaves the bit in one set at most.
models::ChannelOverwrite withState(const models::ChannelOverwrite& o, bl::Permission p, OverwriteState state);
// An overwrite's id names a member unless it is a role of the community or the community itself (everyone).
bool overwriteIsUser(const std::string& id, const std::string& communityId, const std::vector<std::string>& roleIds);

}  // namespace korvella::app::create_channel
