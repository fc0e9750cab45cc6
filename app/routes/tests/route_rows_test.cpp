// The conversation, call, friend, bot and content rows: their edge locations, page kinds on the desktop,
// the call rooms' scene request and the few navigations of their own.
#include <gtest/gtest.h>

#include <QtCore/QUrl>

#include "app/routes/src/route_behaviours.h"
#include "data_access_layer/src/http/env.h"
#include "tools/testing/await.h"

// Named, not anonymous: the unity build puts this file beside the table's own tests.
namespace route_rows_test {

using namespace korvella::routes;
namespace router = korvella::router;
namespace models = korvella::models;

// Sets the platform for a block and puts the earlier one back at its end. Scopes nest: a browser
// block inside a desktop test returns to the desktop at its closing brace, also when a failed
// ASSERT leaves the test early.
class PlatformScope {
 public:
  // The member is initialised before the body runs, so it holds the platform from before the
  // change.
  explicit PlatformScope(router::Platform p) : saved_(router::platform()) { router::setPlatform(p); }
  ~PlatformScope() { router::setPlatform(saved_); }

 private:
  router::Platform saved_;
};

// The first flag stands for the desktop and the second for a mobile browser; a phone has neither.
constexpr router::Platform kDesktop{true, false};
constexpr router::Platform kMobile{false, false};
constexpr router::Platform kMobileBrowser{false, true};

// Matches a location against a table built afresh on each call, so the platform set at that moment
// counts. Assigning the new table destroys the old nodes: a result kept across another read()
// still has its route values, but its node pointers are no longer valid.
router::MatchResult read(const QString& location, std::any extra = {}) {
  // The match points into the table it was made from: that table lives until the next read.
  static std::vector<router::RouteNode> routes;
  routes = appRoutes();
  return router::matchLocation(routes, location, extra);
}

// Returns a copy of the last match's route, which stays valid after the next read(). A failed
// match and a route of another type both give nullopt, so a test that needs to tell them apart
// checks the status of read() instead.
template <class R>
std::optional<R> routeOf(const QString& location, std::any extra = {}) {
  const auto m = read(location, std::move(extra));
  if (m.status != router::MatchStatus::ok) return std::nullopt;
  // The pointer form of any_cast gives null for another type, where the reference form would
  // throw.
  if (const auto* r = std::any_cast<R>(&m.matches.back().route)) return *r;
  return std::nullopt;
}

// Builds the page of the last match from its state and route. A location that does not match is
// reported as a failure with the router's error text, and a default page is returned so that the
// caller's remaining checks still run.
router::PageSpec pageOf(const QString& location, std::any extra = {}) {
  const auto m = read(location, std::move(extra));
  EXPECT_EQ(m.status, router::MatchStatus::ok) << location.toStdString() << ": " << m.error.toStdString();
  if (m.status != router::MatchStatus::ok) return {};
  const auto& l = m.matches.back();
  return l.node->page(l.state, l.route);
}

// Gives an empty name when the location does not match, so a comparison with a screen name fails
// without a separate status check.
QString screenOf(const QString& location, std::any extra = {}) {
  const auto m = read(location, std::move(extra));
  return m.status == router::MatchStatus::ok ? m.matches.back().node->screen : QString();
}

// Covers the writing direction alone: location() needs neither a router nor a table. Values equal
// to their default are left out, while required values are written even when they are empty.
TEST(RouteRows, WrittenLocations) {
  // The fields are set in the opposite order on purpose: the order of the query comes from the
  // route, not from the assignments.
  ChannelSearchPageRoute search;
  search.channelId = "2";
  search.communityId = "1";
  EXPECT_EQ(search.location(), "/channel_search?community-id=1&channel-id=2");

  EXPECT_EQ(GalleryRoute{}.location(), "/gallery");
  ImGalleryRoute im;
  // A prefix that was set to the empty text is still written, as a key with nothing after the
  // equals sign.
  im.heroPrefix = "";
  im.extra.base64Key = "c2VjcmV0";
  // The conversation's key stays beside the location, out of the route log.
  EXPECT_EQ(im.location(), "/gallery/im?hero-prefix=");

  GroupChatApplyJoinPageRoute join;
  join.code = "c";
  EXPECT_EQ(join.location(), "/group-apply-join?code=c");
  join.hasApply = true;
  EXPECT_EQ(join.location(), "/group-apply-join?code=c&has-apply=true");

  GroupVideoRoomRoute call;
  call.channelId = "7";
  EXPECT_EQ(call.location(), "/video-room/group?channel-id=7");
  // The camera is on by default, so only false is written. The source appears in its hyphenated
  // form, and the entry mode is copied as the text it was given.
  call.cameraOn = false;
  call.source = VideoRoomEntrySource::incomingCall;
  call.entryMode = "restore";
  EXPECT_EQ(call.location(), "/video-room/group?channel-id=7&camera-on=false&source=incoming-call&entry-mode=restore");

  AddFriendVerificationRoute verify;
  verify.userId = "42";
  EXPECT_EQ(verify.location(), "/friend/verification?user-id=42");
  verify.from = AddFriendFrom::scanQrCode;
  verify.fromCommunity = "7";
  EXPECT_EQ(verify.location(), "/friend/verification?user-id=42&from-community=7&from=scan-qr-code");

  FeedbackFormRoute form;
  // Reason id 0 and the empty reason text are both written, because reading this location back
  // needs all three keys.
  form.feedbackSource = FeedbackSource::accountBanned;
  EXPECT_EQ(form.location(),
            "/feedback/form?feedback-reason-id=0&feedback-reason-text=&feedback-source=account-banned");

  ScanQrCodeRoute scan;
  EXPECT_EQ(scan.location(), "/qr-code/scan");
  scan.returnResultByRouteInsteadOfLinkHandler = true;
  EXPECT_EQ(scan.location(), "/qr-code/scan?return-result-by-route-instead-of-link-handler=true");

  AppAddPageRoute add;
  add.botId = "9";
  EXPECT_EQ(add.location(), "/app-add-page?bot-id=9");
  // The source was missing above because it still had its default, the bot profile; another value
  // makes it appear.
  add.source = AppAddSource::appMarket;
  add.initializeCommunityId = "5";
  EXPECT_EQ(add.location(), "/app-add-page?bot-id=9&initialize-community-id=5&source=app-market");

  MiniProgramWebviewPageRoute mp;
  // The whole address becomes one path segment, so its own slashes, question mark and equals sign
  // are percent-encoded. Left as they are, they would split the path, and "mode" would end up in
  // the query of the route.
  mp.url = "https://mp.example/app?mode=compact";
  mp.title = "T";
  EXPECT_EQ(mp.location(), "/mp/https%3A%2F%2Fmp.example%2Fapp%3Fmode%3Dcompact?title=T");

  OpenPlatformLoginConfirmationRoute platformLogin;
  platformLogin.c = "1";
  platformLogin.g = "2";
  // In a query a space is written as a plus sign.
  platformLogin.siteName = "Site A";
  EXPECT_EQ(platformLogin.location(), "/open-platform-login?c=1&g=2&site-name=Site+A");

  CircleDetailPageRoute detail;
  // The width is a floating-point value and keeps its decimal, so 820 is written as "820.0".
  detail.width = 820;
  detail.from = CirclePageType::myList;
  EXPECT_EQ(detail.location(), "/circle_detail_page?from=my-list&width=820.0");

  RecommendedTopicsPageRoute topics;
  EXPECT_EQ(topics.location(), "/recommended-topics-page?circle-id=&community-id=");

  AnswerDetailPageRoute answer;
  answer.postId = "1";
  answer.answerId = "2";
  answer.channelId = "3";
  EXPECT_EQ(answer.location(), "/answer_detail?post-id=1&answer-id=2&channel-id=3");
  answer.autoShowInput = true;
  EXPECT_EQ(answer.location(), "/answer_detail?post-id=1&answer-id=2&channel-id=3&auto-show-input=true");

  QuestionDetailIdPageRoute byIds;
  byIds.channelId = "3";
  byIds.postId = "4";
  EXPECT_EQ(byIds.location(), "/question_detail_id?channel-id=3&post-id=4");

  ActivityDetailRoute event;
  // A slash or question mark inside an id must not end its segment: "a/b" becomes "a%2Fb", which
  // keeps the path at two parameters. ReadLocations takes the same location back to the same ids.
  event.channelId = "a/b";
  event.activityId = "c/d?";
  EXPECT_EQ(event.location(), "/activity_detail/a%2Fb/c%2Fd%3F");
}

// Reading has three outcomes for a bad or absent value: a default, an empty optional, or a parse
// failure of the whole location. Which one applies depends on the parameter, so the cases below
// fix it one by one.
TEST(RouteRows, ReadLocations) {
  PlatformScope scope(kDesktop);
  // Defaults and lenient values.
  const auto gallery = routeOf<GalleryRoute>("/gallery", GalleryParams{});
  ASSERT_TRUE(gallery);
  EXPECT_EQ(gallery->initIndex, 0);
  EXPECT_EQ(gallery->heroPrefix, "");
  // The extra value is correct here, so the failure comes from the index, which is not a number.
  EXPECT_EQ(read("/gallery?init-index=x", GalleryParams{}).status, router::MatchStatus::parseFailure);
  EXPECT_FALSE(routeOf<GroupChatApplyJoinPageRoute>("/group-apply-join?code=c")->hasApply);
  // Flags are strict: "1" is refused here, as are "no", "TRUE" and "yes" further down.
  EXPECT_EQ(read("/group-apply-join?code=c&has-apply=1").error, "Cannot convert \"1\" into a bool.");

  EXPECT_EQ(routeOf<ChannelVideoRoomRoute>("/video-room/channel?channel-id=1&source=incoming-call")->source,
            VideoRoomEntrySource::incomingCall);
  // The spelling of the C++ enumerator is not accepted. An unknown source only leaves the optional
  // empty; the location still opens.
  EXPECT_EQ(routeOf<ChannelVideoRoomRoute>("/video-room/channel?channel-id=1&source=incomingCall")->source,
            std::nullopt);
  EXPECT_EQ(read("/video-room/channel?channel-id=1&camera-on=no").status, router::MatchStatus::parseFailure);

  const auto form = routeOf<FeedbackFormRoute>(
      "/feedback/form?feedback-reason-id=0&feedback-reason-text=&feedback-source=account-banned");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->feedbackReasonText, "");
  EXPECT_EQ(form->feedbackSource, FeedbackSource::accountBanned);
  // The id must be a whole number, so even "1.0" is refused.
  EXPECT_EQ(read("/feedback/form?feedback-reason-id=1.0&feedback-reason-text=a&feedback-source=profile-page").status,
            router::MatchStatus::parseFailure);
  // This source is required and has no fallback, so an unknown name fails the whole location,
  // unlike the optional source of the call room above.
  EXPECT_EQ(read("/feedback/form?feedback-reason-id=1&feedback-reason-text=a&feedback-source=nope").status,
            router::MatchStatus::parseFailure);
  EXPECT_EQ(read("/feedback/type?feedback-source=profilePage").status, router::MatchStatus::parseFailure);
  // Here an unknown name turns into the enumerator kept for that case, and the page still opens.
  EXPECT_EQ(routeOf<AddFriendVerificationRoute>("/friend/verification?user-id=4&from=nope")->from,
            AddFriendFrom::unknown);
  EXPECT_EQ(read("/friend/verification").status, router::MatchStatus::parseFailure);
  EXPECT_EQ(read("/qr-code/scan?return-result-by-route-instead-of-link-handler=TRUE").status,
            router::MatchStatus::parseFailure);
  EXPECT_EQ(routeOf<AppAddPageRoute>("/app-add-page?bot-id=9&source=elsewhere")->source, AppAddSource::botProfile);
  // The extra value is optional on this page, but one of the wrong type is a failure and is not
  // ignored.
  EXPECT_EQ(read("/app-add-page?bot-id=9", 5).status, router::MatchStatus::parseFailure);
  models::RobotListResult bot;
  bot.appId = "a";
  EXPECT_EQ(routeOf<AppAddPageRoute>("/app-add-page?bot-id=9", bot)->extra->appId, "a");
  EXPECT_EQ(read("/open-platform-login?c=1&site-name=s").status, router::MatchStatus::parseFailure);
  EXPECT_EQ(routeOf<OpenPlatformLoginConfirmationRoute>("/open-platform-login?c=1&g=2&site-name=s")->g, "2");

