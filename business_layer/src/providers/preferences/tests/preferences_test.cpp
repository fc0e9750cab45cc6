// Preference stores against the loopback service and a real database.
#include "boxes/src/provider_json_storage.h"
#include "data_access_layer/src/http/http_result.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/preferences/tests/prefs_test_support.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "business_layer/src/providers/preferences/user_prefs.h"

namespace korvella::bl {
namespace {

using korvella::testing::failure;
using korvella::testing::run;
using models::NotificationSettingType;
using models::UserChannelFlags;
using testing::PrefsTest;

// Shared business-error answer; where a test puts it on a PATCH, the caller is expected to see
// dal::HttpBusinessError.
const fake::Answer kRefused = fake::Answer::fail(1001, "refused");

// Both helpers go through the container on every call, so after a rebuild or an awaited change
// they give the current state and not an earlier copy.
class UserPrefsTest : public PrefsTest {
 protected:
  provider::AsyncValue<UserPrefsState> value() { return container->read(userPrefsProvider); }
  UserPrefs& prefs() { return container->notifier(userPrefsProvider); }
};

// With no settings at all the defaults must come through the whole load. The notice flags 14 are
// binary 1110, which includes the community bit 4 that a later test switches off.
TEST_F(UserPrefsTest, EmptyDocumentGivesTheDefaults) {
  const UserPrefsState s = loadPrefs();
  EXPECT_EQ(s.friendRequest, 7);
  EXPECT_EQ(s.appNotice.flags, 14);
  EXPECT_TRUE(s.appNotice.voip);
  EXPECT_TRUE(s.communitySort.empty());
  EXPECT_TRUE(s.dmMute.empty());
  // A text channel is none of the three notice types, so the selector answers true without looking
  // at the flags.
  EXPECT_FALSE(UserPrefsSelector::notificationFlag(value(), models::ChannelType::text) == false);
  EXPECT_TRUE(UserPrefsSelector::notificationFlag(value(), models::ChannelType::communityNotice));
}

TEST_F(UserPrefsTest, RestoredValueShowsAtOnceThenTheFetchedOneAndTheCommunityAndChannelPartsGoToTheirStores) {
  auto storage = boxes::createProviderJsonStorage();
  // The row must exist before the provider is first listened to, because the build reads it once,
  // ahead of the fetch.
  run([storage] { return storage->write("UserPrefs", R"({"friend_request": 3})", provider::PersistOptions{}); });
  settings() = Json::parse(R"({"friend_request": 5, "communities": {"g1": {"community_notification": 2,
      "channel_override": {"c1": {"notification": 1, "flags": 1}}}}})");
  // Updates without a value are skipped below, so the bare loading state at the start of the build
  // adds no entry.
  std::vector<std::pair<bool, int64_t>> seen;  // loading, friendRequest
  prefsSub = container->listen(userPrefsProvider, [&](const auto*, const provider::AsyncValue<UserPrefsState>& v) {
    if (v.valueOrNull()) seen.emplace_back(v.isLoading(), v.valueOrNull()->friendRequest);
  });
  run([this] { return testing::loadedPrefs(container.get()); });
  // Exactly two values are expected: the stored 3 while still loading, then the fetched 5. A third
  // entry would mean listeners are told of something in between.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(true, int64_t{3}));
  EXPECT_EQ(seen[1], std::make_pair(false, int64_t{5}));
  // The build fills the community and channel stores before it returns its own value, so they can
  // be read here without another wait.
  EXPECT_EQ(container->read(userCommunityPrefsProvider("g1")).communityNotification, NotificationSettingType::nothing);
  EXPECT_EQ(container->read(userChannelPrefsProvider("c1")).flags, 1);
  // The write to storage is started without being awaited; settling gives it time to replace the
  // stored 3 with 5.
  settle();
  EXPECT_EQ(Json::parse(run([storage] { return storage->read("UserPrefs"); })->json)["friend_request"], 5);
}

