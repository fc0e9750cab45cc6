// Which editor a publish opens, and that it is pushed on the given router.
#include <gtest/gtest.h>

#include "app/routes/generated/app_routes.h"
#include "app/utils/post/post_navigation.h"
#include "app/utils/sign_in_ports.h"
#include "router/src/page_kind.h"

namespace korvella::app::post {
namespace {

// A post with nothing but its type set, which is all the choice of editor looks at here.
models::PostPtr post(models::PostAttachmentType type) {
  auto p = std::make_shared<models::PostModel>();
  p->postType = type;
  return p;
}

// When there is a post, its own type decides and the separate type is ignored, as the first two
// rows show with contradicting values. The type counts only without a post, and with neither the
// answer is false.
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
  // Contradicts the post's type on purpose: if the option won, another editor would be on top of
  // the stack.
  options.postType = models::PostAttachmentType::image;
  // The stack is checked right after the call with nothing awaited, so the page has to be pushed
  // before openPublish returns. The result is kept in a variable so that it lives until the page
  // is popped.
  auto opened = openPublish("c1", "g1", std::nullopt, options, &router);
  ASSERT_EQ(router.configuration().size(), 2u);
  const auto& state = router.configuration().back().match.state;
  EXPECT_EQ(state.fullPath, routes::CirclePublishRichTextPageRoute::path()) << state.uri.toStdString();
  // The pointer form of any_cast gives null for another type instead of throwing, so this line
  // checks what kind of value the route carries.
  EXPECT_TRUE(std::any_cast<models::CircleParamBean>(&state.extra));
  router.pop();
}

// The channel openers: which page each opens on a desktop and elsewhere, and that the channel is marked
// read whether or not a page could be opened.
class ChannelOpeners : public ::testing::Test {
 protected:
  // Records the channel ids instead of clearing any real read state.
  void SetUp() override {
    postNavigationPorts().clearReadState = [this](const std::string& id) { cleared.push_back(id); };
  }
  // The port captures this fixture, so it must not stay installed after the test; the platform is
  // process-wide and goes back to its default.
  void TearDown() override {
    router_.reset();
    router::setPlatform({});
    postNavigationPorts() = {};
  }
  // Sets the platform first, then builds a new router that starts with the single entry /friend.
  // The router of an earlier call is destroyed here, so references to it are dead afterwards.
  router::Router& use(bool desktop) {
    router::setPlatform({desktop, false});
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    router_->go(QStringLiteral("/friend"));
    return *router_;
  }
  // The locations from the bottom of the stack to the top, so a pushed page shows as a second
  // entry and a replaced one as a single entry.
  QStringList stack() const {
    QStringList out;
    for (const auto& e : router_->configuration()) out << e.match.state.uri;
    return out;
  }
  std::unique_ptr<router::Router> router_;
  std::vector<std::string> cleared;
};

// On a desktop the channel location takes the place of /friend; elsewhere the question page is
// pushed over it. The community id comes first and the channel id second, and it is the second,
// "9", that is marked read.
TEST_F(ChannelOpeners, TheQuestionHomeOpensAndTheChannelIsRead) {
  struct Case {
    bool desktop;
    QStringList want;
  };
  const Case cases[] = {{true, {"/channels/3/9"}}, {false, {"/friend", "/channel/qa/3/9"}}};
  for (const auto& c : cases) {
    cleared.clear();
    auto& r = use(c.desktop);
    auto opened = openQuestionHome("3", "9", &r);
    EXPECT_EQ(stack(), c.want) << c.desktop;
    EXPECT_EQ(cleared, std::vector<std::string>{"9"});
    // Only the pushed page has to be taken off; the desktop stack has a single entry.
    if (!c.desktop) r.pop();
  }
}

// Here the channel id comes first and the community id second, the reverse of openQuestionHome:
// "11" with community "3" becomes /channels/3/circle/11, or /channels/3/11 on a desktop.
TEST_F(ChannelOpeners, TheCircleHomeNeedsACommunityButTheChannelIsReadEitherWay) {
  auto& r = use(false);
  auto nothing = openCircleTopicPage("11", std::nullopt, &r);
  EXPECT_EQ(stack(), QStringList{"/friend"});
  EXPECT_TRUE(cleared.empty()) << "without a community id nothing happens but the log line";
  auto opened = openCircleTopicPage("11", std::string("3"), &r, models::TopicModel{});
  EXPECT_EQ(stack(), (QStringList{"/friend", "/channels/3/circle/11"}));
  EXPECT_EQ(cleared, std::vector<std::string>{"11"});
  r.pop();
  // This destroys the router that r refers to, which is why the next call takes router_.get() and
  // why the page was popped before.
  use(true);
  auto desk = openCircleTopicPage("11", std::string("3"), router_.get());
  EXPECT_EQ(stack(), QStringList{"/channels/3/11"});
}

// The editor is pushed on a desktop too, so the stack grows to two entries instead of being
// replaced.
TEST_F(ChannelOpeners, TheQuestionEditorGetsTheChannelAndTheQuestion) {
  auto& r = use(true);
  auto question = std::make_shared<models::QuestionPostModel>();
  auto opened = openQuestionPublish("c1", "g1", question, &r);
  ASSERT_EQ(r.configuration().size(), 2u);
  const auto& state = r.configuration().back().match.state;
  EXPECT_EQ(state.fullPath, routes::QuestionPublishPageRoute::path());
  const auto* bean = std::any_cast<models::CircleParamBean>(&state.extra);
  ASSERT_TRUE(bean);
  EXPECT_EQ(bean->circleId, std::optional<std::string>("c1"));
  EXPECT_EQ(bean->communityId, std::optional<std::string>("g1"));
  // Compares pointers: the editor must receive the very same question object, not a copy.
  EXPECT_EQ(bean->postModel, question);
  r.pop();
}

// Without given media the attachments are turned into items in their order. A given list replaces
// them completely: two attachments and one given picture make one item, the given one.
TEST(GalleryItemsOf, AttachmentsOrTheGivenMedia) {
  auto picture = std::make_shared<models::AttachmentStruct>();
  picture->uploadedFilename = "https://cdn/a.png";  // no content type: a picture
  picture->width = 40;
  picture->id = "a1";
  auto clip = std::make_shared<models::AttachmentStruct>();
  clip->uploadedFilename = "https://cdn/b.mp4";
  clip->contentType = "video/mp4";
  const auto items = galleryItemsOf({picture, clip}, std::nullopt);
  ASSERT_EQ(items.size(), 2);
  EXPECT_FALSE(items[0].toMap().value("isVideo").toBool());
  EXPECT_EQ(items[0].toMap().value("width").toDouble(), 40);
  // The post thumbnail's shared-element tag.
  EXPECT_EQ(items[0].toMap().value("id").toString(), "a1");
  EXPECT_TRUE(items[1].toMap().value("isVideo").toBool());
  Media given;
  given.url = "https://cdn/c.png";
  const auto chosen = galleryItemsOf({picture, clip}, std::vector<Media>{given});
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen[0].toMap().value("url").toString(), "https://cdn/c.png");
}