  // The reverse of the written case: the segment is decoded once, which brings back the address
  // with its own query, while the title comes from the query of the route.
  const auto mp = routeOf<MiniProgramWebviewPageRoute>("/mp/https%3A%2F%2Fmp.example%2Fapp%3Fmode%3Dcompact?title=T");
  ASSERT_TRUE(mp);
  EXPECT_EQ(mp->url, "https://mp.example/app?mode=compact");
  EXPECT_EQ(mp->title, "T");
  EXPECT_EQ(mp->botId, std::nullopt);

  // The declared type matters. std::any keeps the exact type it is given, so the ids are first
  // converted to the parameter type the other post cases use, not passed as their own struct.
  const OpenPostDetailParams post = OpenCircleDetailWithIdsParams{"1", "2", std::nullopt};
  EXPECT_EQ(routeOf<CircleDetailPageRoute>("/circle_detail_page?width=820.0", post)->width, 820.0);
  // Unlike the gallery index, a width that cannot be read counts as absent; the page then gets the
  // 920 frame, as the last of the frame checks below shows.
  EXPECT_EQ(routeOf<CircleDetailPageRoute>("/circle_detail_page?width=x&from=nope", post)->width, std::nullopt);
  EXPECT_EQ(routeOf<CircleDetailPageRoute>("/circle_detail_page?width=x&from=nope", post)->from, std::nullopt);
  EXPECT_EQ(pageOf("/circle_detail_page?width=820.0", post).frame.width, 820);
  EXPECT_EQ(pageOf("/circle_detail_page", post).frame.width, 920);
  EXPECT_EQ(pageOf("/circle_detail_page?width=x", post).frame.width, 920);
  {
    // Holds until the closing brace; the reads after it are on the desktop again.
    PlatformScope browser(kMobileBrowser);
    // The post grows out of its card over the list, which stays drawn below it.
    EXPECT_EQ(pageOf("/circle_detail_page?width=820.0", post).kind, router::PageKind::transparent);
    EXPECT_EQ(screenOf("/circle_detail_page?width=820.0", post), "CircleContainerPage");
  }
  EXPECT_EQ(read("/circle_my").status, router::MatchStatus::parseFailure);
  EXPECT_EQ(routeOf<RecommendedTopicsPageRoute>("/recommended-topics-page?circle-id=&community-id=")->circleId, "");

