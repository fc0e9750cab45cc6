#include "data_access_layer/src/models/data_card.h"

#include <algorithm>

namespace korvella::models {

// ---- image ----

CommunityUserDataCardImage CommunityUserDataCardImage::fromJson(const Json& json) {
  rj::expectObject(json, "");
  CommunityUserDataCardImage i;
  i.fileName = rj::stringOr(json, "file_name");
  i.size = rj::intOr(json, "size", 0);
  i.url = rj::stringOr(json, "url");
  i.width = rj::intOr(json, "width", 0);
  i.height = rj::intOr(json, "height", 0);
  i.contentType = rj::stringOr(json, "content_type");
  return i;
}

Json CommunityUserDataCardImage::toJson() const {
  Json out = Json::object();
  rj::put(out, "file_name", fileName);
  rj::put(out, "size", size);
  rj::put(out, "url", url);
  rj::put(out, "width", width);
  rj::put(out, "height", height);
  rj::put(out, "content_type", contentType);
  return out;
}

CommunityUserDataCardImage CommunityUserDataCardImage::copyWith(const Changes& c) const {
  return {keepOr(c.fileName, fileName), keepOr(c.size, size),     keepOr(c.url, url),
          keepOr(c.width, width),       keepOr(c.height, height), keepOr(c.contentType, contentType)};
}

size_t CommunityUserDataCardImage::hash() const {
  return hashFields("CommunityUserDataCardImage", fileName, size, url, width, height, contentType);
}

std::string CommunityUserDataCardImage::toString() const {
  return RecordText("CommunityUserDataCardImage")
      .add("fileName", fileName)
      .add("size", size)
      .add("url", url)
      .add("width", width)
      .add("height", height)
      .add("contentType", contentType)
      .str();
}

// ---- header ----

CommunityUserDataCardHeader CommunityUserDataCardHeader::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::stringOr(json, "upper"), rj::stringOr(json, "lower"),
          rj::optRecord<CommunityUserDataCardImage>(json, "image")};
}

Json CommunityUserDataCardHeader::toJson() const {
  Json out = Json::object();
  rj::put(out, "upper", title);
  rj::put(out, "lower", subtitle);
  if (image) out["image"] = image->toJson();
  return out;
}

CommunityUserDataCardHeader CommunityUserDataCardHeader::copyWith(std::optional<std::string> title_,
                                                                  std::optional<std::string> subtitle_,
                                                                  Nullable<CommunityUserDataCardImage> image_) const {
  return {keepOr(title_, title), keepOr(subtitle_, subtitle), image_.apply(image)};
}

size_t CommunityUserDataCardHeader::hash() const {
  return hashFields("CommunityUserDataCardHeader", title, subtitle, image);
}

std::string CommunityUserDataCardHeader::toString() const {
  return RecordText("CommunityUserDataCardHeader")
      .add("title", title)
      .add("subtitle", subtitle)
      .add("image", image)
      .str();
}

// ---- statistic ----

CommunityUserDataCardStatistic CommunityUserDataCardStatistic::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::stringOr(json, "upper"), rj::stringOr(json, "lower")};
}

Json CommunityUserDataCardStatistic::toJson() const {
  Json out = Json::object();
  rj::put(out, "upper", label);
  rj::put(out, "lower", value);
  return out;
}

CommunityUserDataCardStatistic CommunityUserDataCardStatistic::copyWith(std::optional<std::string> label_,
                                                                        std::optional<std::string> value_) const {
  return {keepOr(label_, label), keepOr(value_, value)};
}

size_t CommunityUserDataCardStatistic::hash() const { return hashFields("CommunityUserDataCardStatistic", label, value); }

std::string CommunityUserDataCardStatistic::toString() const {
  return RecordText("CommunityUserDataCardStatistic").add("label", label).add("value", value).str();
}

// ---- content ----

CommunityUserDataCardContent CommunityUserDataCardContent::fromJson(const Json& json) {
  rj::expectObject(json, "");
  CommunityUserDataCardContent c;
  c.header = rj::optRecord<CommunityUserDataCardHeader>(json, "primary");
  c.statistics = rj::optRecordList<CommunityUserDataCardStatistic>(json, "secondary")
                     .value_or(std::vector<CommunityUserDataCardStatistic>{});
  return c;
}

Json CommunityUserDataCardContent::toJson() const {
  Json out = Json::object();
  if (header) out["primary"] = header->toJson();
  Json arr = Json::array();
  for (const auto& s : statistics) arr.push_back(s.toJson());
  out["secondary"] = std::move(arr);
  return out;
}

CommunityUserDataCardContent CommunityUserDataCardContent::copyWith(
    Nullable<CommunityUserDataCardHeader> header_,
    std::optional<std::vector<CommunityUserDataCardStatistic>> statistics_) const {
  return {header_.apply(header), keepOr(statistics_, statistics)};
}

