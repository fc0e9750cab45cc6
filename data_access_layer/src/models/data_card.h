// Data cards that apps installed in a community publish about a member: a
// header and a grid of label/value pairs. The JSON keys are the service's
// own ("data", "primary", "secondary", "upper", "lower", "rank").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

struct CommunityUserDataCardImage {
  std::string fileName;
  int64_t size = 0;
  std::string url;
  int64_t width = 0;
  int64_t height = 0;
  std::string contentType;

  struct Changes {
    std::optional<std::string> fileName;
    std::optional<int64_t> size;
    std::optional<std::string> url;
    std::optional<int64_t> width, height;
    std::optional<std::string> contentType;
  };
  CommunityUserDataCardImage copyWith(const Changes& c) const;

  static CommunityUserDataCardImage fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const CommunityUserDataCardImage&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct CommunityUserDataCardHeader {
  std::string title;     // "upper"
  std::string subtitle;  // "lower"
  std::optional<CommunityUserDataCardImage> image;

  static CommunityUserDataCardHeader fromJson(const Json& json);
  Json toJson() const;
  CommunityUserDataCardHeader copyWith(std::optional<std::string> title = {}, std::optional<std::string> subtitle = {},
                                       Nullable<CommunityUserDataCardImage> image = {}) const;
  bool operator==(const CommunityUserDataCardHeader&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct CommunityUserDataCardStatistic {
  std::string label;  // "upper"
  std::string value;  // "lower"

  static CommunityUserDataCardStatistic fromJson(const Json& json);
  Json toJson() const;
  CommunityUserDataCardStatistic copyWith(std::optional<std::string> label = {},
                                          std::optional<std::string> value = {}) const;
  bool operator==(const CommunityUserDataCardStatistic&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct CommunityUserDataCardContent {
  std::optional<CommunityUserDataCardHeader> header;      // "primary"
  std::vector<CommunityUserDataCardStatistic> statistics;  // "secondary"

  static CommunityUserDataCardContent fromJson(const Json& json);
  Json toJson() const;
  CommunityUserDataCardContent copyWith(Nullable<CommunityUserDataCardHeader> header = {},
                                        std::optional<std::vector<CommunityUserDataCardStatistic>> statistics = {}) const;
  bool operator==(const CommunityUserDataCardContent&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// One card per app and member; smaller `displayOrder` first.
struct CommunityUserDataCardStruct {
  std::string providerAppId;  // "app_id"
  CommunityUserDataCardContent content;  // "data"
  std::optional<std::string> providerUserId;
  int64_t displayOrder = 0;  // "rank"
  std::optional<QDateTime> updatedAt;

  struct Changes {
    std::optional<std::string> providerAppId;
    std::optional<CommunityUserDataCardContent> content;
    Nullable<std::string> providerUserId;
    std::optional<int64_t> displayOrder;
    Nullable<QDateTime> updatedAt;
  };
  CommunityUserDataCardStruct copyWith(const Changes& c) const;

  static CommunityUserDataCardStruct fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const CommunityUserDataCardStruct&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// The list answer of the data-card service.
struct CommunityUserDataCardsResult {
  std::vector<CommunityUserDataCardStruct> dataCards;  // "cards"

  static CommunityUserDataCardsResult fromJson(const Json& json);
  Json toJson() const;
  CommunityUserDataCardsResult copyWith(std::optional<std::vector<CommunityUserDataCardStruct>> dataCards = {}) const;
  bool operator==(const CommunityUserDataCardsResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// One entry of the reorder request (written only).
struct CommunityUserDataCardOrderItem {
  std::string providerAppId;  // "app_id"
  int64_t displayOrder = 0;   // "rank"

  Json toJson() const;
  CommunityUserDataCardOrderItem copyWith(std::optional<std::string> providerAppId = {},
                                          std::optional<int64_t> displayOrder = {}) const;
  bool operator==(const CommunityUserDataCardOrderItem&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// Cards sorted by displayOrder, smallest first (stable for equal ranks).
std::vector<CommunityUserDataCardStruct> sortedDataCards(std::vector<CommunityUserDataCardStruct> cards);
// The reorder request's items for cards in their new order: ranks 1, 2, 3, ...
std::vector<CommunityUserDataCardOrderItem> dataCardOrderItems(const std::vector<CommunityUserDataCardStruct>& cards);

}  // namespace korvella::models
