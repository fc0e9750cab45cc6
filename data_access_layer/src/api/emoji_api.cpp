/*
 * Each method builds one request, hands it to send together with a reader for the expected answer,
 * and returns the resulting task without awaiting it.
 */
#include "data_access_layer/src/api/emoji_api.h"

namespace korvella::api {

// This read is the one request here marked as retried; the three that change stickers are not.
QCoro::Task<HttpResult<std::vector<models::MySticker>>> StickerApi::getStickers() const {
  return send(ApiRequest::get(path("/v1/users/stickers")).retried(), read::listOf<models::MySticker>());
}

QCoro::Task<HttpResult<models::MySticker>> StickerApi::addSticker(const std::string& image, int64_t position) const {
  return send(
      ApiRequest::post(path("/v1/users/stickers")).withBody(Members().add("image", image).add("position", position)),
      read::record<models::MySticker>());
}

// With no items the body is still an array, [], because it starts as Json::array() and not as
// null.
QCoro::Task<HttpResult<Json>> StickerApi::reorderEmoji(const std::vector<models::MyStickerReorderItem>& items) const {
  Json body = Json::array();
  for (const auto& item : items) body.push_back(item.toJson());
  return send(ApiRequest::patch(path("/v1/users/stickers")).withBody(std::move(body)), read::any());
}

QCoro::Task<HttpResult<Json>> StickerApi::deleteEmoji(const std::string& stickerIds) const {
  return send(ApiRequest::del(path("/v1/users/stickers")).withQuery(Query().add("sticker_ids", stickerIds)),
              read::any());
}

}  // namespace korvella::api
