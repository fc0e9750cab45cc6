/*
 * Checks the app's route table by matching location strings against it and comparing the matched
 * entry, the typed route, the page it builds and the location written back. The current platform
 * is global state held by the router, and PlatformScope sets it for one block at a time. Tables
 * are built with appRoutes() after the platform is set, because the set of routes, their screens
 * and their page kinds depend on it. A match lists its entries from the outermost to the
 * innermost, and the leaf and routeOf helpers look at the last one.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/routes/generated/app_routes.h"
#include "router/src/page_geometry.h"

namespace {

using namespace korvella::routes;
namespace router = korvella::router;

// Sets the router's global platform for the lifetime of the object and puts the previous one back
// on exit. The restore also runs when an ASSERT macro returns early from the test body, so a
// failed check doesn't leak its platform into later tests. Scopes nest: an inner one saves the
// outer one's platform and returns to it.
class PlatformScope {
 public:
  // The initializer list runs before the body, so saved_ holds the old platform by the time
  // setPlatform replaces it.
  explicit PlatformScope(router::Platform p) : saved_(router::platform()) { router::setPlatform(p); }
  ~PlatformScope() { router::setPlatform(saved_); }

 private:
  router::Platform saved_;
};

// kDesktop and kMobile differ only in the first flag, and kMobile and kMobileBrowser only in the
// second. A result that changes between two such neighbours can therefore be put down to that
// single flag.
constexpr router::Platform kDesktop{true, false};
constexpr router::Platform kMobile{false, false};
constexpr router::Platform kMobileBrowser{false, true};

// The pointer refers into m.matches, so m must outlive it. Calling this on a temporary works only
// while the result is used within the same full expression. It is null when nothing matched, so
// callers check the status first where a failed match is possible.
const router::RouteMatch* leaf(const router::MatchResult& m) { return m.matches.empty() ? nullptr : &m.matches.back(); }

// Uses the pointer form of any_cast, which returns null instead of throwing when the stored type
// isn't exactly R. ASSERT_TRUE on the result thus proves both that something matched and that the
// leaf is the expected route type. The pointer lives no longer than m.
template <class R>
const R* routeOf(const router::MatchResult& m) {
  return m.matches.empty() ? nullptr : std::any_cast<R>(&m.matches.back().route);
}

// Reads each sample location and writes the parsed route back, under a landscape and a portrait
// platform. The written string must equal the input exactly, so a sample has to use the same
// parameter order, escaping and omitted defaults as the route's own writer.
TEST(RouteTable, EveryRouteRoundTripsInBothLists) {
  for (const auto platform : {kDesktop, kMobile}) {
    PlatformScope scope(platform);
    // Built after the scope is in place, since the list returned depends on the current platform.
    const auto routes = appRoutes();
    for (const auto& sample : routeSamples()) {
      // Each sample is tried in two forms, its full and its bare location. Both must survive the
      // round trip unchanged.
      for (const auto& location : {sample.fullLocation, sample.bareLocation}) {
        const auto m = router::matchLocation(routes, location, {});
        // This route exists only in the landscape list, so elsewhere the result is unknown rather
        // than a parse failure. The check comes before the needsExtra one so that an absent route
        // isn't judged by how its reader behaves.
        if (!platform.isLandscape() && sample.name == "CommunityExplorePageResultRoute") {
          EXPECT_EQ(m.status, router::MatchStatus::unknown);
          continue;
        }
        if (sample.needsExtra) {
          // Routes that carry a view or record cannot be opened by a link.
          EXPECT_EQ(m.status, router::MatchStatus::parseFailure) << location.toStdString();
          continue;
        }
        // ASSERT rather than EXPECT: the lines below dereference the leaf, which is null when a
        // match has no entries.
        ASSERT_EQ(m.status, router::MatchStatus::ok) << location.toStdString() << ": " << m.error.toStdString();
        EXPECT_EQ(leaf(m)->node->name, sample.name) << location.toStdString();
        // relocate takes the type-erased route from the match, so one loop can cover every route
        // type without naming it.
        EXPECT_EQ(sample.relocate(leaf(m)->route), location) << sample.name.toStdString();
      }
    }
  }
}

// Pins the shared entries by name and position. List equality also catches a missing, extra or
// repeated entry, so adding or moving a shared route means editing this list at the same place.
TEST(RouteTable, SharedEntriesKeepTheTableOrder) {
  const QStringList order = {"QuestionDetailPageRoute",
                             "QuestionDetailIdPageRoute",
                             "AnswerDetailPageRoute",
                             "LandscapeQuestionDetailPageRoute",
                             "DirectMessageSettingsRoute",
                             "DmSettingsRoute",
                             "LoginRoute",
                             "SignUpRoute",
                             "CreateCommunityWizardRoute",
                             "CommunitySizeRoute",
                             "ChatPinListRoute",
                             "ChannelSearchPageRoute",
                             "DmSearchPageRoute",
                             "CommunitySettingsRoute",
                             "ClaimRolesSetQuestionRoute",
                             "ClaimRolesSortPageRoute",
                             "NewRoleRoute",
                             "NewRoleStepTwoRoute",
                             "NewRoleStepThreeRoute",
                             "CreateChannelRoute",
                             "FriendAddRoute",
                             "ContactInviteRoute",
                             "ContactInvitePageRoute",
                             "FriendAddByUsernameRoute",
                             "RoleCommunityPermissionsRoute",
                             "FriendRequestProcessingRoute",
                             "EditProfilePageRoute",
                             "EditUserCommunityProfileRoute",
                             "CircleHomePageRoute",
                             "CircleMyPageRoute",
                             "UserCircleListPageRoute",
                             "CircleSearchPageRoute",
                             "CirclePublishMediaPageRoute",
                             "CirclePublishRichTextPageRoute",
                             "CircleDetailPageRoute",
                             "GalleryRoute",
                             "ImGalleryRoute",
                             "BlackListPageRoute",
                             "WebViewPageRoute",
                             "UserAgreementPageRoute",
                             "PrivacyAgreementPageRoute",
                             "Web3ServiceAgreementPageRoute",
                             "TwitterLoginPageRoute",
                             "LoginSignupRootPageRoute",
                             "ForgotPasswordPageRoute",
                             "IPChangeVerificationPageRoute",
                             "ResetPasswordPageRoute",
                             "ResetPasswordSuccessPageRoute",
                             "RegisterVerifyPageRoute",
                             "VerifyEmailAddressPageRoute",
                             "VerifyEmailAddressWaitPageRoute",
                             "ChangeEmailAddressPageRoute",
                             "ChangeEmailVerifyPasswordPageRoute",
                             "InputNicknamePageRoute",
                             "InputAccountPasswordPageRoute",
                             "InputBirthdayPageRoute",
                             "SignupResultPageRoute",
                             "SignupSettingAvatarPageRoute",
                             "CategoryNotificationSettingsPageRoute",
                             "ChannelNotificationSettingsRoute",
                             "ChannelsManagerPageRoute",
                             "CommunityNotificationSettingsPageRoute",
                             "CommunityOverviewPageRoute",
                             "CommunitySettingsPageRoute",
                             "CommunityBannerSettingsPageRoute",
                             "CommunityTransferConfirmationPageRoute",
                             "CommunityTransferPageRoute",
                             "CreateCategoryPageRoute",
                             "FeedbackTypeSelectRoute",
                             "FeedbackFormRoute",
                             "FeedbackDialogRoute",
                             "TissueTransformationOnePageRoute",
                             "TissueTransformationTwoPageRoute",
                             "TissueTransformationPageRoute",
                             "TissueTransformationThreePageRoute",
                             "CategorySettingsPageRoute",
                             "CommunityInvitePageRoute",
                             "CommunityBansPageRoute",
                             "CommunityMembersPageRoute",
                             "CommunityMembersUserPageRoute",
                             "ChannelSettingsRoute",
                             "SecurityLevelManagementPageRoute",
                             "BrowseChannelsPageRoute",
                             "CategorySelectRoute",
                             "CopyChannelPageRoute",
                             "InvitationManagementPageRoute",
                             "ChannelPermissionRoute",
                             "RoleSelectionRoute",
                             "MemberSelectionRoute",
                             "ChannelOverwriteRoute",
                             "ChannelSubscribedListPageRoute",
                             "OverwriteItemsEditRoute",
                             "MySettingsPageRoute",
                             "GroupInviteFriendPageRoute",
                             "GroupChatInfoPageRoute",
                             "GroupChatSettingsPageRoute",
                             "GroupChatAdminSettingPageRoute",
                             "CreateGroupChatCallRoute",
                             "GroupChatInviteManagementPageRoute",
                             "GroupChatApplyManagementPageRoute",
                             "GroupChatApplyJoinPageRoute",
                             "GroupCreateWebRoute",
                             "GroupQuitSelectOwnerRoute",
                             "NotificationChannelSettingsPageRoute",
                             "MyQrCodeRoute",
                             "InvitationQrCodeRoute",
                             "ScanQrCodeRoute",
                             "InvitationPageRoute",
                             "AddRemarkPageRoute",
                             "DialogRoute",
                             "ConfirmationSheetRoute",
                             "ConfirmationDialogRoute",
                             "LogoutAlertDialogRoute",
                             "ModalSheetRoute",
                             "MiniProgramWebviewPageRoute",
                             "AppIntegrationPageRoute",
                             "AppAddPageRoute",
                             "AppAuthorizationOptionsPageRoute",
                             "AppInstallPageRoute",
                             "ChannelListRoute",
                             "InitializeInvitationPageRoute",
                             "AddMembersAndRolesPageRoute",
                             "VoiceSettingsPageRoute",
                             "VoicePersonalHomePageRoute",
                             "HomeMemberListWindowRoute",
                             "DirectMessageVideoRoomRoute",
                             "GroupVideoRoomRoute",
                             "ChannelVideoRoomRoute",
                             "VideoRoomPageRoute",
                             "DesktopVideoRoomFullScreenPageRoute",
                             "TransferCommunityListRoute",
                             "CommandManagementPageRoute",
                             "ThirdPartyOptionPageRoute",
                             "ThirdPartyRegisterPageRoute",
                             "RichTextInputRoute",
                             "RecommendedTopicsPageRoute",
                             "CreateTopicsPageRoute",
                             "WelcomeWalletPageRoute",
                             "SetPasswordCreateWalletPageRoute",
                             "MyAssetsPageRoute",
                             "AddCustomTokenPageRoute",
                             "WalletAccountItemDetailPageRoute",
                             "ImportMnemonicPrivateKeyPageRoute",
                             "RestoreWalletPageRoute",
                             "CloudBackupPageRoute",
                             "PasswordSettingPageRoute",
                             "WalletAddressListPageRoute",
                             "NftCollectionListPageRoute",
                             "NftCollectionDetailPageRoute",
                             "NftAssetManagementPageRoute",
                             "WalletSendTokenPageRoute",
                             "WalletChooseNetworkPageRoute",
                             "WalletReceiveTokenPageRoute",
                             "WalletSendNftPageRoute",
                             "RecentlyContactPageRoute",
                             "WalletTransactionDetailsPageRoute",
                             "WalletTransactionHistoryPageRoute",
                             "PrivateKeyListPageRoute",
                             "ViewMnemonicPrivateKeyPageRoute",
                             "LinkChannelEditLinkRoute",
                             "CircleVideoGalleryRoute",
                             "CommunityStickerManagementRoute",
                             "MyStickersRoute",
                             "FilesSendPageRoute",
                             "OpenPlatformLoginConfirmationRoute",
                             "QuestionPublishPageRoute",
                             "AnswerPublishPageRoute",
                             "QAChannelRoute",
                             "VisitorHomePageRoute",
                             "ChangeThemeRoute",
                             "TextualQrCodeResultRoute",
                             "PublicCommunitySettingsPageRoute",
                             "ModifyAvatarRoute",
                             "ActivityListRoute",
                             "ActivityDetailRoute",
                             "ActivityMembersPageRoute",
                             "ActivityCreatePageRoute",
                             "ActivitySetFeaturedRoute",
                             "EditImageRoute",
                             "AddFriendVerificationRoute"};
  // The names are collected before any PlatformScope exists, so this part runs under whatever
  // platform was already current.
  QStringList names;
  for (const auto& n : sharedRoutes()) names << n.name;
  EXPECT_EQ(names, order);
  PlatformScope scope(kMobile);
  const auto portrait = portraitRoutes();
  // Only the first six portrait entries are pinned here.
  QStringList head;
  for (std::size_t i = 0; i < 6; ++i) head << portrait[i].name;
  EXPECT_EQ(head, (QStringList{"HomeShellRoute", "CommunityExplorePageRoute", "FriendRoute", "NotificationMessageRoute",
                               "DirectMessageRoute", "GroupChatMessageRoute"}));
  // Called while kMobile is still set: the function chosen, not the current platform, decides
  // which list comes back. The landscape list has one root entry holding nine nested routes,
  // followed by the shared entries, hence the expected size of one plus the shared count.
  const auto landscape = landscapeRoutes();
  EXPECT_EQ(landscape[0].children.size(), 9u);
  EXPECT_EQ(landscape[0].children[4].name, "CommunityExplorePageResultRoute");
  EXPECT_EQ(landscape.size(), 1 + sharedRoutes().size());
}

// Compares the flagged paths with a fixed list in both directions, so that opening a page to
// signed-out users, or closing one, has to be done here as well.
TEST(RouteTable, SignedOutFlagsAreTheOpenPaths) {
  // The locations a signed-out user may visit; compared by path.
  const std::set<QString> open = {"/login",
                                  "/signup",
                                  "/mobile-login",
                                  "/modal-sheet",
                                  "/dialog",
                                  "/user-agreement-page",
                                  "/privacy-agreement-page",
                                  "/ip-change-verification-page",
                                  "/forgot-password-page",
                                  "/reset-password-page",
                                  "/reset-password-success-page",
                                  "/register-verify-page",
                                  "/input-nickname-page",
                                  "/input-account-password-page",
                                  "/input-birthday-page",
                                  "/third-party-option-page",
                                  "/third-party-register-page",
                                  "/twitter-login-page",
                                  "/dialog/loggedout",
                                  "/feedback/type",
                                  "/feedback/form",
                                  "/feedback/dialog"};
  // This loop walks the known routes and requires a path to be flagged exactly when it is in the
  // list. For "/login" both sides are true; for a path outside the list both must be false.
  const auto flagged = openWhileSignedOutPaths();
  for (const auto& [name, path] : routePaths())
    EXPECT_EQ(flagged.contains(path), open.count(path) == 1) << name.toStdString() << " " << path.toStdString();
  // The reverse pass catches a flagged path that belongs to no known route, which the loop above
  // would never visit.
  for (const auto& p : flagged) EXPECT_EQ(open.count(p), 1u) << p.toStdString();
}

// Covers the reading and writing rules at their edges: omitted defaults, required and optional
// parameters, bad values, extras of the wrong type, escaping and empty segments. Everything runs
// against the desktop table except one nested block.
TEST(RouteTable, EdgeLocations) {
  PlatformScope scope(kDesktop);
  const auto routes = appRoutes();
  // Returns the match by value and passes an empty extra unless one is given. Results used over
  // several statements are stored in a named variable, since pointers from leaf and routeOf point
  // into them.
  auto read = [&](const QString& loc, std::any extra = {}) { return router::matchLocation(routes, loc, extra); };

  // Defaults write the bare path and read back.
  EXPECT_EQ(DialogRoute{}.location(), "/dialog");
  // The path alone isn't enough, because the route needs a DialogContent passed as the extra.
  EXPECT_EQ(read("/dialog").status, router::MatchStatus::parseFailure);
  const auto dialog = read("/dialog", DialogContent{});
  ASSERT_TRUE(routeOf<DialogRoute>(dialog));
  EXPECT_TRUE(routeOf<DialogRoute>(dialog)->barrierDismissible);
  // Both fields are moved away from their defaults so that both get written. The test then follows
  // them through the location, the reader and the page builder to the dialog settings.
  DialogRoute covered;
  covered.barrierDismissible = false;
  covered.hideWhenCovered = true;
  EXPECT_EQ(covered.location(), "/dialog?barrier-dismissible=false&hide-when-covered=true");
  const auto coveredMatch = read(covered.location(), DialogContent{});
  const auto page = leaf(coveredMatch)->node->page(leaf(coveredMatch)->state, leaf(coveredMatch)->route);
  EXPECT_EQ(page.kind, router::PageKind::dialog);
  EXPECT_TRUE(page.dialog.hideWhenCovered);
  EXPECT_FALSE(page.dialog.barrierDismissible);
  // An extra of the wrong type is reported with the route and the expected type, not by a thrown
  // bad_any_cast.
  EXPECT_EQ(read("/dialog", std::any(42)).error, "DialogRoute takes an extra value of type DialogContent.");

  // Booleans are case-sensitive: "true" is accepted elsewhere in this test, "True" is not.
  EXPECT_EQ(read("/verify-email-address-wait-page?is-bind-email=True").error, "Cannot convert \"True\" into a bool.");
  // The extra has the right type here, so the failure comes from the query; the next read succeeds
  // with the same extra once the parameters are supplied.
  EXPECT_EQ(read("/modal-sheet", ModalSheetParts{}).status, router::MatchStatus::parseFailure);
  const auto sheet =
      read("/modal-sheet?show-drag-handle=true&initial-position=x&is-scroll-controlled=true", ModalSheetParts{});
  ASSERT_TRUE(routeOf<ModalSheetRoute>(sheet));
  const auto* s = routeOf<ModalSheetRoute>(sheet);
  // "x" is not a number, but this parameter is optional, so it reads as unset instead of failing
  // the match. sheetPositions then falls back to an initial position of 0.6.
  EXPECT_EQ(s->initialPosition, std::nullopt);
  EXPECT_EQ(router::sheetPositions(s->isScrollControlled, s->initialPosition, s->maxPosition).initial, 0.6);
  ModalSheetRoute positioned;
  positioned.showDragHandle = false;
  positioned.maxPosition = 1.0;
  // A whole number keeps its decimal part, so 1.0 is written as "1.0" and not "1". The untouched
  // fields are left out.
  EXPECT_EQ(positioned.location(), "/modal-sheet?show-drag-handle=false&max-position=1.0");

  RegisterVerifyPageRoute verify;
  verify.phone = "138";
  verify.areaCode = 86;
  EXPECT_EQ(verify.location(), "/register-verify-page?phone=138&area-code=86");
  // Unset optional values add nothing to the query, not even a question mark.
  EXPECT_EQ(RegisterVerifyPageRoute{}.location(), "/register-verify-page");
  const auto lenient = read("/register-verify-page?phone=138&area-code=x");
  ASSERT_TRUE(routeOf<RegisterVerifyPageRoute>(lenient));
  // A bad optional number is dropped. The phone verification route below rejects the same "x",
  // because its area code is required.
  EXPECT_EQ(routeOf<RegisterVerifyPageRoute>(lenient)->areaCode, std::nullopt);

  // A phone without a code is refused, so code is a required parameter.
  EXPECT_EQ(read("/reset-password-page?phone=138").status, router::MatchStatus::parseFailure);
  ResetPasswordPageRoute reset;
  reset.code = "c 1";
  reset.phone = "138";
  // In a query a space is written as a plus sign. In a path segment it becomes %20, as the
  // application id below shows.
  EXPECT_EQ(reset.location(), "/reset-password-page?code=c+1&phone=138");

  EditPhoneNumberVerifyPageRoute phone;
  phone.phoneNumber = "138";
  phone.areaCode = 86;
  phone.type = EditPhoneNumberPageType::unbind;
  EXPECT_EQ(phone.location(), "/settings/phone/verify?phone-number=138&area-code=86&type=unbind");
  EXPECT_EQ(read("/settings/phone/verify?phone-number=138&area-code=x&type=unbind").status,
            router::MatchStatus::parseFailure);

  AuthorizationApplicationDetailPageRoute app;
  // The slash must be escaped as %2F, or the id would split into two segments. Reading the
  // location back gives the original text.
  app.appId = "a b/c";
  EXPECT_EQ(app.location(), "/settings/authorization-management/a%20b%2Fc");
  const auto appMatch = read(app.location());
  ASSERT_EQ(appMatch.matches.size(), 3u);  // the settings group and its child run their readers too
  EXPECT_EQ(routeOf<AuthorizationApplicationDetailPageRoute>(appMatch)->appId, "a b/c");

  LogoutAlertDialogRoute logout;
  logout.reason = GlobalEventUnauthorizedReason::deviceDeleted;
  // In a query this enum is written in kebab case, so deviceDeleted becomes "device-deleted". An
  // unknown value fails the match instead of falling back to a default.
  EXPECT_EQ(logout.location(), "/dialog/loggedout?reason=device-deleted");
  EXPECT_EQ(read("/dialog/loggedout?reason=nope").status, router::MatchStatus::parseFailure);
  // The page is built from an empty state and route, so this setting is fixed for the entry and
  // doesn't depend on the reason.
  EXPECT_FALSE(leaf(read("/dialog/loggedout?reason=banned"))->node->page({}, {}).dialog.barrierDismissible);

  ConfirmationSheetRoute confirm;
  // The empty subtitle is still written, unlike the unset phone and area code above.
  EXPECT_EQ(confirm.location(), "/confirm?subtitle=");

  // With no further segment, "group" is read as an ordinary channel id. The platform test below
  // uses "/dm/group/5", where an id follows.
  const auto dmGroup = read("/dm/group");
  ASSERT_TRUE(routeOf<DirectMessageRoute>(dmGroup));
  EXPECT_EQ(routeOf<DirectMessageRoute>(dmGroup)->channelId, "group");
  // A trailing slash counts as an empty last segment, so the channel route matches with an empty
  // channelId.
  EXPECT_EQ(leaf(read("/channels/12/"))->node->name, "HomeChannelRoute");
  EXPECT_EQ(routeOf<HomeChannelRoute>(read("/channels/12/"))->channelId, "");
  // The path has the right shape but its last segment names no channel type, so the result is a
  // parse failure, not unknown. In a path this enum keeps its camel case, as in "directMessage"
  // and "groupChat".
  EXPECT_EQ(read("/dm/5/notification-message/nope").status, router::MatchStatus::parseFailure);
  const auto note = read("/dm/5/notification-message/directMessage");
  ASSERT_TRUE(routeOf<NotificationMessageRoute>(note)) << note.error.toStdString();
  EXPECT_EQ(routeOf<NotificationMessageRoute>(note)->channelType, korvella::models::ChannelType::directMessage);
  NotificationMessageRoute group;
  group.channelId = "5";
  group.channelType = korvella::models::ChannelType::groupChat;
  EXPECT_EQ(group.location(), "/dm/5/notification-message/groupChat");
  EXPECT_EQ(leaf(read("/community/explore/result"))->node->name, "CommunityExplorePageResultRoute");
  {
    // The table is built again inside the block because the outer one was made for desktop. The
    // closing brace restores the desktop platform.
    PlatformScope portrait(kMobile);
    EXPECT_EQ(router::matchLocation(appRoutes(), "/community/explore/result", {}).status, router::MatchStatus::unknown);
  }
  // The hand-written locations insert ids unchanged; the generated ones encode them.
  HomeChannelRoute home;
  home.communityId = "1";
  home.channelId = "2";
  EXPECT_EQ(home.location(), "/channels/1/2");
  CircleHomePageRoute circle;
  circle.communityId = "1";
  circle.circleId = "a/b";
  circle.topicId = "t";
  EXPECT_EQ(circle.location(), "/channels/1/circle/a%2Fb?topic-id=t");
}

// Checks that one location can lead to a different screen and page kind on each platform. "/dm/5",
// for example, opens DirectMessageWebPage without a transition on desktop and DirectMessagePage as
// a swipeable page on mobile.
TEST(RouteTable, PagesAndScreensByPlatform) {
  struct Case {
    router::Platform platform;
    const char* location;
    router::PageKind kind;
    const char* screen;
  };
  const Case cases[] = {
      {kDesktop, "/settings/account", router::PageKind::dialog, "UserSettingsDialogPage"},
      {kMobile, "/settings/account", router::PageKind::standard, "AccountSettingsPage"},
      {kDesktop, "/dm/5", router::PageKind::noTransition, "DirectMessageWebPage"},
      {kMobile, "/dm/5", router::PageKind::swipeable, "DirectMessagePage"},
      {kDesktop, "/dm/group/5", router::PageKind::noTransition, "DirectMessageWebPage"},
      {kDesktop, "/channels/1/2", router::PageKind::landscapeCommunity, "HomeChatWebWindow"},
      {kDesktop, "/login", router::PageKind::standard, "LoginRegisterSwitchPage"},
      {kMobileBrowser, "/login", router::PageKind::standard, "LoginSignupRootPage"},
      {kMobileBrowser, "/visitor-home", router::PageKind::standard, "VisitorHomePage"},
      {kDesktop, "/visitor-home", router::PageKind::dialog, "VisitorHomePage"},
      {kDesktop, "/friend", router::PageKind::noTransition, "FriendPagesView"},
      {kMobile, "/friend", router::PageKind::standard, "FriendPage"},
  };
  for (const auto& c : cases) {
    // The scope covers both building the table and calling page(), so both steps see the platform
    // of the case. It ends with each iteration, so no case inherits the platform of the one
    // before.
    PlatformScope scope(c.platform);
    const auto routes = appRoutes();
    const auto m = router::matchLocation(routes, c.location, {});
    ASSERT_EQ(m.status, router::MatchStatus::ok) << c.location;
    const auto& l = m.matches.back();
    // The state and route from the match are passed along, so the page is built from the values
    // read from the location.
    EXPECT_EQ(l.node->page(l.state, l.route).kind, c.kind) << c.location;
    EXPECT_EQ(l.node->screen, c.screen) << c.location;
  }
  // The matches below are used without a status check. The loop has already asserted that both
  // locations match on desktop, and a failure there would have ended the test.
  PlatformScope scope(kDesktop);
  const auto routes = appRoutes();
  const auto visitor = router::matchLocation(routes, "/visitor-home", {});
  const auto settings = visitor.matches.back().node->page({}, {}).dialog;
  EXPECT_FALSE(settings.barrierDismissible);
  EXPECT_TRUE(settings.removePadding);
  const auto account = router::matchLocation(routes, "/settings/account", {});
  EXPECT_TRUE(account.matches.back().node->page({}, {}).dialog.transparent);
  // The outermost entry for "/settings/account" only groups its children and yields no page of its
  // own; the dialog comes from the innermost entry.
  EXPECT_EQ(account.matches.front().node->page({}, {}).kind, router::PageKind::none);
}

}  // namespace
