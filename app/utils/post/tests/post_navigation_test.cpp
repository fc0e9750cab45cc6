// Which editor a publish opens, and that it is pushed on the given router.
#include <gtest/gtest.h>

#include "app/routes/generated/app_routes.h"
#include "app/utils/post/post_navigation.h"

namespace korvella::app::post {
namespace {

models::PostPtr post(models::PostAttachmentType type) {
  auto p = std::make_shared<models::PostModel>();
  p->postType = type;
  return p;
}

TEST(OpensRichTextEditor, ThePostWinsOverThePostType) {
  using T = models::PostAttachmentType;
  struct Case {
    const char* name;
    models::PostPtr model;
    std::optional<T> type;
    bool want;
  };
  const Case cases[] = {
      {"rich-text post, media type", post(T::richText), T::image, true},
      {"media post, rich-text type", post(T::video), T::richText, false},
      {"no post, rich-text type", nullptr, T::richText, true},
      {"nothing", nullptr, std::nullopt, false},
  };
  for (const auto& c : cases) EXPECT_EQ(opensRichTextEditor(c.model, c.type), c.want) << c.name;
}

TEST(OpenPublish, ARichTextPostOpensTheRichTextEditor) {
  router::Router router(routes::appRoutes());
  router.go(QStringLiteral("/friend"));
  OpenPublishOptions options;
  options.model = post(models::PostAttachmentType::richText);
  options.postType = models::PostAttachmentType::image;
  auto opened = openPublish("c1", "g1", std::nullopt, options, &router);
  ASSERT_EQ(router.configuration().size(), 2u);
  const auto& state = router.configuration().back().match.state;
  EXPECT_EQ(state.fullPath, routes::CirclePublishRichTextPageRoute::path()) << state.uri.toStdString();
  EXPECT_TRUE(std::any_cast<models::CircleParamBean>(&state.extra));
  router.pop();
}

TEST(GalleryItemsOf, AttachmentsOrTheGivenMedia) {
  auto picture = std::make_shared<models::AttachmentStruct>();
  picture->uploadedFilename = "https://cdn/a.png";  // no content type: a picture
  picture->width = 40;
  auto clip = std::make_shared<models::AttachmentStruct>();
  clip->uploadedFilename = "https://cdn/b.mp4";
  clip->contentType = "video/mp4";
  const auto items = galleryItemsOf({picture, clip}, std::nullopt);
  ASSERT_EQ(items.size(), 2);
  EXPECT_FALSE(items[0].toMap().value("isVideo").toBool());
  EXPECT_EQ(items[0].toMap().value("width").toDouble(), 40);
  EXPECT_TRUE(items[1].toMap().value("isVideo").toBool());
  Media given;
  given.url = "https://cdn/c.png";
  const auto chosen = galleryItemsOf({picture, clip}, std::vector<Media>{given});
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen[0].toMap().value("url").toString(), "https://cdn/c.png");
}

}  // namespace
}  // namespace korvella::app::post