size_t CommunityUserDataCardContent::hash() const {
  return hashFields("CommunityUserDataCardContent", header, statistics);
}

std::string CommunityUserDataCardContent::toString() const {
  return RecordText("CommunityUserDataCardContent").add("header", header).add("statistics", statistics).str();
}

// ---- card ----

CommunityUserDataCardStruct CommunityUserDataCardStruct::fromJson(const Json& json) {
  rj::expectObject(json, "");
  CommunityUserDataCardStruct c;
  c.providerAppId = rj::requireString(json, "app_id");
  const Json* data = rj::find(json, "data");
  if (!data) rj::throwType("data", "object", Json());
  c.content = rj::objectAs<CommunityUserDataCardContent>(*data, "data");
  c.providerUserId = rj::optString(json, "provider_user_id");
  c.displayOrder = rj::intOr(json, "rank", 0);
  c.updatedAt = rj::optEpochSecondsTruncated(json, "updated_at");
  return c;
}

Json CommunityUserDataCardStruct::toJson() const {
  Json out = Json::object();
  rj::put(out, "app_id", providerAppId);
  out["data"] = content.toJson();
  rj::put(out, "provider_user_id", providerUserId);
  rj::put(out, "rank", displayOrder);
  rj::putEpochSeconds(out, "updated_at", updatedAt);
  return out;
}

CommunityUserDataCardStruct CommunityUserDataCardStruct::copyWith(const Changes& c) const {
  return {keepOr(c.providerAppId, providerAppId), keepOr(c.content, content),
          c.providerUserId.apply(providerUserId), keepOr(c.displayOrder, displayOrder),
          c.updatedAt.apply(updatedAt)};
}

size_t CommunityUserDataCardStruct::hash() const {
  return hashFields("CommunityUserDataCardStruct", providerAppId, content, providerUserId, displayOrder, updatedAt);
}

std::string CommunityUserDataCardStruct::toString() const {
  return RecordText("CommunityUserDataCardStruct")
      .add("providerAppId", providerAppId)
      .add("content", content)
      .add("providerUserId", providerUserId)
      .add("displayOrder", displayOrder)
      .add("updatedAt", timeText(updatedAt))
      .str();
}

// ---- list answer ----

CommunityUserDataCardsResult CommunityUserDataCardsResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::optRecordList<CommunityUserDataCardStruct>(json, "cards")
              .value_or(std::vector<CommunityUserDataCardStruct>{})};
}

Json CommunityUserDataCardsResult::toJson() const {
  Json arr = Json::array();
  for (const auto& c : dataCards) arr.push_back(c.toJson());
  Json out = Json::object();
  out["cards"] = std::move(arr);
  return out;
}

CommunityUserDataCardsResult CommunityUserDataCardsResult::copyWith(
    std::optional<std::vector<CommunityUserDataCardStruct>> dataCards_) const {
  return {keepOr(dataCards_, dataCards)};
}

size_t CommunityUserDataCardsResult::hash() const { return hashFields("CommunityUserDataCardsResult", dataCards); }

std::string CommunityUserDataCardsResult::toString() const {
  return RecordText("CommunityUserDataCardsResult").add("dataCards", dataCards).str();
}

// ---- order item ----

Json CommunityUserDataCardOrderItem::toJson() const {
  Json out = Json::object();
  rj::put(out, "app_id", providerAppId);
  rj::put(out, "rank", displayOrder);
  return out;
}

CommunityUserDataCardOrderItem CommunityUserDataCardOrderItem::copyWith(std::optional<std::string> providerAppId_,
                                                                        std::optional<int64_t> displayOrder_) const {
  return {keepOr(providerAppId_, providerAppId), keepOr(displayOrder_, displayOrder)};
}

size_t CommunityUserDataCardOrderItem::hash() const {
  return hashFields("CommunityUserDataCardOrderItem", providerAppId, displayOrder);
}

std::string CommunityUserDataCardOrderItem::toString() const {
  return RecordText("CommunityUserDataCardOrderItem")
      .add("providerAppId", providerAppId)
      .add("displayOrder", displayOrder)
      .str();
}

std::vector<CommunityUserDataCardStruct> sortedDataCards(std::vector<CommunityUserDataCardStruct> cards) {
  std::stable_sort(cards.begin(), cards.end(),
                   [](const auto& a, const auto& b) { return a.displayOrder < b.displayOrder; });
  return cards;
}

std::vector<CommunityUserDataCardOrderItem> dataCardOrderItems(const std::vector<CommunityUserDataCardStruct>& cards) {
  std::vector<CommunityUserDataCardOrderItem> items;
  items.reserve(cards.size());
  for (size_t i = 0; i < cards.size(); ++i) items.push_back({cards[i].providerAppId, int64_t(i + 1)});
  return items;
}

}  // namespace korvella::models
