#include <gtest/gtest.h>

#include "business_layer/src/models/link_preview/link_preview_data.h"
#include "data_access_layer/src/models/record_support.h"

namespace korvella::bl {
namespace {

const QDateTime kAt = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89));

GenericWebPreviewData web(std::optional<std::string> title, std::optional<std::string> description = {},
                          std::optional<std::string> image = {}) {
  return {"https://site.example/", kAt, std::move(title), std::move(description), std::move(image), std::nullopt};
}

TEST(LinkPreviewDataTest, DisplayableOnlyWithSomethingToShow) {
  const std::pair<LinkPreviewData, bool> rows[] = {
      {web(std::nullopt, std::nullopt, "https://site.example/a.png"), true},
      {web("   "), false},
      {web(std::nullopt, " x "), true},
      {web(std::nullopt), false},
      {WebFallbackPreviewData{"https://site.example/", "site.example", kAt}, false},
      {InvitePreviewData{"https://inv.example/abc", "abc", kAt, std::nullopt, true}, true},
  };
  for (const auto& [preview, displayable] : rows) EXPECT_EQ(preview.isDisplayable(), displayable) << preview.toString();
}

TEST(LinkPreviewDataTest, RevalidatesAfterMoreThanAMinute) {
  const LinkPreviewData preview = web("t");
  EXPECT_FALSE(preview.shouldRevalidate(kAt.addSecs(60)));
  EXPECT_TRUE(preview.shouldRevalidate(kAt.addSecs(61)));
  const LinkPreviewData renewed = preview.updateCachedAt(kAt.addSecs(120));
  EXPECT_EQ(renewed.runtimeType(), "genericWeb");
  EXPECT_EQ(renewed.as<GenericWebPreviewData>()->title, "t");
  EXPECT_FALSE(renewed.shouldRevalidate(kAt.addSecs(121)));
  EXPECT_NE(renewed, preview);
}

TEST(LinkPreviewDataTest, WebPreviewRoundTripsWithoutNullKeys) {
  const LinkPreviewData preview = web(std::nullopt, "d");
  const Json json = preview.toJson();
  EXPECT_EQ(json.dump(),
            R"({"url":"https://site.example/","cached_at":"2026-03-04T05:06:07.089","description":"d","runtimeType":"genericWeb"})");
  const LinkPreviewData back = LinkPreviewData::fromJson(json);
  EXPECT_EQ(back, preview);
  EXPECT_EQ(back.hash(), preview.hash());
  EXPECT_FALSE(back.as<GenericWebPreviewData>()->title);
}

TEST(LinkPreviewDataTest, ReadsInvitationDefaultsAndRefusesUnknownKinds) {
  const auto invite = LinkPreviewData::fromJson(
      Json::parse(R"({"url":"u","code":"abc","cached_at":"2026-03-04T05:06:07.089","runtimeType":"invite"})"));
  ASSERT_TRUE(invite.as<InvitePreviewData>());
  EXPECT_FALSE(invite.as<InvitePreviewData>()->data);
  EXPECT_FALSE(invite.as<InvitePreviewData>()->isInvalid);

  try {
    LinkPreviewData::fromJson(Json::parse(R"({"url":"u","runtimeType":"video"})"));
    FAIL() << "read an unknown kind";
  } catch (const RecordDecodeError& e) {
    EXPECT_EQ(e.field(), "runtimeType");
    EXPECT_EQ(e.message(), "Invalid union type \"video\"!");
  }
  EXPECT_THROW(LinkPreviewData::fromJson(Json::parse(R"({"url":1,"cached_at":"x","runtimeType":"genericWeb"})")),
               RecordDecodeError);
}

TEST(LinkPreviewDataTest, PostRecordsCompareByIdentity) {
  Json post = Json::object();
  post["url"] = "u";
  post["post_id"] = "34";
  post["post"] = models::PostModel{}.toJson();
  post["cached_at"] = "2026-03-04T05:06:07.089";
  post["runtimeType"] = "circlePost";
  const auto a = LinkPreviewData::fromJson(post), b = LinkPreviewData::fromJson(post);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, a);
  EXPECT_FALSE(a.as<CirclePostPreviewData>()->isDeleted);
  EXPECT_EQ(LinkPreviewData::fromJson(a.toJson()).as<CirclePostPreviewData>()->postId, "34");
}

}  // namespace
}  // namespace korvella::bl
