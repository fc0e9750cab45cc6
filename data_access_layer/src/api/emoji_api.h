// The signed-in user's personal stickers ("My Emojis"): one path, four verbs.
#pragma once

#include <string>
#include <vector>

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/my_sticker.h"

namespace korvella::api {

class StickerApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  QCoro::Task<HttpResult<std::vector<models::MySticker>>> getStickers() const;
  QCoro::Task<HttpResult<models::MySticker>> addSticker(const std::string& image, int64_t position) const;
  // The body is a JSON array, one object per moved sticker.
  QCoro::Task<HttpResult<Json>> reorderEmoji(const std::vector<models::MyStickerReorderItem>& items) const;
  // `stickerIds`: the ids joined with ",".
  QCoro::Task<HttpResult<Json>> deleteEmoji(const std::string& stickerIds) const;
};

}  // namespace korvella::api