TEST_F(UserPrefsTest, ReadyEventFetchesAgainAndAFailedFetchKeepsTheLastValueForSelectors) {
  settings() = Json::parse(R"({"friend_request": 5})");
  loadPrefs();
  settings()["friend_request"] = 1;
  // The event invalidates the provider; the rebuild then picks up the document changed on the line
  // before.
  GlobalEvents::instance().fire<GlobalEventReady>();
  settle();
  EXPECT_EQ(run([this] { return testing::loadedPrefs(container.get()); }).friendRequest, 1);

  // From here the fetch itself fails. The state then carries an error together with the last
  // value, so the selector gives 1 and not its fallback of 7.
  fx.answer("UserApi.getUserPref", kRefused);
  GlobalEvents::instance().fire<GlobalEventReady>();
  settle();
  EXPECT_TRUE(value().hasError());
  EXPECT_EQ(UserPrefsSelector::friendRequest(value()), 1);
}

TEST_F(UserPrefsTest, ChangesSendTheirOwnBodies) {
  // Volume and input mode are set beforehand to show that a change to one media field leaves its
  // siblings alone, and d1 to show that muting d2 keeps it.
  settings() = Json::parse(R"({"media": {"input_mode": 1, "volume": 30}, "dm_mute": {"d1": {"duration": -1}}})");
  loadPrefs();
  fx.clearLog();

  // Fields are merged deeply: only mute_headphone changes inside media, while volume stays 30 and
  // the input mode stays hold.
  run([this] { return prefs().userUpdateFields(Json::parse(R"({"media": {"mute_headphone": true}})")); });
  EXPECT_TRUE(value().value().media.muteHeadphone);
  EXPECT_EQ(value().value().media.volume, 30);
  EXPECT_EQ(value().value().media.inputMode, models::AudioInputMethod::hold);

  run([this] { return prefs().userUpdateDMMute("d2", models::MutePrefs{std::chrono::seconds(-1), std::nullopt}); });
  EXPECT_TRUE(UserPrefsSelector::dmMute(value(), "d2").isMuted());

  // Switching the community bit 4 off turns 14 into 10.
  run([this] { return prefs().userUpdateAppNotice(false, AppNotification::community); });
  EXPECT_EQ(value().value().appNotice.flags, 10);

  // The first body carries just the field the caller gave. The other two carry the whole mute map
  // and the whole notice record, since those are replaced as units; d1 would be lost from the map
  // if only d2 were sent.
  const auto bodies = patches();
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_EQ(bodies[0], Json::parse(R"({"media": {"mute_headphone": true}, "communities": {}})"));
  EXPECT_EQ(bodies[1], Json::parse(R"({"dm_mute": {"d1": {"duration": -1}, "d2": {"duration": -1}}, "communities": {}})"));
  EXPECT_EQ(bodies[2], Json::parse(R"({"app_notice": {"flags": 10, "voip": true}, "communities": {}})"));
}

TEST_F(UserPrefsTest, CommunityOrderIsNormalisedOverTheJoinedCommunitiesAndSentAlone) {
  loadPrefs();
  auto& communities = container->notifier(communitiesProvider);
  for (const char* id : {"a", "c", "d"}) {
    models::CommunityStruct c;
    c.communityId = id;
    communities.updateCommunity(c);
  }
  fx.clearLog();
  // The id b is not joined and drops out, d is joined but not listed and moves to the front, and
  // the group of two is split, giving d, a, c.
  run([this] { return prefs().userUpdateCommunityOrder({{"a", "b"}, {"c"}}); });
  const CommunityOrder expected{{"d"}, {"a"}, {"c"}};
  EXPECT_EQ(value().value().communitySort, expected);

  // Putting c in front makes the list c, d, a, c; the second c is dropped because the first
  // occurrence wins.
  run([this] { return prefs().userAddCommunity("c"); });
  // Adding a community starts the send and returns, so the PATCH has to be given time to arrive
  // before the bodies are counted.
  settle();
  const CommunityOrder top{{"c"}, {"d"}, {"a"}};
  EXPECT_EQ(value().value().communitySort, top);

  // Two changes give two PATCHes: the normalising step that also updates the state sends nothing
  // itself. These bodies hold community_sort and no communities key.
  const auto bodies = patches();
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0], Json::parse(R"({"community_sort": [["d"], ["a"], ["c"]]})"));
  EXPECT_EQ(bodies[1], Json::parse(R"({"community_sort": [["c"], ["d"], ["a"]]})"));
}

