/*
 * Reads and writes stickers as JSON, and writes the smaller id-and-position records used for
 * reordering, which have no reader here. The position is carried through unchanged, with no
 * sorting or range check.
 */
#include "data_access_layer/src/models/my_sticker.h"

namespace korvella::models {

MySticker MySticker::fromJson(const Json& json) {
  rj::expectObject(json, "");
  // All three keys are required. Image and id are both strings, so this order must follow the
  // struct or they would be swapped unnoticed.
  return {rj::requireString(json, "image"), rj::requireString(json, "sticker_id"), rj::requireInt(json, "position")};
}

Json MySticker::toJson() const {
  Json out = Json::object();
  rj::put(out, "image", image);
  rj::put(out, "sticker_id", stickerId);
  rj::put(out, "position", position);
  return out;
}

size_t MySticker::hash() const { return hashFields("MySticker", image, stickerId, position); }

std::string MySticker::toString() const {
  return RecordText("MySticker").add("image", image).add("stickerId", stickerId).add("position", position).str();
}

Json MyStickerReorderItem::toJson() const {
  Json out = Json::object();
  rj::put(out, "sticker_id", stickerId);
  rj::put(out, "position", position);
  return out;
}

size_t MyStickerReorderItem::hash() const { return hashFields("MyStickerReorderItem", stickerId, position); }

std::string MyStickerReorderItem::toString() const {
  return RecordText("MyStickerReorderItem").add("stickerId", stickerId).add("position", position).str();
}

}  // namespace korvella::models
