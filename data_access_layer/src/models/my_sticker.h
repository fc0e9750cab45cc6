// The signed-in user's personal stickers; a larger position comes earlier.
#pragma once

#include <cstdint>
#include <string>

#include "data_access_layer/src/models/record_support.h"

namespace korvella::models {

struct MySticker {
  std::string image;  // address on the file service, without its prefix
  std::string stickerId;
  int64_t position = 0;

  static MySticker fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const MySticker&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct MyStickerReorderItem {
  std::string stickerId;
  int64_t position = 0;

  Json toJson() const;
  bool operator==(const MyStickerReorderItem&) const = default;
  size_t hash() const;
  std::string toString() const;
};

}  // namespace korvella::models
