// The channel picker's loader and the viewable-channels form, over user 42's real stores and the loopback service.
#include <algorithm>

#include <QtTest/QSignalSpy>

#include "app/pages/community/channel_list/src/community_channel_pages.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"

namespace korvella::community_pages {
namespace {

using bl::testing::channel;
using bl::testing::overwrite;
using fake::Json;
using models::ChannelType;

// The helper's channel is const, so the const is cast away to fill in name, parent and position
// while nothing else holds the channel yet. A parent of "0" leaves it outside every category, and
// without overwrites it has no permission rules of its own.
models::ChannelPtr at(std::string id, std::string name, ChannelType type, std::string parent, int64_t position,
                      models::ChannelOverwrites overwrites = {}) {
  auto c = std::const_pointer_cast<models::ChannelStruct>(channel("500", std::move(id), type, std::move(overwrites)));
  c->name = std::move(name);
  c->parentId = std::move(parent);
  c->position = position;
  return c;
}

// Seeds one community and gives the tests their shared readers: listed rows, role values and the
// saves that reached the service. Nothing is seeded by itself: a test calls add() before it gives
// a page its community, and the unknown-community test leaves that call out.
class CommunityChannelPagesTest : public bl::testing::CommunityStateTest {
 protected:
  // An absent `guestVisible` means the visitor list was never saved. That is a state of its own,
  // in which the form ticks every available channel, so it must not be replaced by an empty list.
  void add(std::optional<std::vector<std::string>> guestVisible = std::nullopt) {
    const uint64_t view = bl::PermissionX::value(bl::Permission::viewChannels);
    auto com = bl::testing::community("500", "42");
    com.name = "Trail Crew";
    com.guestVisibleChannels = std::move(guestVisible);
    // Store order differs from position order on purpose.
    com.channels = std::vector<models::ChannelPtr>{
        at("t-news", "News", ChannelType::text, "cat-b", 1),
        at("cat-b", "Second", ChannelType::category, "0", 2),
        at("t-hidden", "Staff room", ChannelType::text, "cat-a", 3, {{"500", overwrite("t-hidden", "500", 0, view)}}),
        at("cat-a", "First", ChannelType::category, "0", 1),
        at("t-general", "general chat", ChannelType::text, "cat-a", 1),
        at("v-lounge", "Lounge", ChannelType::voice, "cat-a", 2),
        at("f-ideas", "Ideas", ChannelType::forum, "cat-a", 2),
        at("c-circle", "Circle", ChannelType::circle, "0", 0),
        at("a-notes", "Notes", ChannelType::announcement, "0", 5),
        at("t-loose", "Welcome", ChannelType::text, "0", 0),
        at("cat-empty", "Only voice", ChannelType::category, "0", 3),
        at("v-two", "Stage", ChannelType::voice, "cat-empty", 0),
    };
    // The service keeps its own copy, because the pages read the store while a save goes to the
    // service. This copy gets no visitor list, even when the store's community has one, so a list
    // found here later was put there by a save.
    fx.state.communities["500"] = Json{{"community_id", "500"}, {"name", "Trail Crew"}, {"owner_id", "42"}};
    korvella::testing::run([&] { return c.notifier(bl::communitiesProvider).add(com); });
    settle();
  }
  static std::vector<std::string> listed(const components::SearchPageScaffoldModel& m) {
    std::vector<std::string> out;
    for (const auto& row : m.items()) out.push_back(row.toMap().value("channelId").toString().toStdString());
    return out;
  }
  // Headings are rows too, so a category's id appears among the channel ids.
  static std::vector<std::string> ids(const QAbstractItemModel& m, int role) {
    std::vector<std::string> out;
    for (int i = 0; i < m.rowCount(); ++i) out.push_back(m.index(i, 0).data(role).toString().toStdString());
    return out;
  }
  // Bodies stay in the order they were sent and repeats are kept, so comparing the whole vector
  // also catches a save that goes out twice.
  std::vector<std::string> patches() {
    std::vector<std::string> out;
    for (const auto& l : fx.log())
      if (l.request.method == QLatin1String("PATCH") && l.request.path == QLatin1String("/v1/communities/500"))
        out.push_back(l.request.json().dump());
    return out;
  }
};

// The expected order starts with the channels outside categories, then follows cat-a (position 1)
// and cat-b (position 2), each sorted by position within. a-notes precedes t-loose although its
// position is 5 against 0, so position alone does not decide the order there. The picker keeps
// t-hidden, which the viewable-channels form leaves out.
TEST_F(CommunityChannelPagesTest, ThePickerListsTextLikeChannelsInOrderAndFindsByKeyword) {
  add();
  ChannelListSearch search;
  components::SearchPageScaffoldModel list;
  list.setLoader(&search);
  search.setCommunityId("500");
  // The name in the hint is there as soon as the id is set, before any page is loaded.
  EXPECT_EQ(search.hint(), "Search in Trail Crew");
  korvella::testing::run([&] { return list.onRefresh(); });
  EXPECT_EQ(listed(list), (std::vector<std::string>{"a-notes", "t-loose", "t-general", "f-ideas", "t-hidden", "t-news"}));
  // "E" matches a lower-case e anywhere in a name: Notes, Welcome, general chat, Ideas and News
  // hold one, while "Staff room" does not, so t-hidden drops out.
  const std::pair<QString, std::vector<std::string>> cases[] = {
      {"GENERAL", {"t-general"}}, {"E", {"a-notes", "t-loose", "t-general", "f-ideas", "t-news"}},
      {"lounge", {}},  // voice channels are never offered
      {"zzz", {}},
  };
  for (const auto& [keyword, expected] : cases) {
    list.submitKeyword(keyword);
    // A submitted keyword is answered asynchronously; the macro keeps the event loop turning until
    // loading ends, and rows read earlier could still belong to the previous keyword.
    QTRY_VERIFY(!list.loading());
    EXPECT_EQ(listed(list), expected) << keyword.toStdString();
    EXPECT_EQ(list.showNotFound(), expected.empty()) << keyword.toStdString();
  }
  // The last case, "zzz", left the not-found state on, so this shows that an empty keyword takes
  // it off again.
  list.submitKeyword("");
  QTRY_VERIFY(!list.loading());
  EXPECT_FALSE(list.showNotFound());
}

TEST_F(CommunityChannelPagesTest, APagePastTheEndIsEmptyAndAPickCallsBackOnlyForAnOfferedChannel) {
  add();
  ChannelListSearch search;
  search.setCommunityId("500");
  std::vector<std::string> picked;
  search.setOnSelected([&](const models::ChannelStruct& ch) { picked.push_back(ch.channelId); });
  const auto page = [&](int n, int size) {
    std::vector<std::string> out;
    for (const auto& row : korvella::testing::run([&] { return search.fetchPage({}, "", {n, size}); }))
      out.push_back(row.toMap().value("channelId").toString().toStdString());
    return out;
  };
  // Pages count from 1. With six channels and a size of 4, page 1 takes the first four, page 2 the
  // remaining two, and page 3 would start at offset 8, past the end, which gives an empty list and
  // no error.
  EXPECT_EQ(page(2, 4), (std::vector<std::string>{"t-hidden", "t-news"}));
  EXPECT_EQ(page(3, 4), std::vector<std::string>{});
  search.select("t-news");
  search.select("v-lounge");  // a voice channel is never offered
  search.select("nope");
  EXPECT_EQ(picked, std::vector<std::string>{"t-news"});
}

TEST_F(CommunityChannelPagesTest, AnUnknownCommunityListsNothing) {
  ChannelListSearch search;
  search.setCommunityId("999");
  EXPECT_TRUE(search.matches("").empty());
  // The name is empty here, so the hint ends right after its fixed text, trailing space included.
  EXPECT_EQ(search.hint(), "Search in ");
  ViewableChannels form;
  form.setCommunityId("999");
  EXPECT_FALSE(form.present());
  EXPECT_EQ(form.rowCount(), 0);
}

TEST_F(CommunityChannelPagesTest, NeverSavedTicksEveryAvailableChannelUnderItsCategory) {
  add();
  ViewableChannels form;
  form.setCommunityId("500");
  ASSERT_TRUE(form.present());
  // Loose channels first, then each category with its channels; voice, circle, announcement and the channel
  // everyone may not view are absent, and so is a category left without channels.
  EXPECT_EQ(ids(form, ViewableChannels::ChannelIdRole),
            (std::vector<std::string>{"t-loose", "cat-a", "t-general", "f-ideas", "cat-b", "t-news"}));
  EXPECT_EQ(ids(form, ViewableChannels::KindRole),
            (std::vector<std::string>{"channel", "heading", "channel", "channel", "heading", "channel"}));
  // Headings do not count: six rows less two categories leave four channels.
  EXPECT_EQ(form.viewableCount(), 4);
  EXPECT_EQ(form.countLine(), "4 channels are currently available for viewing.");
  EXPECT_FALSE(form.changed());
  form.toggle("f-ideas");
  EXPECT_EQ(form.viewableCount(), 3);
  EXPECT_TRUE(form.changed());
  form.toggle("cat-a");  // a category is no field
  EXPECT_EQ(form.viewableCount(), 3);
  // A second toggle restores the starting value, and since changed() compares the present ticks
  // with the initial ones, the form counts as unchanged again.
  form.toggle("f-ideas");
  EXPECT_FALSE(form.changed());
}

// Of the three saved ids only t-news gets a tick: "gone" names no channel and t-hidden is not
// available to visitors. Both also vanish from the list that the next save sends.
TEST_F(CommunityChannelPagesTest, ASavedListTicksOnlyItsChannelsAndSavingSendsTheTicksInTheCommunitysOrder) {
  add(std::vector<std::string>{"t-news", "gone", "t-hidden"});
  ViewableChannels form;
  form.setCommunityId("500");
  EXPECT_EQ(form.tickedIds(), QStringList{"t-news"});
  form.toggle("t-loose");
  // The spy has to exist before save(), and wait() only reacts to an emission that comes after it
  // starts, so the save must complete through the event loop.
  QSignalSpy saved(&form, &ViewableChannels::saved);
  form.save();
  ASSERT_TRUE(saved.wait(5000));
  // The ids follow the order of the seeded channel vector, where t-news comes before t-loose. The
  // form's rows show them the other way round, and the order of ticking plays no part.
  EXPECT_EQ(patches(), std::vector<std::string>{R"({"guest_visible_channels":["t-news","t-loose"]})"});
  const auto stored = c.read(bl::communityProvider(bl::CommunityKey{"500"}));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->guestVisibleChannels, (std::vector<std::string>{"t-news", "t-loose"}));
  EXPECT_FALSE(form.changed());  // the saved ticks are the form's start now
  EXPECT_TRUE(toasts.empty());
  EXPECT_EQ(fx.state.communities["500"]["guest_visible_channels"], Json::array({"t-news", "t-loose"}));
}

TEST_F(CommunityChannelPagesTest, NoTickSendsAnEmptyListAndARefusalKeepsTheTicks) {
  add();
  ViewableChannels form;
  form.setCommunityId("500");
  // tickedIds() returns a list of its own, so toggling inside the loop does not disturb the
  // iteration.
  for (const auto& id : form.tickedIds()) form.toggle(id);
  EXPECT_EQ(form.viewableCount(), 0);
  fx.answer("CommunityApi.updateGuestVisibleChannels",
            [](const fake::Request&) { return fake::Answer::fail(1001, "No right to change this"); });
  QSignalSpy saved(&form, &ViewableChannels::saved);
  QSignalSpy state(&form, &ViewableChannels::stateChanged);
  form.save();
  // A refusal emits no saved(), so the end is read from the state. saving() is also false before
  // the save begins; asking for two stateChanged emissions as well keeps the wait from ending too
  // early.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.saving() && state.count() >= 2; }, 10000));
  // With no ticks the key is still sent, with an empty array as its value.
  EXPECT_EQ(patches(), std::vector<std::string>{R"({"guest_visible_channels":[]})"});
  EXPECT_EQ(saved.count(), 0);
  EXPECT_EQ(toasts, std::vector<QString>{"No right to change this"});  // once, by the store
  EXPECT_EQ(form.viewableCount(), 0);
  EXPECT_TRUE(form.changed());
  // The optional itself must be unset: a refused save leaves the store at "never saved" and does
  // not write the empty list into it.
  EXPECT_FALSE(c.read(bl::communityProvider(bl::CommunityKey{"500"}))->guestVisibleChannels);
}

TEST_F(CommunityChannelPagesTest, AServerErrorStaysInThePageWithItsTicks) {
  add();
  ViewableChannels form;
  form.setCommunityId("500");
  const QStringList ticked = form.tickedIds();
  // front() needs an element, so an empty list has to stop the test here.
  ASSERT_FALSE(ticked.isEmpty());
  form.toggle(ticked.front());
  fx.answer("CommunityApi.updateGuestVisibleChannels",
            [](const fake::Request&) { return fake::Answer::json(Json::object(), 500); });
  QSignalSpy saved(&form, &ViewableChannels::saved);
  QSignalSpy state(&form, &ViewableChannels::stateChanged);
  form.save();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.saving() && state.count() >= 2; }, 10000));
  EXPECT_EQ(saved.count(), 0);
  EXPECT_TRUE(form.changed());
  EXPECT_EQ(form.tickedIds(), ticked.mid(1));
  // Only the success toast is ruled out; whether another toast appears is left open.
  EXPECT_TRUE(std::find(toasts.begin(), toasts.end(), QStringLiteral("Successfully saved")) == toasts.end());
}

}  // namespace
}  // namespace korvella::community_pages