// openGallery takes no router argument, so the root router must be set before the call. Start
// index 1 points at the clip, and both attachments must reach the page, not just the chosen one.
TEST(OpenGallery, OnThePhoneAPostsMediaOpenTheCommonGalleryPage) {
  router::Router router(routes::appRoutes());
  router.go(QStringLiteral("/friend"));
  utils::setRootRouter(&router);
  router::setPlatform({false, false});
  auto picture = std::make_shared<models::AttachmentStruct>();
  picture->uploadedFilename = "https://cdn/a.png";
  auto clip = std::make_shared<models::AttachmentStruct>();
  clip->uploadedFilename = "https://cdn/b.mp4";
  clip->contentType = "video/mp4";
  auto opened = openGallery({picture, clip}, 1);
  ASSERT_EQ(router.configuration().size(), 2u);
  // Null when the matched route is of another type, which is what the assertion below catches
  // before the fields are read.
  const auto* route = std::any_cast<routes::GalleryRoute>(&router.configuration().back().match.route);
  ASSERT_NE(route, nullptr);
  EXPECT_EQ(route->initIndex, 1);
  EXPECT_EQ(route->extra.medias.size(), 2);
  EXPECT_TRUE(bool(route->extra.showMenu));
  EXPECT_EQ(route->extra.existingLowQualityImageCdnSize(QVariant())->width(), 350);
  router.pop();
  router::setPlatform({});
  utils::setRootRouter(nullptr);
}

}  // namespace
}  // namespace korvella::app::post