TEST_F(UserPrefsTest, RefusedChangeRestoresTheFieldAndReachesTheCaller) {
  settings() = Json::parse(R"({"friend_request": 5})");
  loadPrefs();
  fx.answer("UserApi.updateUserPref", kRefused);
  // The error must reach the caller even though the state has already been rolled back from 1 to
  // 5.
  EXPECT_TRUE(failure<dal::HttpBusinessError>([this] { return prefs().userUpdateFields(Json{{"friend_request", 1}}); }));
  EXPECT_EQ(value().value().friendRequest, 5);
}

TEST_F(UserPrefsTest, SortedCommunitiesFollowTheStoredOrderAndTheSettingsSyncReplacesIt) {
  // B is missing from the stored order on purpose, so it is expected ahead of C and A.
  settings() = Json::parse(R"({"community_sort": [["C"], ["A"]]})");
  loadPrefs();
  auto& communities = container->notifier(communitiesProvider);
  for (const char* id : {"A", "B", "C"}) {
    models::CommunityStruct c;
    c.communityId = id;
    communities.updateCommunity(c);
  }
  // Reads the provider anew at each call, so the same helper serves before and after the sync.
  auto ids = [this] {
    std::vector<std::string> out;
    for (const auto& c : container->read(sortedCommunitiesProvider)) out.push_back(c.communityId);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<std::string>{"B", "C", "A"}));

  // The installed links find the notifier through the root container, so without a root the sync
  // below would leave the order unchanged.
  provider::Container::setRoot(container.get());
  installUserPrefsLinks();
  communities.updateCommunities({{"A"}, {"B"}, {"C"}});
  settle();
  EXPECT_EQ(ids(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(patches().empty());  // a synced order is not sent back
  // The sink and the root are static and outlive this test; both are cleared before the container
  // goes, so that nothing later reaches a destroyed one.
  Communities::communityOrderSink() = nullptr;
  provider::Container::setRoot(nullptr);
}

TEST(CommunityOrder, JoinedCommunitiesTheOrderLacksComeFirstThenTheOrderOnce) {
  // Each row gives the joined ids, an optional visitor community, the stored order and the
  // expected flat result.
  struct Case {
    std::vector<std::string> joined;
    std::optional<std::string> visitor;
    CommunityOrder order;
    std::vector<std::string> sorted;
  };
  // The rows cover in turn: no order, a partial order, a repeated id, an id not joined, and the
  // visitor. V is left out when the order does not name it but kept when it does, giving A and
  // then A, V. With nothing joined, the order alone yields nothing.
  const Case cases[] = {
      {{"A", "B", "C"}, {}, {}, {"A", "B", "C"}},
      {{"A", "B", "C"}, {}, {{"C"}, {"A"}}, {"B", "C", "A"}},
      {{"A", "C"}, {}, {{"C", "A"}, {"C"}}, {"C", "A"}},
      {{"A", "B"}, {}, {{"X"}, {"B"}}, {"A", "B"}},
      {{"A", "V"}, "V", {}, {"A"}},
      {{"A", "V"}, "V", {{"V"}}, {"A", "V"}},
      {{}, {}, {{"A"}}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(sortCommunityIds(c.joined, c.visitor, c.order), c.sorted);
}

class ChannelPrefsTest : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    // Gives c1 a community, which is what makes its changes go to the service; ids not added here,
    // such as dm1, have no channel record and stay local.
    addChannel("c1", "g1");
  }
  UserChannelPrefs& channel(const std::string& id) { return container->notifier(userChannelPrefsProvider(id)); }
  models::UserChannelPrefs read(const std::string& id) { return container->read(userChannelPrefsProvider(id)); }
};

TEST_F(ChannelPrefsTest, FavouriteAndHiddenExcludeEachOther) {
  struct Case {
    int64_t flags;
    UserChannelFlags flag;
    bool remove;
    int64_t expected;
  };
  // Favourite is 1 and hidden is 2. Adding favourite to 2 clears hidden and gives 1; removing
  // favourite from 3 just drops that bit and leaves 2.
  const Case cases[] = {
      {2, UserChannelFlags::favorited, false, 1},
      {1, UserChannelFlags::hideFromChannelList, false, 2},
      {3, UserChannelFlags::favorited, true, 2},
  };
  for (const auto& c : cases) {
    // Sets the starting flags without a request, so each case sends one PATCH.
    channel("c1").set(models::UserChannelPrefs{}.copyWith({}, {}, c.flags));
    run([&] { return channel("c1").userUpdateFlags(c.flag, c.remove); });
    EXPECT_EQ(read("c1").flags, c.expected);
  }
  // The last case left flags at 2, so the channel is hidden until favouriting it clears that bit.
  EXPECT_EQ(patches().back(), Json::parse(R"({"communities": {"g1": {"channel_override": {"c1": {"flags": 2}}}}})"));
  EXPECT_FALSE(channel_ext::browseable(*container, *channels["c1"]));
  run([&] { return channel("c1").userUpdateFlags(UserChannelFlags::favorited); });
  EXPECT_TRUE(channel_ext::browseable(*container, *channels["c1"]));
}

TEST_F(ChannelPrefsTest, NullMuteClearsAndIsSentAsNullWhileADirectMessageChannelStaysLocal) {
  channel("c1").set(models::UserChannelPrefs{}.copyWith({}, models::MutePrefs{std::chrono::seconds(-1), std::nullopt}));
  // The null must survive into the request body; leaving the key out would not tell the service to
  // clear the mute.
  run([this] { return channel("c1").userUpdate(Json{{"mute", nullptr}}); });
  EXPECT_FALSE(read("c1").mute);
  EXPECT_EQ(patches().back(), Json::parse(R"({"communities": {"g1": {"channel_override": {"c1": {"mute": null}}}}})"));

  fx.clearLog();
  // The state still changes for dm1; the update ends before a body is built.
  run([this] { return channel("dm1").userUpdate(Json{{"notification", 2}}); });
  EXPECT_EQ(read("dm1").notification, NotificationSettingType::nothing);
  EXPECT_TRUE(patches().empty());
}

TEST_F(ChannelPrefsTest, AChannelOfNoCommunityKeepsItsChangesLocal) {
  // This channel does have a record, but its community id is empty, which takes the same local
  // path as having no record.
  addChannel("c2", "");
  run([this] { return channel("c2").userUpdate(Json{{"notification", 1}}); });
  EXPECT_EQ(read("c2").notification, NotificationSettingType::onlyAtMentions);
  EXPECT_TRUE(patches().empty()) << "no override under an empty community";
}

TEST_F(ChannelPrefsTest, RefusedChangeRestoresOnlyFieldsNoLaterChangeReplaced) {
  // First the plain refusal: nothing else touched the field, so it returns to being absent.
  fx.answer("UserApi.updateUserPref", kRefused);
  EXPECT_TRUE(failure<dal::HttpBusinessError>([this] { return channel("c1").userUpdate(Json{{"notification", 1}}); }));
  EXPECT_FALSE(read("c1").notification);

  // A later local change of the same field survives the refusal.
  fx.answer("UserApi.updateUserPref", [this](const fake::Request&) {
    // Runs while the request is being answered, so the state already differs from what the update
    // applied when the refusal arrives. The rollback must see that and leave nothing in place.
    channel("c1").set(models::UserChannelPrefs{}.copyWith(NotificationSettingType::nothing));
    return kRefused;
  });
  EXPECT_TRUE(failure<dal::HttpBusinessError>([this] { return channel("c1").userUpdate(Json{{"notification", 1}}); }));
  EXPECT_EQ(read("c1").notification, NotificationSettingType::nothing);
}

TEST_F(ChannelPrefsTest, StateIsPersistedUnderTheChannelKey) {
  run([this] { return channel("c1").userSetLang(models::TranslationLang::hindi); });
  settle();
  auto storage = boxes::createProviderJsonStorage();
  // The key joins a fixed prefix and the channel id, so each channel has its own row.
  const auto row = run([storage] { return storage->read("UserChannelPrefs_c1"); });
  ASSERT_TRUE(row);
  EXPECT_EQ(Json::parse(row->json)["translate"], Json::parse(R"({"auto": false, "lang": "hindi"})"));
}

TEST(UserChannelPrefsSelector, LanguageFallsBackToTheLocaleThenEnglish) {
  models::UserChannelPrefs prefs;
  // The name is cut at the underscore, so hi_IN is looked up as hi; xx is no known language and
  // ends at English. A language set on the channel wins over both.
  EXPECT_EQ(UserChannelPrefsSelector::translationLang(prefs, "hi_IN"), models::TranslationLang::hindi);
  EXPECT_EQ(UserChannelPrefsSelector::translationLang(prefs, "xx_YY"), models::TranslationLang::english);
  prefs.translate.lang = models::TranslationLang::german;
  EXPECT_EQ(UserChannelPrefsSelector::translationLang(prefs, "hi_IN"), models::TranslationLang::german);
}

class CommunityPrefsTest : public PrefsTest {
 protected:
  UserCommunityPrefs& community() { return container->notifier(userCommunityPrefsProvider("g1")); }
  UserCommunityPrefsState read() { return container->read(userCommunityPrefsProvider("g1")); }
};

TEST(UserCommunityPrefsState, ReadsLenientlyAndWritesNoClaimedRoleWhenAbsent) {
  EXPECT_EQ(UserCommunityPrefsState::fromJson(Json::object()), UserCommunityPrefsState{});
  // An unknown level such as 7 falls back to allMessage, whereas -1 is a known level and must not
  // be caught by that fallback.
  EXPECT_EQ(UserCommunityPrefsState::fromJson(Json{{"community_notification", 7}}).communityNotification,
            NotificationSettingType::allMessage);
  EXPECT_EQ(UserCommunityPrefsState::fromJson(Json{{"community_notification", -1}}).communityNotification,
            NotificationSettingType::overwrite);
  // An absent claimed role is left out of the JSON rather than written as false, so reading it
  // back gives absent again.
  EXPECT_FALSE(UserCommunityPrefsState{}.toJson().contains("claimed_role"));
  UserCommunityPrefsState claimed;
  claimed.claimedRole = true;
  EXPECT_EQ(UserCommunityPrefsState::fromJson(claimed.toJson()), claimed);
}

TEST_F(CommunityPrefsTest, UpdateChangesItsFieldsAndSendsEveryKey) {
  run([this] { return community().userUpdate(Json{{"allow_dm", false}}); });
  UserCommunityPrefsState expected;
  expected.allowDm = false;
  EXPECT_EQ(read(), expected);
  // The claimed role is sent but is not among the keys that change the local state, so the state
  // stays as it was.
  run([this] { return community().userUpdate(Json{{"claimed_role", true}}); });
  EXPECT_EQ(read(), expected);
  const auto bodies = patches();
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0], Json::parse(R"({"communities": {"g1": {"allow_dm": false}}})"));
  EXPECT_EQ(bodies[1], Json::parse(R"({"communities": {"g1": {"claimed_role": true}}})"));

  fx.answer("UserApi.updateUserPref", kRefused);
  EXPECT_TRUE(failure<dal::HttpBusinessError>([this] { return community().userUpdate(Json{{"community_notification", 2}}); }));
  // The refused level 2 is rolled back, while allow_dm from the earlier accepted change stays
  // false.
  EXPECT_EQ(read(), expected);
}

}  // namespace
}  // namespace korvella::bl
