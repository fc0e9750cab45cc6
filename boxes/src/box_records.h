// Records that the boxes hold. The last-message line, the pending
// self-destruct receipt and the web-page metadata have no owner package yet:
// they carry exactly the stored fields, and their owners' fuller types replace
// them behind the same names.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QUrl>

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data_access_layer/src/models/read_state.h"

namespace korvella::boxes {

using ReadStateStruct = models::ReadStateStruct;
using UserRemarkStruct = models::UserRemarkStruct;
using SearchKeyModel = models::SearchKeyModel;

struct LastMessageState {
  enum Flag : int64_t { failed = 1, unrevealedDestruct = 2, sending = 4 };
  int64_t messageId = 0;
  std::string text;
  std::string authorId;
  int64_t flags = 0;
  bool operator==(const LastMessageState&) const = default;
};

struct PendingDestructRead {
  std::string channelId;
  std::optional<std::chrono::microseconds> duration;
  bool operator==(const PendingDestructRead&) const = default;
};

struct WebPageMetaData {
  std::optional<std::string> title;
  std::optional<std::string> description;
  std::optional<std::string> image;
  QUrl url;
  std::optional<QDateTime> time;
  std::optional<std::string> siteName;
  bool operator==(const WebPageMetaData&) const = default;
};

}  // namespace korvella::boxes
