// What creating a channel decides before anything is sent: the types offered, whether a link address may be
// stored, the creation body and the overwrites that make a new channel private.
#pragma once

#include <QtCore/QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data_access_layer/src/models/channel_type.h"

namespace korvella::app::create_channel {

using Json = nlohmann::ordered_json;

struct ChannelTypeOption {
  models::ChannelType type;
  QString title;
  QString subtitle;
  bool operator==(const ChannelTypeOption&) const = default;
};

// Text, voice (only while the service offers media), link, Q&A.
std::vector<ChannelTypeOption> channelTypeOptions(bool mediaEnable);

// The address as it is stored: the trimmed text when the whole of it is one web or mini-program address with a
// host, else nothing. A pattern found somewhere inside the text is not enough: a link channel opens it.
std::optional<QString> validLink(const QString& text);

struct CreateChannelInput {
  QString name;  // as typed, blanks included
  models::ChannelType type = models::ChannelType::text;
  int64_t position = 0;
  std::optional<QString> categoryId;
  std::optional<QString> link;
};
// "name", "type", "position", "parent_id" (null without a category), "link" when there is one.
Json createChannelBody(const CreateChannelInput& in);

struct PrivateChannelInput {
  std::string communityId;  // also the id of its everyone role
  std::string userId;       // the signed-in user
  bool owner = false;
  std::set<std::string> roleIds;
  std::set<std::string> memberIds;
};
// Everyone is denied the view; each chosen role and member is allowed it; the creator keeps it unless owner.
Json privateOverwrites(const PrivateChannelInput& in);

// The body of a private channel or category: as a public one, with its overwrites and "parent_id" only when a
// category is given.
Json privateChannelBody(const CreateChannelInput& in, const Json& overwrites);

}  // namespace korvella::app::create_channel
