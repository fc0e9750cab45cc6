/*
 * Maps channel codes to ChannelType members and back to names and texts. The lookups and the list
 * of supported codes both walk kAllChannelTypes, so a member left out of that array would read as
 * `unknown` and be missing from error texts.
 */
#include "data_access_layer/src/models/channel_type.h"

namespace korvella::models {

std::optional<ChannelType> channelTypeFromValueStrict(std::int64_t code) noexcept {
  for (ChannelType t : kAllChannelTypes) {
    // Compared as whole integers, without narrowing `code` to the enum's 8 bits, where 256 would
    // become 0 and pass for `text`. Code 255 does find a member, `unknown`, while 16 finds
    // nothing.
    if (channelTypeValue(t) == code) return t;
  }
  return std::nullopt;
}

ChannelType channelTypeFromValue(std::int64_t code) noexcept {
  return channelTypeFromValueStrict(code).value_or(ChannelType::unknown);
}

std::string_view channelTypeName(ChannelType t) noexcept {
  switch (t) {
    case ChannelType::text:
      return "text";
    case ChannelType::voice:
      return "voice";
    case ChannelType::unused:
      return "unused";
    case ChannelType::directMessage:
      return "directMessage";
    case ChannelType::groupChat:
      return "groupChat";
    case ChannelType::circle:
      return "circle";
    case ChannelType::forum:
      return "forum";
    case ChannelType::announcement:
      return "announcement";
    case ChannelType::systemMessage:
      return "systemMessage";
    case ChannelType::communityNotice:
      return "communityNotice";
    case ChannelType::circleNotice:
      return "circleNotice";
    case ChannelType::activityNotice:
      return "activityNotice";
    case ChannelType::topic:
      return "topic";
    case ChannelType::link:
      return "link";
    case ChannelType::crypto:
      return "crypto";
    case ChannelType::event:
      return "event";
    case ChannelType::category:
      return "category";
    case ChannelType::unknown:
      return "unknown";
  }
  return "unknown";
}

const std::string& channelTypeSupportedValues() {
  // Built on the first call and then reused; the returned reference stays valid because the string
  // is static.
  static const std::string joined = [] {
    std::string s;
    for (ChannelType t : kAllChannelTypes) {
      if (!s.empty()) s += ", ";
      s += std::to_string(channelTypeValue(t));
    }
    return s;
  }();
  return joined;
}

}  // namespace korvella::models