  const auto answer =
      routeOf<AnswerDetailPageRoute>("/answer_detail?post-id=1&answer-id=2&channel-id=3&sub-comment-id=4&hero-tag=h");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->subCommentId, "4");
  EXPECT_EQ(answer->heroTag, "h");
  EXPECT_FALSE(answer->autoShowInput);
  // The comment to scroll to and the hero tag travel with the route only; the whole page
  // description must be equal with and without them.
  EXPECT_EQ(pageOf("/answer_detail?post-id=1&answer-id=2&channel-id=3&sub-comment-id=4&hero-tag=h"),
            pageOf("/answer_detail?post-id=1&answer-id=2&channel-id=3"));
  EXPECT_EQ(read("/answer_detail?post-id=1&answer-id=2&channel-id=3&auto-show-input=yes").status,
            router::MatchStatus::parseFailure);

  const auto event = routeOf<ActivityDetailRoute>("/activity_detail/a%2Fb/c%2Fd%3F");
  ASSERT_TRUE(event);
  EXPECT_EQ(event->channelId, "a/b");
  EXPECT_EQ(event->activityId, "c/d?");
  EXPECT_EQ(read("/activity_list?channel-id=1").status, router::MatchStatus::parseFailure);
  EXPECT_TRUE(routeOf<QuestionDetailPageRoute>("/question_detail"));
  EXPECT_EQ(read("/question_detail_id?post-id=1").status, router::MatchStatus::parseFailure);
  EXPECT_EQ(routeOf<LandscapeQuestionDetailPageRoute>("/question_detail_landscape?question-id=5")->questionId, "5");
}

