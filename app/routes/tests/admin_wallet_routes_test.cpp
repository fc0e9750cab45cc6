// The community administration, channel, role, notification, creation, sticker and wallet rows: literal paths,
// edge locations, pages by platform, the wizard's actions, the key view's gate and the collectible dialog.
#include <QtCore/QFile>
#include <gtest/gtest.h>

#include "app/routes/generated/app_routes.h"
#include "extensions/src/logger.h"
#include "tools/testing/await.h"

// Named, not anonymous: the unity build puts this file beside the table's other tests.
namespace admin_wallet_routes_test {

using namespace korvella::routes;
namespace router = korvella::router;
namespace models = korvella::models;

// Sets the process-wide platform for one block and puts the previous one back at its end, even
// when an assertion leaves the test early. Scopes can be nested, as they unwind in reverse order.
class PlatformScope {
 public:
  explicit PlatformScope(router::Platform p) : saved_(router::platform()) { router::setPlatform(p); }
  ~PlatformScope() { router::setPlatform(saved_); }

 private:
  router::Platform saved_;
};

// The two flags are desktop and mobileBrowser; a phone running the app itself has neither.
constexpr router::Platform kDesktop{true, false};
constexpr router::Platform kMobile{false, false};
constexpr router::Platform kMobileBrowser{false, true};

// Matches a location against a freshly built table, so the rows follow the platform set at the
// time of the call. The table is static because callers still read the matched nodes after the
// return. The next call replaces it, so finish with one result's nodes before reading again.
router::MatchResult read(const QString& location, std::any extra = {}) {
  static std::vector<router::RouteNode> routes;
  routes = appRoutes();
  return router::matchLocation(routes, location, extra);
}

// The typed route of the deepest match, as a copy that outlives the next read(). None means either
// that the match failed or that another route type answered, so use nameOf to tell the two apart.
template <class R>
std::optional<R> routeOf(const QString& location, std::any extra = {}) {
  const auto m = read(location, std::move(extra));
  if (m.status != router::MatchStatus::ok) return std::nullopt;
  if (const auto* r = std::any_cast<R>(&m.matches.back().route)) return *r;
  return std::nullopt;
}

// A failure comes back as its error in angle brackets, which cannot be taken for a route name and
// shows the reason in the test output.
QString nameOf(const QString& location, std::any extra = {}) {
  const auto m = read(location, std::move(extra));
  return m.status == router::MatchStatus::ok ? m.matches.back().node->name : QStringLiteral("<") + m.error + ">";
}

// A failed match is reported here and answered with a default page, since there may be no last
// match to build one from. The page is built by the node's own function from the matched state and
// typed route.
router::PageSpec pageOf(const QString& location, std::any extra = {}) {
  const auto m = read(location, std::move(extra));
  EXPECT_EQ(m.status, router::MatchStatus::ok) << location.toStdString() << ": " << m.error.toStdString();
  if (m.status != router::MatchStatus::ok) return {};
  const auto& l = m.matches.back();
  return l.node->page(l.state, l.route);
}

// Empty when the match fails, so a comparison with a screen name fails too. The screen is a
// property of the row, so it is known without building the page.
QString screenOf(const QString& location, std::any extra = {}) {
  const auto m = read(location, std::move(extra));
  return m.status == router::MatchStatus::ok ? m.matches.back().node->screen : QString();
}

TEST(AdminWalletRoutes, LiteralPaths) {
  // Other screens compare matched paths with these, and links carry them: they stay exactly so.
  const std::pair<const char*, const char*> rows[] = {
      {"AppIntegrationPageRoute", "/app-Integration-page"},
      {"EditUserCommunityProfileRoute", "/user_community_profile_page/:communityId"},
      {"PublicCommunitySettingsPageRoute", "/community/:communityId/settings/embed"},
      {"TransferCommunityListRoute", "/transfer-communities"},
      {"AddMembersAndRolesPageRoute", "/Add-Members-And-Roles-Page"},
      {"ChannelListRoute", "/channel_list"},
      {"ChannelSubscribedListPageRoute", "/:channelId/subscribedList"},
      {"ChannelsManagerPageRoute", "/channels-manager-page"},
      {"RoleSelectionRoute", "/members"},
      {"MemberSelectionRoute", "/member-selection"},
      {"CommunityRoleSettingsMembersRoute", "/community-settings/role/add-member"},
      {"ClaimRolesSortPageRoute", "/sort_question"},
      {"ClaimRolesSetQuestionRoute", "/set_question"},
      {"NewRoleStepTwoRoute", "/new-role-2"},
      {"ChannelNotificationSettingsRoute", "/notification/channel/:channelId"},
      {"CreateYouOwnCommunityRoute", "/create-community-wizard/create-you-own"},
      {"CommunitySizeRoute", "/community-size"},
      {"CommunityStickerGroupSortRoute", "/emoji/:communityId/group/sort"},
      {"ImportMnemonicPrivateKeyPageRoute", "/import-mnemonic-privatekey-page"},
      {"PrivateKeyListPageRoute", "/wallet-private-key-list-page"},
      {"Web3ServiceAgreementPageRoute", "/web3/web3-service-agreement"},
      {"WalletSendNftPageRoute", "/wallet-send_nft"},
      {"RecentlyContactPageRoute", "/wallet-recently_contact"},
      {"WalletTransactionHistoryPageRoute", "/wallet-transaction_history"},
      {"WalletTransactionDetailsPageRoute", "/wallet-transaction_detail"},
      {"WalletReceiveTokenPageRoute", "/web3/wallet-receive-token"},
  };
  // Looking up a name that is not in the table gives an empty path, so a renamed or removed route
  // fails by name instead of ending the loop.
  std::map<QString, QString> paths;
  for (const auto& [name, path] : routePaths()) paths[name] = path;
  for (const auto& [name, path] : rows) EXPECT_EQ(paths[name], path) << name;
}

// Checks what location() writes: values equal to their default and unset optional values are left
// out, while required ones appear even when empty. Keys are in lower case with hyphens, whatever
// the field is called.
TEST(AdminWalletRoutes, WrittenLocations) {
  CommunityMembersUserPageRoute member;
  member.communityId = "1";
  member.userId = "2";
  EXPECT_EQ(member.location(), "/community-members-user-page?community-id=1&user-id=2");
  member.isVoiceChannel = true;
  EXPECT_EQ(member.location(), "/community-members-user-page?community-id=1&user-id=2&is-voice-channel=true");

  EXPECT_EQ(InvitationManagementPageRoute{}.location(), "/invitation-management-page");
  CommunityTransferConfirmationPageRoute confirm;
  confirm.communityId = "1";
  confirm.userId = "2";
  // The avatar was not set, yet its key is written, because the route requires it.
  EXPECT_EQ(confirm.location(), "/community-transfer-confirmation-page?community-id=1&user-id=2&avatar=");
  PublicCommunitySettingsPageRoute embed;
  embed.communityId = "a/b";
  // The slash inside the id is percent-encoded; written plainly it would split into two segments
  // and no longer fit the path.
  EXPECT_EQ(embed.location(), "/community/a%2Fb/settings/embed");

  CreateChannelRoute create;
  create.communityId = "1";
  EXPECT_EQ(create.location(), "/create-channel?community-id=1");
  create.channelId = "9";
  // This flag is true by default, so only false shows in the location.
  create.openCreatedChannel = false;
  EXPECT_EQ(create.location(), "/create-channel?community-id=1&channel-id=9&open-created-channel=false");
  ChannelSettingsRoute settings;
  settings.channelId = "5";
  EXPECT_EQ(settings.location(), "/channel-settings-page?channel-id=5");
  ChannelPermissionRoute permission;
  permission.channelId = "5";
  EXPECT_EQ(permission.location(), "/5/permission");
  // Here the field is optional, so an explicit false is written and only the unset state is left
  // out.
  permission.showEveryone = false;
  EXPECT_EQ(permission.location(), "/5/permission?show-everyone=false");

  ModifyRoleRoute role;
  role.communityId = "1";
  role.roleId = "r";
  EXPECT_EQ(role.location(), "/community-settings/role?community-id=1&role-id=r");
  ClaimRolesSetQuestionRoute question;
  question.communityId = "1";
  question.type = models::QuestionType::checkbox;
  question.maxSort = 5;
  EXPECT_EQ(question.location(), "/set_question?community-id=1&type=checkbox&max-sort=5");

  CreateYouOwnCommunityRoute own;
  EXPECT_EQ(own.location(), "/create-community-wizard/create-you-own");
  // The field is templateId but its key is "template", which existing links carry.
  own.templateId = "6";
  EXPECT_EQ(own.location(), "/create-community-wizard/create-you-own?template=6");
  CommunityStickerSortRoute stickers;
  stickers.communityId = "7";
  EXPECT_EQ(stickers.location(), "/emoji/7/sort");

  ImportMnemonicPrivateKeyPageRoute import;
  import.importMethodEnum = models::ImportMethodEnum::importPrivatekey;
  // Enum values are written hyphenated too: importPrivatekey becomes "import-privatekey".
  EXPECT_EQ(import.location(), "/import-mnemonic-privatekey-page?import-method-enum=import-privatekey");
  ViewMnemonicPrivateKeyPageRoute view;
  view.openWalletTagEnum = models::OpenWalletTagEnum::privateKeyTag;
  view.walletId = "w";
  view.addressMapKey = "0xab-Ethereum";
  EXPECT_EQ(view.location(),
            "/wallet-view-mnemonic-private-key-page?open-wallet-tag-enum=private-key-tag&wallet-id=w&"
            "address-map-key=0xab-Ethereum");
  EXPECT_EQ(WalletChooseNetworkPageRoute{}.location(), "/wallet-choose-network");
  NftCollectionDetailPageRoute nft;
  nft.identifier = "n";
  EXPECT_EQ(nft.location(), "/nft-collection-detail?identifier=n");
  WalletReceiveTokenPageRoute receive;
  receive.walletId = "w";
  receive.isFromAddressDetail = false;
  receive.type = WalletShareType::assetsFunction;
  // An empty token name is still a set one and gives "token-name="; the address map key is unset
  // and leaves no trace.
  receive.tokenName = "";
  EXPECT_EQ(receive.location(),
            "/web3/wallet-receive-token?wallet-id=w&is-from-address-detail=false&type=assets-function&token-name=");
  WalletTransactionDetailsPageRoute tx;
  tx.transactionDirection = models::TransferDirection::received;
  tx.transactionType = models::TransferType::nft;
  // Every inner capital starts a new word, so bitcoinSegWit becomes "bitcoin-seg-wit" and not
  // "bitcoin-segwit".
  tx.network = models::BlockchainNetwork::bitcoinSegWit;
  EXPECT_EQ(tx.location(),
            "/wallet-transaction_detail?transaction-direction=received&transaction-type=nft&network=bitcoin-seg-wit");
}

// The way back from location to route. A bad or missing required value fails the whole match,
// while an unreadable optional value of the kinds tried here just becomes none.
TEST(AdminWalletRoutes, ReadLocations) {
  PlatformScope scope(kDesktop);
  // This route requires its callbacks as the extra value; without them each read below would fail
  // for that reason and prove nothing about the flag.
  const CommunityMembersUserCallbacks callbacks;
  EXPECT_FALSE(
      routeOf<CommunityMembersUserPageRoute>("/community-members-user-page?community-id=1&user-id=2", callbacks)
          ->isVoiceChannel);
  EXPECT_TRUE(routeOf<CommunityMembersUserPageRoute>(
                  "/community-members-user-page?community-id=1&user-id=2&is-voice-channel=true", callbacks)
                  ->isVoiceChannel);
  // "1" is not a boolean here, and it fails the match rather than falling back to the default
  // false.
  EXPECT_EQ(read("/community-members-user-page?community-id=1&user-id=2&is-voice-channel=1", callbacks).status,
            router::MatchStatus::parseFailure);

  const auto invitations = routeOf<InvitationManagementPageRoute>("/invitation-management-page");
  ASSERT_TRUE(invitations);
  EXPECT_EQ(invitations->communityId, std::nullopt);
  EXPECT_EQ(invitations->channelId, std::nullopt);
  // The path is known but a required value is missing, so this is a parse failure and not an
  // unknown location.
  EXPECT_EQ(read("/security-level-management-page").status, router::MatchStatus::parseFailure);

  EXPECT_TRUE(routeOf<CreateChannelRoute>("/create-channel?community-id=1")->openCreatedChannel);
  EXPECT_FALSE(
      routeOf<CreateChannelRoute>("/create-channel?community-id=1&open-created-channel=false")->openCreatedChannel);
  EXPECT_EQ(routeOf<ChannelSettingsRoute>("/channel-settings-page?channel-id=5")->communityId, std::nullopt);

  const auto bare = routeOf<ChannelPermissionRoute>("/5/permission");
  const auto shown = routeOf<ChannelPermissionRoute>("/5/permission?show-everyone=true");
  ASSERT_TRUE(bare && shown);
  // The field keeps the difference between unset and true; showEveryoneOrDefault() is where unset
  // turns into true.
  EXPECT_EQ(bare->showEveryone, std::nullopt);
  EXPECT_EQ(bare->showEveryoneOrDefault(), shown->showEveryoneOrDefault());
  EXPECT_TRUE(bare->showEveryoneOrDefault());
  EXPECT_FALSE(routeOf<ChannelPermissionRoute>("/5/permission?show-everyone=false")->showEveryoneOrDefault());
  // Both forms must also give equal pages, so a shortened link looks the same as the full one.
  EXPECT_EQ(pageOf("/5/permission"), pageOf("/5/permission?show-everyone=true"));
  // The leading segment is a free channel id and need not be a number.
  EXPECT_EQ(nameOf("/x/overwrite?id=1&title=t"), "ChannelOverwriteRoute");

  // The settings group: the parent reads "community-id" for every child.
  EXPECT_EQ(read("/community-settings/roles").status, router::MatchStatus::parseFailure);
  EXPECT_EQ(nameOf("/community-settings/roles?community-id=1"), "CommunityRolesSettingRoute");
  // The longer path must reach its own row and not stop at "role", which would read the same
  // query.
  EXPECT_EQ(nameOf("/community-settings/role/add-member?community-id=1&role-id=r"),
            "CommunityRoleSettingsMembersRoute");
  EXPECT_EQ(nameOf("/community-settings/role?community-id=1&role-id=r"), "ModifyRoleRoute");
  EXPECT_EQ(nameOf("/community-settings?community-id=1"), "CommunitySettingsRoute");

  // "multiple" is no question type and "x" no number, yet the route opens with both none, because
  // these two are optional.
  const auto question = routeOf<ClaimRolesSetQuestionRoute>("/set_question?community-id=1&type=multiple&max-sort=x");
  ASSERT_TRUE(question);
  EXPECT_EQ(question->type, std::nullopt);
  EXPECT_EQ(question->maxSort, std::nullopt);
  EXPECT_EQ(routeOf<ClaimRolesSetQuestionRoute>("/set_question?community-id=1&type=radio&max-sort=0")->type,
            models::QuestionType::radio);
  // The extra is optional on this route, but when one is given its type must fit; an int is
  // refused.
  EXPECT_EQ(read("/set_question?community-id=1", 5).status, router::MatchStatus::parseFailure);

  // Sticker children inherit the parent's community id.
  const auto groups = routeOf<CommunityStickerGroupSortRoute>("/emoji/5/group/sort", CommunityStickerGroups{});
  ASSERT_TRUE(groups);
  EXPECT_EQ(groups->communityId, "5");
  EXPECT_EQ(routeOf<CommunityStickerSortRoute>("/emoji/5/sort", CommunityStickerSortParams{})->communityId, "5");
  EXPECT_EQ(routeOf<CommunityStickerManagementRoute>("/emoji/5")->communityId, "5");
  EXPECT_EQ(routeOf<CreateYouOwnCommunityRoute>("/create-community-wizard/create-you-own")->templateId, std::nullopt);
  // The second template id is missing, and both are required.
  EXPECT_EQ(read("/community-size?f-template=1").status, router::MatchStatus::parseFailure);
  // The size step has its own top-level path, so the same name below the wizard is not found,
  // although the query is complete.
  EXPECT_EQ(read("/create-community-wizard/community-size?f-template=1&c-template=6").status,
            router::MatchStatus::unknown);

  EXPECT_EQ(routeOf<ImportMnemonicPrivateKeyPageRoute>("/import-mnemonic-privatekey-page?import-method-enum=import-"
                                                       "privatekey")
                ->importMethodEnum,
            models::ImportMethodEnum::importPrivatekey);
  EXPECT_EQ(routeOf<ImportMnemonicPrivateKeyPageRoute>("/import-mnemonic-privatekey-page?import-method-enum=import-"
                                                       "mnemonic")
                ->needSetPwd,
            std::nullopt);
  // Only the hyphenated form is read; the enum's name as spelled in code fails.
  EXPECT_EQ(read("/import-mnemonic-privatekey-page?import-method-enum=importPrivatekey").status,
            router::MatchStatus::parseFailure);
  EXPECT_EQ(read("/wallet-view-mnemonic-private-key-page?wallet-id=w").status, router::MatchStatus::parseFailure);
  // "seed-tag" is no known tag. Since the tag is required, it fails just as the missing one above
  // does.
  EXPECT_EQ(read("/wallet-view-mnemonic-private-key-page?open-wallet-tag-enum=seed-tag&wallet-id=w").status,
            router::MatchStatus::parseFailure);
  const auto mnemonicView = routeOf<ViewMnemonicPrivateKeyPageRoute>(
      "/wallet-view-mnemonic-private-key-page?open-wallet-tag-enum=mnemonic-tag&wallet-id=w");
  ASSERT_TRUE(mnemonicView);
  EXPECT_EQ(mnemonicView->openWalletTagEnum, models::OpenWalletTagEnum::mnemonicTag);
  EXPECT_EQ(mnemonicView->walletId, "w");
  // A mnemonic in the query is ignored: the route opens, but its extra stays empty. The words are
  // taken only from the extra value.
  EXPECT_FALSE(
      routeOf<SetPasswordCreateWalletPageRoute>("/set-password-create-wallet-page?only-set-pwd=true&mnemonic=a")
          ->extra);

  // True unless the location says otherwise, so a caller who wants false must write it.
  EXPECT_TRUE(routeOf<WalletChooseNetworkPageRoute>("/wallet-choose-network")->popToExitPage);
  EXPECT_FALSE(routeOf<WalletChooseNetworkPageRoute>("/wallet-choose-network?pop-to-exit-page=false")->popToExitPage);
  const auto nft = routeOf<NftCollectionDetailPageRoute>("/nft-collection-detail?identifier=n");
  ASSERT_TRUE(nft);
  // The collectible can be opened by its identifier alone; the loaded record is an optional extra.
  EXPECT_FALSE(nft->extra);
  EXPECT_FALSE(nft->showSendButton);
  EXPECT_EQ(nft->identifier, "n");
  const auto receive = routeOf<WalletReceiveTokenPageRoute>("/web3/wallet-receive-token?type=qr&address-map-key=a");
  ASSERT_TRUE(receive);
  // "qr" is not a share type, and the optional field falls back to none while the rest of the
  // location is still read.
  EXPECT_EQ(receive->type, std::nullopt);
  EXPECT_EQ(receive->isFromAddressDetail, std::nullopt);
  // Bitcoin has separate networks by address form, so plain "bitcoin" matches none of them, and
  // here the network is required.
  EXPECT_EQ(read("/nft-collection-list?user-id=1&network=bitcoin").status, router::MatchStatus::parseFailure);
  EXPECT_EQ(routeOf<NftCollectionListPageRoute>("/nft-collection-list?user-id=1&network=bitcoin-legacy")->network,
            models::BlockchainNetwork::bitcoinLegacy);
}

// A new question's max-sort is one more than the last question's sort, or 0 for an empty list.
// With sorts 9 and 4 in that order it is 4 + 1 = 5, not 10.
TEST(AdminWalletRoutes, ClaimRoleQuestionsSortAfterTheLast) {
  models::QuestionModel first, last;
  first.sort = 9;
  last.sort = 4;  // the list's own order counts, not the largest value
  const std::pair<ClaimRoleQuestions, const char*> cases[] = {
      {{}, "/set_question?community-id=1&type=radio&max-sort=0"},
      {{first, last}, "/set_question?community-id=1&type=radio&max-sort=5"},
  };
  for (const auto& [questions, location] : cases)
    EXPECT_EQ(ClaimRolesSetQuestionRoute::forNewQuestion("1", models::QuestionType::radio, questions).location(),
              location);
  last.title = "t";
  // Editing leaves type and max-sort out of the location, since the question itself travels as the
  // extra value.
  const auto edit = ClaimRolesSetQuestionRoute::forEdit("1", last);
  EXPECT_EQ(edit.location(), "/set_question?community-id=1");
  // Reading needs both halves: the location finds the route, the extra brings the title back.
  const auto read = routeOf<ClaimRolesSetQuestionRoute>(edit.location(), edit.extraValue());
  ASSERT_TRUE(read && read->extra);
  EXPECT_EQ(read->extra->title, "t");
}

// Callbacks and loaded lists cannot be written into a location, so routes that need them must
// refuse a bare one instead of opening a page that lacks them. The first location is the one
// ReadLocations opens with callbacks, which shows that only the extra is missing.
TEST(AdminWalletRoutes, RequiredExtraValuesFailFromABareLocation) {
  PlatformScope scope(kDesktop);
  for (const char* location :
       {"/community-members-user-page?community-id=1&user-id=2", "/community-transfer-page?community-id=1",
        "/community-transfer-confirmation-page?community-id=1&user-id=2&avatar=", "/Add-Members-And-Roles-Page",
        "/channel_list?community-id=1&title=t", "/new-role-2?community-id=1", "/new-role-3?community-id=1",
        "/sort_question?community-id=1", "/emoji/5/group/sort", "/emoji/5/sort",
        "/cloud-backup-page?wallet-address=a&wallet-name=n", "/wallet-send-token", "/wallet-send_nft",
        "/wallet-transaction_detail?transaction-direction=sent&transaction-type=token&network=all"})
    EXPECT_EQ(read(location).status, router::MatchStatus::parseFailure) << location;
  // The pickers accept a missing list.
  EXPECT_TRUE(routeOf<MemberSelectionRoute>("/member-selection?community-id=1&channel-id=2"));
  EXPECT_TRUE(routeOf<RoleSelectionRoute>("/members?community-id=1&channel-id=2"));
}

// One row per location with the page kind expected on the desktop, on a phone and in a mobile
// browser. Several dialogs turn into standard pages in the browser, and some already on the phone.
TEST(AdminWalletRoutes, PagesByPlatform) {
  const auto d = router::PageKind::dialog;
  const auto s = router::PageKind::standard;
  struct Case {
    const char* location;
    std::any extra;
    router::PageKind desktop, phone, browser;
  };
  // The type is spelled out because std::any keeps the exact type: a bare lambda stored in it
  // could not be read back as this callback.
  const CommunityTransferCallback done = [] {};
  const std::vector<Case> cases{
      {"/user_community_profile_page/1", {}, d, d, s},
      {"/community-transfer-confirmation-page?community-id=1&user-id=2&avatar=", done, d, d, s},
      {"/community-transfer-page?community-id=1", done, d, s, s},
      {"/transfer-communities", {}, d, s, s},
      {"/community-members-page?community-id=1", {}, s, s, s},
      {"/create-channel?community-id=1", {}, d, d, s},
      {"/Add-Members-And-Roles-Page", ToAddMembersAndRolesPageExtra{}, d, d, s},
      {"/copy-channel-page?community-id=1&channel-name=n&channel-id=2", {}, d, d, s},
      {"/browse-channels-page?community-id=1", {}, d, s, s},
      {"/sort_question?community-id=1", ClaimRoleQuestions{}, d, d, s},
      {"/set_question?community-id=1", {}, d, d, s},
      {"/notification/channel/5", {}, d, d, s},
      {"/community-notification-settings-page?community-id=1", {}, d, d, s},
      {"/category-notification-settings-page?x=1", {}, s, s, s},
      {"/create-community-wizard", {}, d, d, s},
      {"/create-community-wizard/preview-template", {}, d, d, s},
      {"/create-community-wizard/join", {}, s, s, s},
      {"/wallet-account-item-detail-page?wallet-id=w",
       {},
       router::PageKind::swipeable,
       router::PageKind::swipeable,
       router::PageKind::swipeable},
      {"/welcome-wallet-page", {}, router::PageKind::fade, router::PageKind::fade, router::PageKind::fade},
      {"/nft-collection-detail", {}, s, s, s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    // Every location is tried on all three platforms, and the trace and the printed flags tell
    // which pair failed.
    for (const auto& [platform, kind] :
         {std::pair{kDesktop, c.desktop}, std::pair{kMobile, c.phone}, std::pair{kMobileBrowser, c.browser}}) {
      // Must come before pageOf, which builds the route table for the platform in force.
      PlatformScope scope(platform);
      EXPECT_EQ(pageOf(c.location, c.extra).kind, kind) << platform.desktop << platform.mobileBrowser;
    }
  }

  PlatformScope scope(kDesktop);
  // Only the channel notification dialog is framed; the others show their screen bare.
  const auto framed = pageOf("/notification/channel/5");
  EXPECT_EQ(framed.frame.widthType, "larger");
  EXPECT_EQ(framed.frame.maxHeight, 660);
  // Only the sum of the four sides is fixed here, not how the padding is shared among them.
  EXPECT_EQ(framed.frame.paddingLeft + framed.frame.paddingTop + framed.frame.paddingRight + framed.frame.paddingBottom,
            128);
  EXPECT_TRUE(framed.frame.closeButton);
  // A similar path to the framed one, but its dialog brings no frame.
  EXPECT_FALSE(pageOf("/notification-channel-settings-page?channel-id=1").frame.present());
  // A click outside does not close the question editor, while the sorting dialog and the wizard do
  // close that way.
  EXPECT_FALSE(pageOf("/set_question?community-id=1").dialog.barrierDismissible);
  EXPECT_TRUE(pageOf("/sort_question?community-id=1", ClaimRoleQuestions{}).dialog.barrierDismissible);
  EXPECT_TRUE(pageOf("/create-community-wizard").dialog.barrierDismissible);
  EXPECT_TRUE(pageOf("/welcome-wallet-page").lightTheme);
  EXPECT_EQ(screenOf("/create-community-wizard"), "CreateCommunityWizardDialog");
  EXPECT_EQ(screenOf("/create-community-wizard/create-you-own"), "CreateYourOwnCommunityPage");
  EXPECT_EQ(screenOf("/wallet-account-item-detail-page?wallet-id=w"), "AccountItemDetailPage");
  EXPECT_TRUE(pageOf("/browse-channels-page?community-id=1").screenArguments.isEmpty());
  {
    // Nested in the desktop scope, which is in force again after this block. In the browser the
    // same location shows a different screen, and the channel page is given a title that the
    // desktop leaves out.
    PlatformScope browser(kMobileBrowser);
    EXPECT_EQ(screenOf("/create-community-wizard"), "CreateCommunityWizardPage");
    const auto titled = pageOf("/browse-channels-page?community-id=1").screenArguments;
    // Stops the test before front() is called on an empty list.
    ASSERT_EQ(titled.size(), 1);
    EXPECT_EQ(titled.front().second, "Channel Visibility Settings");
  }
  // A value inherited from the machine would change the web site that productWebSite() answers.
  qunsetenv("KORVELLA_WEB_SITE");
  const auto agreement = pageOf("/web3/web3-service-agreement").screenArguments;
  ASSERT_EQ(agreement.size(), 2);
  EXPECT_EQ(agreement[0].second, "Agreement");
  // The host depends on the environment, so only the document's path is compared literally.
  EXPECT_TRUE(agreement[1].second.endsWith("/docs/wallet"));
  EXPECT_EQ(agreement[1].second, walletAgreementUrl());
  EXPECT_EQ(screenOf("/web3/web3-service-agreement"), "WebPage");
}

// A proof issued by WalletSecretGate opens the view once, for the one wallet it names. The steps
// go from no proof, through another wallet's proof, to a valid one that is then spent, so their
// order matters.
TEST(AdminWalletRoutes, TheKeyViewShowsASecretOnlyWithAFreshProofForItsWallet) {
  ViewMnemonicPrivateKeyPageRoute view;
  view.openWalletTagEnum = models::OpenWalletTagEnum::mnemonicTag;
  view.walletId = "w1";
  EXPECT_FALSE(view.redeemSecretView());  // opened from a location: the screen asks for verification itself

  // Issued for "w2" while the view shows "w1": a genuine proof, but of the wrong wallet.
  view.extra = WalletSecretGate::issue("w2");
  EXPECT_FALSE(view.redeemSecretView());

  const auto proof = WalletSecretGate::issue("w1");
  view.extra = proof;
  // Copied before the first use, so that it would still hold an unused proof if the use were
  // counted per object.
  const auto copy = view;
  EXPECT_TRUE(view.redeemSecretView());
  EXPECT_FALSE(view.redeemSecretView());
  EXPECT_FALSE(copy.redeemSecretView());  // copies share the one use
  // The proof kept from issuing is spent as well, even when handed to the gate directly and not
  // through a view.
  EXPECT_FALSE(WalletSecretGate::redeem(proof, "w1"));

  // Through a location: the proof travels as the extra value, never in the location.
  view.extra = WalletSecretGate::issue("w1");
  EXPECT_FALSE(view.location().contains("proof"));
  // The whole trip a navigation makes: written, matched again and cast to the typed route. The
  // proof must still be unused at the end of it.
  const auto read = routeOf<ViewMnemonicPrivateKeyPageRoute>(view.location(), view.extraValue());
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->redeemSecretView());
  // Text in place of a proof fails the match, so no page opens; the angle bracket is nameOf's mark
  // of an error.
  EXPECT_EQ(nameOf(view.location(), QStringLiteral("not a proof")).left(1), "<");
  // A proof made by hand and not issued is refused.
  EXPECT_FALSE(WalletSecretGate::redeem(WalletSecretProof{}, ""));
}

// The log sink: ctx is the std::string given to addSink, and a line break keeps the entries apart.
void collect(korvella::log::Level, std::string_view line, void* ctx) {
  static_cast<std::string*>(ctx)->append(line).append("\n");
}

// Pushes the wallet routes with a mnemonic as the extra value while a sink collects the log, then
// searches locations and log for its words. Routes that refuse the text are kept in the run,
// because their error entries are logged and held on the stack like the others.
TEST(AdminWalletRoutes, NoLocationOrRouteLogLineHoldsAMnemonic) {
  PlatformScope scope(kDesktop);
  // Twelve words, of which the first and the ninth are searched for below, so a line holding just
  // part of the phrase can also be noticed.
  const QString mnemonic = QStringLiteral(
      "abandon ability able about above absent absorb abstract absurd abuse "
      "access accident");
  const QStringList wallet = {"WelcomeWalletPageRoute",
                              "SetPasswordCreateWalletPageRoute",
                              "ImportMnemonicPrivateKeyPageRoute",
                              "RestoreWalletPageRoute",
                              "CloudBackupPageRoute",
                              "PasswordSettingPageRoute",
                              "WalletAccountItemDetailPageRoute",
                              "WalletAddressListPageRoute",
                              "PrivateKeyListPageRoute",
                              "ViewMnemonicPrivateKeyPageRoute",
                              "Web3ServiceAgreementPageRoute"};
  std::string lines;
  // The sink writes into this local string, so it must be removed before the test returns. The
  // checks up to removeSink are therefore all EXPECT, which does not leave early.
  korvella::log::addSink(&collect, &lines);
  router::Router r(appRoutes());
  router::RouteLogger logger;
  r.addObserver(&logger);
  // Gives the stack a page at the bottom, so each pop below has something to return to.
  r.go("/transfer-communities");
  int opened = 0;
  for (const auto& sample : routeSamples()) {
    if (!wallet.contains(sample.name)) continue;
    // Each sample is pushed twice: with all its values written out, and with only those it needs.
    for (const auto& location : {sample.fullLocation, sample.bareLocation}) {
      r.pushLocation(location, mnemonic);
      // Refers into the router's stack, so it may be used only until the pop at the end of the
      // round.
      const auto& top = r.configuration().back().match;
      if (!top.isError()) ++opened;
      EXPECT_FALSE(top.state.uri.contains(mnemonic)) << sample.name.toStdString();
      if (!top.isError()) {
        // Writing the location again from the typed route must give the same text, so nothing of
        // the extra value slipped into a field that is written.
        EXPECT_EQ(sample.relocate(top.route), location);
      }
      r.pop();
    }
  }
  // The two routes that take the mnemonic opened with it; its location still does not hold it.
  SetPasswordCreateWalletPageRoute setPassword;
  setPassword.extra = mnemonic;
  setPassword.walletAddress = "0xab";
  EXPECT_FALSE(setPassword.location().contains("abandon"));
  setPassword.push(r);
  // Shows that the words really reached the route; otherwise their absence from the log would
  // prove nothing.
  EXPECT_EQ(std::any_cast<SetPasswordCreateWalletPageRoute>(&r.configuration().back().match.route)->extra, mnemonic);
  CloudBackupPageRoute backup;
  backup.walletAddress = "0xab";
  backup.walletName = "n";
  backup.extra = mnemonic;
  // The second push lies on top of the password page, hence the two pops that follow.
  r.pushLocation(backup.location(), backup.extraValue());
  EXPECT_FALSE(r.configuration().back().match.isError());
  r.pop();
  r.pop();
  korvella::log::removeSink(&collect, &lines);
  // Keeps the loop from passing emptily, as it would if the names no longer matched or every route
  // refused the text.
  EXPECT_GE(opened, 4);
  // The log must have recorded the pushes at all before a missing word in it means something.
  EXPECT_NE(lines.find("Route didPush: /set-password-create-wallet-page"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("abandon"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("absurd"), std::string::npos);
}

// Holds a router for tests that navigate. use() must come first, since router_ is null until then;
// calling it again starts over with an empty stack and the rows of the new platform.
class AdminWalletRouter : public ::testing::Test {
 protected:
  void use(router::Platform p) {
    router::setPlatform(p);
    router_ = std::make_unique<router::Router>(appRoutes());
  }
  // The router goes first, while its platform is still set. The platform then returns to the
  // default and not to an earlier value, unlike PlatformScope.
  void TearDown() override {
    router_.reset();
    router::setPlatform({});
  }
  // Locations from the bottom page to the top one.
  QStringList stack() const {
    QStringList out;
    for (const auto& e : router_->configuration()) out << e.match.state.uri;
    return out;
  }
  std::unique_ptr<router::Router> router_;
};

// Walks through the wizard by its static actions, each taking the ids the step before it put in
// the location. The stack checks show that a step takes the wizard's place instead of piling up on
// it.
TEST_F(AdminWalletRouter, TheMobileWizardReplacesItselfAndCreatesFromTheChosenTemplate) {
  use(kMobileBrowser);
  router_->go("/");
  CreateCommunityWizardRoute{}.push(*router_);
  // The arguments become f-template=2 and c-template=7. The wizard page is gone from the stack, so
  // going back leads to "/".
  CreateCommunityWizardRoute::onTemplateChosen(*router_, "2", "7");
  EXPECT_EQ(stack(), (QStringList{"/", "/community-size?f-template=2&c-template=7"}));
  // Only the second id goes on, now under the key "template".
  CommunitySizeRoute::onSizeChosen(*router_, "7");
  EXPECT_EQ(stack().last(), "/create-community-wizard/create-you-own?template=7");
  models::CommunityStruct community;
  community.communityId = "c1";
  community.welcomeChannel = "w9";
  CreateYouOwnCommunityRoute::onCommunityCreated(*router_, community);
  // The welcome channel is written in the location, while the community itself travels as the
  // extra value checked below.
  EXPECT_EQ(stack().last(), "/Initialize-invitation-page?channel-id=w9");
  const auto* invite = std::any_cast<InitializeInvitationPageRoute>(&router_->configuration().back().match.route);
  // The lines after this read through the pointer, so the test must stop here if another route is
  // on top.
  ASSERT_TRUE(invite);
  EXPECT_EQ(invite->extra.communityId, "c1");

  // A fresh start for the other branch: joining also replaces the wizard, leaving two entries and
  // not three.
  router_->go("/");
  CreateCommunityWizardRoute{}.push(*router_);
  CreateCommunityWizardRoute::onJoin(*router_);
  EXPECT_EQ(stack(), (QStringList{"/", "/create-community-wizard/join"}));
}

// The same open() call on both platforms, with the stack looked at while the page is up and again
// after it is popped.
TEST_F(AdminWalletRouter, TheCollectibleOpensAsADialogOnTheDesktopAndAsAPageElsewhere) {
  use(kDesktop);
  router_->go("/transfer-communities");
  NftCollectionDetailPageRoute detail;
  detail.identifier = "n1";
  models::Nft nft;
  nft.identifier = "n1";
  detail.extra = nft;
  const auto result = korvella::testing::run([&]() -> QCoro::Task<std::optional<QVariant>> {
    // Kept as a value and awaited only at the end, because the stack must be inspected while the
    // dialog is open. This works since a QCoro task starts running as soon as it is called.
    auto task = detail.open(*router_);
    EXPECT_EQ(stack(), (QStringList{"/transfer-communities", "/dialog"}));
    // EXPECT and the null test below take the place of ASSERT, whose plain return is not allowed
    // inside a coroutine.
    const auto* dialog = std::any_cast<DialogRoute>(&router_->configuration().back().match.route);
    EXPECT_TRUE(dialog && dialog->barrierDismissible && !dialog->hideWhenCovered);
    if (dialog) {
      // The dialog route's QML view wraps the detail page: width, height, padding and close button
      // belong to the wrapper, while childSource and childProperties describe the page inside.
      const auto& settings = dialog->extra.view.properties;
      EXPECT_EQ(settings.value("width").toDouble(), 480);
      EXPECT_EQ(settings.value("maxHeight").toInt(), 800);
      EXPECT_EQ(settings.value("padding").toMap().value("top").toInt(), 0);
      EXPECT_TRUE(settings.value("showDialogClose").toBool());
      // The detail page itself, handed the record: it has no route entry to read it from.
      const QVariantMap child = settings.value("childProperties").toMap();
      EXPECT_EQ(child.value("nftIdentifier").toString(), "n1");
      // The record is passed as text, so the identifier is looked for with its quotes around it.
      EXPECT_TRUE(child.value("nftRecord").toString().contains("\"n1\""));
      EXPECT_TRUE(settings.value("childSource").toUrl().path().endsWith("/NftCollectionDetailPage.qml"))
          << settings.value("childSource").toUrl().toString().toStdString();
    }
    // Queued on the event loop, so the pop happens once the coroutine is waiting below. Popping
    // directly would close the dialog before the wait began.
    QMetaObject::invokeMethod(
        router_.get(), [&] { router_->pop(QVariant(QStringLiteral("sent"))); }, Qt::QueuedConnection);
    co_return co_await std::move(task);
  });
  // The value given to pop travels through the dialog's push and comes out as the result of
  // open().
  EXPECT_EQ(result, std::optional<QVariant>(QVariant(QStringLiteral("sent"))));
  EXPECT_EQ(stack(), QStringList{"/transfer-communities"});

  // Replaces the router and its stack; the route value with its loaded record is used again as it
  // is.
  use(kMobile);
  router_->go("/");
  korvella::testing::run([&]() -> QCoro::Task<std::optional<QVariant>> {
    auto task = detail.open(*router_);
    EXPECT_EQ(stack(), (QStringList{"/", "/nft-collection-detail?identifier=n1"}));
    // On the phone the record rides along as the route's extra value, as the location holds only
    // the identifier.
    EXPECT_TRUE(std::any_cast<NftCollectionDetailPageRoute>(&router_->configuration().back().match.route)->extra);
    // Popped without a value this time; the task must still finish, or run() would not return.
    QMetaObject::invokeMethod(
        router_.get(), [&] { router_->pop(); }, Qt::QueuedConnection);
    co_return co_await std::move(task);
  });
  EXPECT_EQ(stack(), QStringList{"/"});
}

}  // namespace admin_wallet_routes_test
