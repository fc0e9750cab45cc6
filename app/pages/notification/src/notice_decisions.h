// What the notification centre decides about the notices of the three notice channels: which rows it lists,
// which carry the "new" dot, when older notices load, how a notice folds, which button a component becomes,
// where a pressed button leads, and which app-notice bit a channel's switch stands for.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "business_layer/src/providers/preferences/user_prefs.h"
#include "data_access_layer/src/models/channel_type.h"
#include "data_access_layer/src/models/components.h"
#include "data_access_layer/src/models/message.h"

namespace korvella::notification {

// The store's messages (ascending ids) newest first; the channel's start message is dropped when it is the
// oldest one loaded, and kept anywhere else.
std::vector<models::MessageStruct> noticeRows(const std::vector<models::MessageStruct>& ascending);

// The ids above the read position the page saw when it opened: those notices arrived since the last visit.
std::set<int64_t> newNoticeIds(const std::vector<models::MessageStruct>& ascending, int64_t readPosition);
// The read position to advance to after the first load (the largest new id), or none when it is not ahead.
std::optional<int64_t> readPositionAfterLoad(const std::set<int64_t>& newIds, int64_t currentReadPosition);

// Older notices load within a pixel of the list's end (positions are fractional, so "exactly at the end" can
// never hold), or once one of the last three notices shows.
bool shouldLoadOlder(double position, double maxPosition, int lastVisibleRow, int rowCount);

// The page's title for a channel type; empty for a type that is not a notice channel.
QString noticeChannelTitle(models::ChannelType type);
// The conversations the notification centre shows instead of a message list.
constexpr bool isNoticeChannel(models::ChannelType t) {
  return t == models::ChannelType::systemMessage || t == models::ChannelType::communityNotice ||
         t == models::ChannelType::circleNotice;
}

// Folding: interaction notices never fold; any other body folds when its full height exceeds 50 px.
inline constexpr double kFoldedBodyHeight = 50;
bool noticeExpandable(models::ChannelType type, double fullBodyHeight);
// Lines the body shows: 0 for no limit (not yet measured, or expanded), else 2.
int noticeBodyLines(std::optional<bool> expandable, bool expanded);

// A markdown body as the light styled text the list draws (bold, italic, struck, links, headings as bold lines,
// list items with their marks, one line per block): laid out far cheaper than markdown while scrolling, and
// converted once per body. Text is escaped; nothing of the source passes as markup.
QString noticeStyledBody(const QString& markdown);

// The shared button a component style is drawn as.
struct NoticeButtonLook {
  QString kind;     // "filled", "outlined", or "" for nothing drawn
  QString variant;  // "primary" or "dangerous"
  QString size;     // "small" or "medium"
  QString icon;     // "", "link" or "premium"
  bool operator==(const NoticeButtonLook&) const = default;
};
NoticeButtonLook noticeButtonLook(models::ButtonBgStyleEnum style);

// A pressed button's destination. Only in-app locations the route table can open and web addresses are
// followed: a service-supplied text is never pushed as a location blindly.
struct NoticeLink {
  enum class Action { none, goHome, push, web };
  Action action = Action::none;
  QString location;
  bool operator==(const NoticeLink&) const = default;
};
// `knownLocation` answers whether the route table matches an in-app location.
NoticeLink noticeLinkFor(const models::Components& component, bool noticeIsNew,
                         const std::function<bool(const QString&)>& knownLocation);

// The app-notice bit a channel's switch stands for; every other type saves to the system bit.
bl::AppNotification noticeCategory(models::ChannelType type);
// The switch of a channel: its bit of the flags, always on for a type without a bit.
bool noticeChannelEnabled(int64_t flags, models::ChannelType type);
// The settings page's title and switch label; both empty parts for another type.
QString noticeSettingsTitle(models::ChannelType type);
QString noticeSwitchLabel(models::ChannelType type);

}  // namespace korvella::notification