// An extra value is an object in memory that no address can carry. Opening one of these locations
// from text alone must therefore end in a parse failure, not in a page without its data.
TEST(RouteRows, RequiredExtraValuesFailFromABareLocation) {
  PlatformScope scope(kDesktop);
  for (const char* location :
       {"/gallery", "/gallery/im", "/gallery/circle", "/files-send?channel-id=1", "/Initialize-invitation-page",
        "/circle_detail_page", "/circle_user_list", "/circle_my", "/circle_publish_media_page",
        "/circle_publish_rich_text_page", "/question_publish_page", "/answer_publish_page?community-id=1&title=t"})
    EXPECT_EQ(read(location).status, router::MatchStatus::parseFailure) << location;
}

// Pairs each location with the whole dialog and frame it should get on the desktop, then repeats
// the ones that differ on a phone and in a mobile browser.
TEST(RouteRows, DesktopPageKinds) {
  PlatformScope scope(kDesktop);
  struct Case {
    const char* location;
    // Each row stores its own type here; an empty value means that the location is opened without
    // an extra.
    std::any extra;
    router::PageKind kind;
    bool dismissible;
    double radius;
    double frameWidth;  // 0: no frame
    // nullopt expects a frame without a height limit, which is not the same as a limit of 0.
    std::optional<double> maxHeight;
    bool closeButton;
  };
  const auto d = router::PageKind::dialog;
  const auto s = router::PageKind::standard;
  const models::CircleParamBean circle;
  // The standard pages at the end are checked for dialog values too: they are expected to carry
  // dismissible and radius 16 although no dialog is drawn.
  const std::vector<Case> cases{
      {"/activity_detail/1/2", {}, d, true, 12, 600, 700, true},
      {"/answer_detail?post-id=1&answer-id=2&channel-id=3", {}, d, false, 16, 0, std::nullopt, false},
      {"/question_publish_page", circle, d, false, 16, 820, 700, false},
      {"/answer_publish_page?community-id=1&title=t", models::CommentModel{}, d, false, 16, 820, 700, false},
      {"/circle_publish_media_page", circle, d, false, 16, 0, std::nullopt, false},
      {"/circle_publish_rich_text_page", circle, d, false, 16, 820, 700, false},
      {"/circle_user_list", circle, d, true, 16, 820, 700, false},
      {"/recommended-topics-page?circle-id=1&community-id=2", {}, d, true, 16, 0, std::nullopt, false},
      {"/question_detail_landscape", {}, d, true, 16, 820, 660, false},
      {"/activity_members?channel-id=1&activity-id=2", {}, d, false, 16, 420, 700, true},
      {"/create-event?channel-id=1", {}, d, false, 12, 0, std::nullopt, false},
      {"/activity_set_featured?channel-id=1", {}, d, false, 16, 820, 700, false},
      {"/files-send?channel-id=1", FilesSendParams{}, d, false, 16, 0, std::nullopt, false},
      {"/group-quit-select-owner?channel-id=1", {}, d, true, 16, 0, std::nullopt, false},
      {"/friend/verification?user-id=1", {}, d, true, 16, 0, std::nullopt, false},
      {"/gallery/circle", OpenPostDetailParams{}, d, true, 16, 820, 700, false},
      {"/community-invite-page?community-id=1", {}, d, true, 16, 0, std::nullopt, false},
      {"/invitation-page?code=1", {}, d, true, 16, 0, std::nullopt, false},
      {"/question_detail", {}, s, true, 16, 0, std::nullopt, false},
      {"/video-room/dm?channel-id=1", {}, s, true, 16, 0, std::nullopt, false},
  };
  for (const auto& c : cases) {
    // Adds the location to each failure of this round, including one reported from inside
    // pageOf().
    SCOPED_TRACE(c.location);
    const auto page = pageOf(c.location, c.extra);
    EXPECT_EQ(page.kind, c.kind);
    EXPECT_EQ(page.dialog.barrierDismissible, c.dismissible);
    EXPECT_EQ(page.dialog.borderRadius, c.radius);
    EXPECT_EQ(page.frame.width, c.frameWidth);
    EXPECT_EQ(page.frame.maxHeight, c.maxHeight);
    EXPECT_EQ(page.frame.closeButton, c.closeButton);
  }
  const auto call = pageOf("/group-chat-call?channel-id=1");
  EXPECT_EQ(call.kind, router::PageKind::dialog);
  // This frame names its width by a type instead of a number, so it does not fit the columns of
  // the table above.
  EXPECT_EQ(call.frame.widthType, "larger");
  EXPECT_EQ(call.frame.maxHeight, 660);
  // Only the sum of the four sides is checked: 32 on each side would pass, and so would an uneven
  // split with the same total.
  EXPECT_EQ(call.frame.paddingLeft + call.frame.paddingTop + call.frame.paddingRight + call.frame.paddingBottom, 128);
  EXPECT_TRUE(call.frame.closeButton);
  EXPECT_EQ(pageOf("/activity_detail/1/2").frame.titleKey, "routesActivityDetails");
  EXPECT_EQ(pageOf("/activity_set_featured?channel-id=1").frame.background, "background03");
  EXPECT_EQ(pageOf("/activity_set_featured?channel-id=1").frame.clip, "antiAlias");
  const auto edit = pageOf("/image/edit?url=u");
  EXPECT_TRUE(edit.dialog.transparent && edit.dialog.removePadding && !edit.dialog.barrierDismissible);
  EXPECT_EQ(screenOf("/image/edit?url=u"), "EditImageScreen");
  EXPECT_EQ(pageOf("/gallery", GalleryParams{}).kind, router::PageKind::transparent);
  EXPECT_EQ(pageOf("/gallery/im", ImGalleryParams{}).kind, router::PageKind::transparent);
  EXPECT_TRUE(pageOf("/qr-code/myself").lightTheme);
  EXPECT_TRUE(pageOf("/qr-code/invite/abc").lightTheme);
  EXPECT_FALSE(pageOf("/qr-code/scan").lightTheme);
  EXPECT_TRUE(pageOf("/open-platform-login?c=1&g=2&site-name=s").fullscreenDialog);
  EXPECT_EQ(screenOf("/answer_detail?post-id=1&answer-id=2&channel-id=3"), "LandscapeAnswerDetailPage");
  EXPECT_EQ(screenOf("/activity_detail/1/2"), "ActivityDetailView");
  EXPECT_EQ(screenOf("/create-event?channel-id=1"), "ActivityCreatePage");

  // Other platforms.
  {
    // A phone keeps some of the dialogs, so the layout cannot be derived from "not a desktop"
    // alone: choosing a new group owner is a dialog here and a sheet in the mobile browser below.
    PlatformScope phone(kMobile);
    EXPECT_EQ(pageOf("/group-quit-select-owner?channel-id=1").kind, router::PageKind::dialog);
    EXPECT_EQ(pageOf("/community-invite-page?community-id=1").kind, router::PageKind::dialog);
    EXPECT_EQ(pageOf("/group-chat-call?channel-id=1").kind, router::PageKind::standard);
    EXPECT_TRUE(pageOf("/invitation-page?code=1").fullscreenDialog);
    EXPECT_EQ(pageOf("/friend/verification?user-id=1").kind, router::PageKind::standard);
    EXPECT_EQ(screenOf("/create-event?channel-id=1"), "ActivityCreatePage") << "only a mobile browser gets the page";
  }
  {
    PlatformScope browser(kMobileBrowser);
    EXPECT_EQ(pageOf("/group-quit-select-owner?channel-id=1").kind, router::PageKind::modalSheet);
    EXPECT_EQ(pageOf("/community-invite-page?community-id=1").kind, router::PageKind::standard);
    EXPECT_EQ(pageOf("/activity_detail/1/2").kind, router::PageKind::standard);
    EXPECT_EQ(screenOf("/activity_detail/1/2"), "ActivityDetailPage");
    EXPECT_EQ(screenOf("/create-event?channel-id=1"), "MobileActivityCreatePage");
    EXPECT_TRUE(pageOf("/question_publish_page", circle).fullscreenDialog);
  }
}

