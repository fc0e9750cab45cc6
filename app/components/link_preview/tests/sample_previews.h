// Previews as the service gives them, for the link card tests and benchmarks.
#pragma once

#include <string>
#include <utility>

#include "business_layer/src/models/link_preview/link_preview_data.h"

namespace korvella::components::link_preview::testing {

// An invitation from Mira (user "7") to the community "500" called `name`.
inline bl::LinkPreviewData invitePreview(std::string url, std::string code, std::string name) {
  bl::InvitePreviewData p;
  p.url = std::move(url);
  p.code = std::move(code);
  api::CodeInfoResult info;
  info.code = p.code;
  info.inviter.userId = "7";
  info.inviter.nickname = "Mira";
  models::CommunityStruct community;
  community.communityId = "500";
  community.name = std::move(name);
  info.community = community;
  p.data = info;
  return p;
}

}  // namespace korvella::components::link_preview::testing
