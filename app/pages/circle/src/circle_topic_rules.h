// The decisions of the topic pages and the post lists outside the circle home: the topic name sent, the order
// a drag leaves, the topic limit, and what the community filter becomes after its sheet.
#pragma once

#include <QtCore/QString>

#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/content/post.h"

namespace korvella::circle {

inline constexpr size_t kCircleTopicLimit = 50;

// The name to send: trimmed; nullopt when nothing but white space is left.
std::optional<std::string> topicNameToSend(const QString& typed);

// The topics after the one at `from` is dropped at `to` (its index after the move), each positioned at its index.
// Indexes out of range leave the order as it is (still renumbered).
std::vector<models::TopicModel> movedTopics(std::vector<models::TopicModel> topics, int from, int to);

// Whether one more topic may be created.
inline bool mayAddTopic(size_t count) { return count < kCircleTopicLimit; }

// "3/50" on a phone, "(3/50)" on the desktop.
QString topicCountText(size_t count, bool mobile);

// What the sheet was closed with: nothing (a dismissal), or a choice, itself empty for "All communities".
using CommunityChoice = std::optional<std::optional<std::string>>;
// A dismissal keeps the current filter; a choice replaces it.
std::optional<std::string> filterAfterSheet(const std::optional<std::string>& current, const CommunityChoice& choice);

// The fewest columns that keep each at most `maxColumn` wide with `spacing` between them; at least one.
int columnsForMaxWidth(double width, double maxColumn, double spacing);

}  // namespace korvella::circle