// The form of the sheet comes from the "mode" inside the mini program's own address, not from a
// parameter of the route. It is found behind other parameters and compared with its case, so
// "Compact" opens as an ordinary full-screen page.
TEST(RouteRows, MiniProgramSheetByTheAddressesOwnMode) {
  PlatformScope scope(kDesktop);
  struct Case {
    const char* address;
    router::PageKind kind;
    router::SheetForm sheet;
    bool fullscreenDialog;
  };
  const Case cases[] = {
      {"https://mp.example/app?mode=compact", router::PageKind::modalSheet, router::SheetForm::compact, false},
      {"https://mp.example/app?x=1&mode=fullsize", router::PageKind::modalSheet, router::SheetForm::fullsize, false},
      {"https://mp.example/app", router::PageKind::standard, router::SheetForm::none, true},
      {"https://mp.example/app?mode=Compact", router::PageKind::standard, router::SheetForm::none, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    MiniProgramWebviewPageRoute r;
    r.url = c.address;
    // Going through location() puts the encoding and decoding of the address under test as well; a
    // mode lost on the way would turn the sheet cases into standard pages.
    const auto page = pageOf(r.location());
    EXPECT_EQ(page.kind, c.kind);
    EXPECT_EQ(page.sheet, c.sheet);
    EXPECT_EQ(page.fullscreenDialog, c.fullscreenDialog);
    // A sheet closes on a tap beside it but not by a swipe.
    if (c.kind == router::PageKind::modalSheet) {
      EXPECT_TRUE(page.dialog.barrierDismissible);
      EXPECT_FALSE(page.swipeDismissible);
    }
  }
}

// Each of the four room routes turns its location into one common request. The three specific
// rooms fix the scene themselves, while the general page reads it from the query.
TEST(RouteRows, SceneRequests) {
  struct Case {
    const char* location;
    // nullopt means that no scene was asked for. An unknown name such as "Group" gives the same,
    // and an unknown entry mode such as "Restore" falls back to joining; neither makes the
    // location fail.
    std::optional<VideoRoomSceneKind> scene;
    VideoRoomEntryMode mode;
  };
  const Case cases[] = {
      {"/video-room/dm?channel-id=1", VideoRoomSceneKind::directMessage, VideoRoomEntryMode::join},
      {"/video-room/group?channel-id=1&entry-mode=restore", VideoRoomSceneKind::group, VideoRoomEntryMode::restore},
      {"/video-room/channel?channel-id=1&entry-mode=Restore", VideoRoomSceneKind::channel, VideoRoomEntryMode::join},
      {"/video-room-page?channel-id=1&scene=group", VideoRoomSceneKind::group, VideoRoomEntryMode::join},
      {"/video-room-page?channel-id=1", std::nullopt, VideoRoomEntryMode::join},
      {"/video-room-page?channel-id=1&scene=Group", std::nullopt, VideoRoomEntryMode::join},
      {"/video-room-page?channel-id=1&scene=channel&entry-mode=restore", VideoRoomSceneKind::channel,
       VideoRoomEntryMode::restore},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    const auto m = read(c.location);
    ASSERT_EQ(m.status, router::MatchStatus::ok);
    // Refers into the match held by this round of the loop, so the pointers taken from it below
    // must not be kept beyond it.
    const auto& route = m.matches.back().route;
    std::optional<VideoRoomSceneRequest> r;
    // The value holds exactly one type, so at most one of these four casts succeeds and fills the
    // request. The assertion after them catches a route that is none of the four.
    if (const auto* x = std::any_cast<DirectMessageVideoRoomRoute>(&route)) r = x->sceneRequest();
    if (const auto* x = std::any_cast<GroupVideoRoomRoute>(&route)) r = x->sceneRequest();
    if (const auto* x = std::any_cast<ChannelVideoRoomRoute>(&route)) r = x->sceneRequest();
    if (const auto* x = std::any_cast<VideoRoomPageRoute>(&route)) r = x->sceneRequest();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->preferredScene, c.scene);
    EXPECT_EQ(r->entryMode, c.mode);
    EXPECT_EQ(r->channelId, "1");
    EXPECT_TRUE(r->switchChannel);
    EXPECT_TRUE(r->pendingUserIds.isEmpty());
    EXPECT_FALSE(r->beforePush);
    EXPECT_TRUE(r->microphoneOn && r->cameraOn);
  }
  // Calls the builder directly to cover what the locations above leave out: both devices off, a
  // source and a trace id. The unknown entry mode "nope" must not stop the request from being
  // built.
  const auto full = createVideoRoomSceneRequest(false, "5", std::nullopt, false, VideoRoomSceneKind::group, "nope",
                                                VideoRoomEntrySource::reconnection, QStringLiteral("t-1"));
  EXPECT_FALSE(full.cameraOn);
  EXPECT_FALSE(full.microphoneOn);
  EXPECT_EQ(full.preferredScene, VideoRoomSceneKind::group);
  EXPECT_EQ(full.source, VideoRoomEntrySource::reconnection);
  EXPECT_EQ(full.traceId, "t-1");
  // The placeholder names the scene asked for.
  const auto page = pageOf("/video-room-page?channel-id=1&scene=group");
  // An assertion and not an expectation, because front() on an empty list is undefined.
  ASSERT_FALSE(page.screenArguments.isEmpty());
  EXPECT_EQ(page.screenArguments.front().second, "group");
}

// For tests that need a live page stack and not just a match. It resets the platform to the
// default at the end, where PlatformScope puts back the earlier one.
class RouterFixture : public ::testing::Test {
 protected:
  // The order matters: the table is built for the platform that is set when appRoutes() runs.
  void use(router::Platform p) {
    router::setPlatform(p);
    router_ = std::make_unique<router::Router>(appRoutes());
  }
  void TearDown() override {
    router_.reset();
    router::setPlatform({});
  }
  // Lists the locations from the bottom page to the top. Extra values are not part of them, so
  // tests that care about those look into the route itself.
  QStringList stack() const {
    QStringList out;
    for (const auto& e : router_->configuration()) out << e.match.state.uri;
    return out;
  }
  std::unique_ptr<router::Router> router_;
};

// The desktop has no separate screen for requests: the channel page is replaced by "/friend". As
// nothing was pushed, no result can come back, and the call ends with nullopt.
TEST_F(RouterFixture, FriendRequestProcessingOpensTheFriendsPaneOnTheDesktop) {
  use(kDesktop);
  router_->go("/channels/1/2");
  const auto result = korvella::testing::run([&] { return FriendRequestProcessingRoute{}.open(*router_); });
  EXPECT_EQ(result, std::nullopt);
  EXPECT_EQ(stack(), QStringList{"/friend"});
  const auto* friends = std::any_cast<FriendRoute>(&router_->configuration().back().match.route);
  ASSERT_TRUE(friends);
  // The location says only "/friend"; the pane to show travels in the extra value, so the stack
  // alone would not reveal a wrong one.
  EXPECT_EQ(friends->extra, FriendPageType::request);
}

// On a phone the same call pushes a screen of its own and ends when that screen is popped, handing
// on the value of the pop.
TEST_F(RouterFixture, FriendRequestProcessingWaitsForThePushedScreenOnAPhone) {
  use(kMobile);
  router_->go("/");
  auto result = korvella::testing::run([&]() -> QCoro::Task<std::optional<QVariant>> {
    auto task = FriendRequestProcessingRoute{}.open(*router_);
    EXPECT_EQ(stack(), (QStringList{"/", "/friend-request-processing"}));
    // Queued, so that the pop happens only after the coroutine has begun to wait; the stack check
    // above needs the page still open.
    QMetaObject::invokeMethod(
        router_.get(), [&] { router_->pop(QVariant(QStringLiteral("accepted"))); }, Qt::QueuedConnection);
    co_return co_await std::move(task);
  });
  EXPECT_EQ(result, std::optional<QVariant>(QVariant(QStringLiteral("accepted"))));
  EXPECT_EQ(stack(), QStringList{"/"});
}

// Follows one stack through the different ways of opening a page. The flag of openCallback chooses
// between pushing (false) and replacing the top page (true), and the size of the stack shows which
// one happened.
TEST_F(RouterFixture, BoundPushAndReplaceKeepTheExtraValue) {
  use(kDesktop);
  router_->go("/friend");
  ActivityDetailRoute event;
  event.channelId = "1";
  event.activityId = "preview";
  event.isPreview = true;
  models::ActivityModel model;
  // The preview flag is written into the location, but the model is not; it has to reach the
  // router beside it.
  event.extra = model;
  // The route is bound first and the router passed afterwards, so the callback can be made where
  // no router is at hand.
  openCallback(event, false)(*router_);
  EXPECT_EQ(stack(), (QStringList{"/friend", "/activity_detail/1/preview?is-preview=true"}));
  EXPECT_TRUE(std::any_cast<ActivityDetailRoute>(&router_->configuration().back().match.route)->extra);
  QuestionDetailPageRoute question;
  question.postId = "9";
  openCallback(question, true)(*router_);
  // The question has taken the place of the activity: still two pages, with "/friend" untouched
  // below.
  EXPECT_EQ(stack(), (QStringList{"/friend", "/question_detail?post-id=9"}));
  const OpenPostDetailParams post = OpenCircleDetailWithIdsParams{"1", "2", std::nullopt};
  CircleDetailPageRoute detail;
  // This page cannot be opened without its extra value, so the push to three pages also shows that
  // the callback passed it on.
  detail.extra = post;
  pushCallback(detail)(*router_);
  EXPECT_EQ(stack().size(), 3);
  AnswerDetailPageRoute answer;
  answer.postId = answer.answerId = answer.channelId = "1";
  replaceCallback(answer)(*router_);
  EXPECT_EQ(stack().last(), "/answer_detail?post-id=1&answer-id=1&channel-id=1");

  AddFriendVerificationRoute verify;
  verify.userId = "42";
  // Swaps the top page just as replaceCallback did, so the stack stays at three pages.
  verify.pushReplacement(*router_);
  EXPECT_EQ(stack().last(), "/friend/verification?user-id=42");
  EXPECT_EQ(stack().size(), 3);
}

// With only the two ids known, the question is a stub: the author has an empty id and is no bot,
// and the count of questions is 0. The page has to cope with such a model.
TEST(RouteRows, QuestionModelFromIds) {
  QuestionDetailIdPageRoute r;
  r.channelId = "3";
  r.postId = "4";
  const auto q = r.question();
  ASSERT_TRUE(q);
  EXPECT_EQ(q->postId, "4");
  EXPECT_EQ(q->channelId, "3");
  EXPECT_EQ(q->author.userId, "");
  EXPECT_FALSE(q->author.bot);
  EXPECT_EQ(q->askNumber, 0);
}

TEST(RouteRows, WebPagesShowTheirTitleAndAddress) {
  PlatformScope scope(kDesktop);
  korvella::dal::setEnv(korvella::dal::Env::prod);
  // The variable overrides the site of the documents and belongs to the whole process, so it is
  // removed before the built-in address is checked and again at the end.
  qunsetenv("KORVELLA_WEB_SITE");
  // Joins the pairs as "name=value" in their given order, so a comparison covers names, values and
  // order together.
  auto args = [](const QString& location) {
    QStringList out;
    // The loop may run over a member of the temporary page, because binding the member directly
    // keeps the whole page alive. Going through a function that returns a reference would not
    // extend it before C++23.
    for (const auto& [k, v] : pageOf(location).screenArguments) out << k + "=" + v;
    return out;
  };
  EXPECT_EQ(args("/user-agreement-page"),
            (QStringList{"title=User Agreement", "url=https://www.korvella.app/docs/agreement"}));
  EXPECT_EQ(args("/privacy-agreement-page"),
            (QStringList{"title=Privacy Policy", "url=https://www.korvella.app/docs/privacy"}));
  // The host is taken from the data layer, so the expectation follows the environment set above.
  EXPECT_EQ(args("/twitter-login-page"), (QStringList{"title=X", "url=" + korvella::dal::apiHost() + "/v1/auth/x"}));
  // Both forms of decoding in one query: the percent codes give back the address, and the plus
  // sign becomes a space in the title.
  EXPECT_EQ(args("/web-view-page?web-url=https%3A%2F%2Fa.example%2Fp&page-title=A+B"),
            (QStringList{"title=A B", "url=https://a.example/p"}));
  EXPECT_EQ(read("/web-view-page?page-title=A").status, router::MatchStatus::parseFailure);
  // Only the scheme, host and port of the override are used. Its path "/ignored" and its query are
  // dropped, and the path of the document is put in their place.
  qputenv("KORVELLA_WEB_SITE", "https://docs.example:8443/ignored?q=1");
  EXPECT_EQ(userAgreementUrl(), "https://docs.example:8443/docs/agreement");
  // An override with this scheme is ignored, and the built-in site is used as if nothing had been
  // set.
  qputenv("KORVELLA_WEB_SITE", "javascript:alert(1)");
  EXPECT_EQ(userAgreementUrl(), "https://www.korvella.app/docs/agreement");
  qunsetenv("KORVELLA_WEB_SITE");
  EXPECT_TRUE(screenOf("/twitter-login-page") == "WebPage");
}

}  // namespace route_rows_test
