// Community sticker libraries and the personal sticker collection, against
// the loopback service and its storage endpoint.
#include <QtCore/QFile>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community_stickers.h"
#include "business_layer/src/providers/community/my_stickers.h"
#include "business_layer/src/providers/community/periphery_support.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/storage/object_storage.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "tools/fake_service/routes_community_extras.h"
#include "tools/fake_service/routes_social.h"
#include "tools/fake_service/routes_storage.h"

namespace korvella::bl {
namespace {

using namespace std::chrono_literals;
using fake::Answer;
using fake::Json;
using korvella::testing::run;

// Drives the community sticker library and the personal collection through their notifiers against
// a loopback service, then compares the lists and the requests it logged. Both fixtures follow one
// path: serve scripts an answer, load subscribes and waits for the provider, and the test acts
// through the notifier and reads the state again. The answer must be in place before load, which
// triggers the first fetch. Two tests install a stateful fake service instead, so a reload shows
// what was really stored. The personal fixture also runs a fake object storage for uploads.
Json sticker(const std::string& id, const std::string& name, int position) {
  return {{"sticker_id", id}, {"name", name}, {"image", "img/" + id}, {"user_id", "42"}, {"position", position}};
}

std::vector<std::string> idsOf(const std::vector<models::CommunitySticker>& stickers) {
  std::vector<std::string> out;
  for (const auto& s : stickers) out.push_back(s.stickerId);
  return out;
}

// ---- community stickers ----

class CommunityStickersTest : public testing::CommunityStateTest {
 protected:
  void serve(Json groups) { fx.answer("CommunityApi.getStickers", Answer::ok({{"groups", std::move(groups)}})); }
  // The subscription starts the provider and, held in keep, stops it from being released between
  // turns. The wait ends when loading ends, with a value or an error, so the failure test can use
  // it too.
  void load() {
    keep = c.listen(communityStickersProvider("c"), [](auto*, auto&) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.read(communityStickersProvider("c")).isLoading(); }, 10000));
  }
  CommunityStickers& stickers() { return c.notifier(communityStickersProvider("c")); }
  // Returns a reference to the provider's current value, so a test that compares before and after
  // an action has to copy it first.
  const CommunityStickersState& library() { return c.read(communityStickersProvider("c")).value(); }
  Json lastBody() { return fx.log().back().request.json(); }
  provider::Subscription keep;
};

// Groups keep the order of the answer, and group id 0 is split off into ungrouped. Within a list
// the higher position goes first, so s9 at 9 precedes s1 at 1, and the tie at 2 is settled by
// name, a before b. The default name is the count of all stickers plus one: 2 grouped + 2
// ungrouped + 1 gives emoji_5.
TEST_F(CommunityStickersTest, LoadsGroupsInAnswerOrderAndStickersByPositionThenName) {
  serve(Json::array({
      {{"group_id", "7"}, {"name", "cats"}, {"stickers", Json::array({sticker("s1", "x", 1), sticker("s9", "y", 9)})}},
      {{"group_id", "0"}, {"stickers", Json::array({sticker("sb", "b", 2), sticker("sa", "a", 2)})}},
      {{"group_id", "3"}, {"name", "dogs"}},
  }));
  load();
  ASSERT_EQ(library().groups.size(), 2u);
  EXPECT_EQ(library().groups[0].groupId, "7");
  EXPECT_EQ(idsOf(library().groups[0].stickers), (std::vector<std::string>{"s9", "s1"}));
  EXPECT_EQ(library().groups[1].groupId, "3");
  EXPECT_EQ(idsOf(library().ungrouped), (std::vector<std::string>{"sa", "sb"}));
  EXPECT_EQ(stickers().buildDefaultName(), "emoji_5");
}

TEST_F(CommunityStickersTest, AnEmptyOrGrouplessLibrary) {
  serve(Json::array({{{"group_id", "7"}, {"stickers", Json::array({sticker("s1", "x", 1)})}}}));
  load();
  EXPECT_TRUE(library().ungrouped.empty());
  EXPECT_EQ(stickers().buildDefaultName(), "emoji_2");

  serve(Json::array());
  c.invalidate(communityStickersProvider("c"));
  // Waits for the new content rather than the end of loading: the old library has one group, so an
  // empty list can come only from the second answer.
  ASSERT_TRUE(QTest::qWaitFor([&] { return library().groups.empty(); }, 10000));
  EXPECT_EQ(stickers().buildDefaultName(), "emoji_1");
}

// A default name depends on how many stickers are loaded, so without a library buildDefaultName
// throws instead of starting again at emoji_1.
TEST_F(CommunityStickersTest, ALoadFailureIsTheErrorStateAndNamesCannotBeBuilt) {
  fx.answer("CommunityApi.getStickers", Answer::fail(1012, "no right"));
  load();
  EXPECT_TRUE(c.read(communityStickersProvider("c")).hasError());
  EXPECT_THROW(stickers().buildDefaultName(), std::logic_error);
}

// The cases run in sequence on one library, so the names build on each other: 11 stickers in group
// 7 and one ungrouped make 12, which gives emoji_13, then 14 and 15. The position sent is one
// above the highest in the target list: 0 + 1 for ungrouped, 10 + 1 for group 7, and 0 for group
// 99, which the library doesn't hold yet.
TEST_F(CommunityStickersTest, AnAddedStickerGoesFirstInItsList) {
  Json twelve = Json::array();
  for (int i = 0; i < 11; ++i) twelve.push_back(sticker("g" + std::to_string(i), "n", i));
  serve(Json::array({{{"group_id", "7"}, {"name", "cats"}, {"stickers", twelve}},
                     {{"group_id", "0"}, {"stickers", Json::array({sticker("u1", "u", 0)})}}}));
  load();

  struct Case {
    const char* label;
    std::optional<std::string> groupId;
    Json answered;
    int64_t sentPosition;
    std::string sentName;
  } cases[] = {
      {"ungrouped",
       std::nullopt,
       {{"group_id", "0"}, {"stickers", Json::array({sticker("n1", "emoji_13", 1)})}},
       1,
       "emoji_13"},
      {"a known group",
       "7",
       {{"group_id", "7"}, {"stickers", Json::array({sticker("n2", "emoji_14", 11)})}},
       11,
       "emoji_14"},
      {"an unknown group",
       "99",
       {{"group_id", "99"},
        {"name", "new"},
        {"position", 4},
        {"stickers", Json::array({sticker("n3", "emoji_15", 0), sticker("old", "o", 5)})}},
       0,
       "emoji_15"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.label);
    fx.answer("CommunityApi.createSticker", Answer::ok(k.answered));
    run([&] { return stickers().addSticker("img/new", k.groupId); });
    const Json body = lastBody();
    EXPECT_EQ(body["position"], k.sentPosition);
    EXPECT_EQ(body["name"], k.sentName);
    EXPECT_EQ(body.contains("group_id"), k.groupId.has_value());
  }
  // For the two known lists the answer carries just the new sticker, which is put in front of
  // those already held: 1 + 1 ungrouped and 11 + 1 in group 7. The unknown group 99 is taken whole
  // from the answer, with its name and its older sticker, and goes after the existing group.
  EXPECT_EQ(idsOf(library().ungrouped), (std::vector<std::string>{"n1", "u1"}));
  EXPECT_EQ(library().groups[0].stickers.front().stickerId, "n2");
  EXPECT_EQ(library().groups[0].stickers.size(), 12u);
  ASSERT_EQ(library().groups.size(), 2u);
  EXPECT_EQ(library().groups[1].groupId, "99");
  EXPECT_EQ(library().groups[1].name, "new");
  EXPECT_EQ(idsOf(library().groups[1].stickers), (std::vector<std::string>{"n3", "old"}));

  const CommunityStickersState before = library();
  fx.answer("CommunityApi.createSticker", Answer::fail(1012, "too many"));
  EXPECT_TRUE(korvella::testing::failure<dal::HttpBusinessError>([&] { return stickers().addSticker("img/x"); }));
  EXPECT_EQ(library(), before);
  EXPECT_EQ(toasts.back(), "too many");
}

// The second addition has to wait for the first and build on its result. If both worked from the
// empty library loaded here, both would be named emoji_1, and the later result could replace the
// earlier one instead of standing in front of it.
TEST_F(CommunityStickersTest, TwoAdditionsInFlightBothLand) {
  serve(Json::array());
  load();
  int n = 0;
  fx.answer("CommunityApi.createSticker", [&](const fake::Request&) {
    ++n;
    Answer a = Answer::ok({{"group_id", "0"}, {"stickers", Json::array({sticker("a" + std::to_string(n), "x", 0)})}});
    // Just the first answer is held back, so a second request sent without waiting would be
    // answered before it.
    a.delay = n == 1 ? 300ms : 0ms;
    return a;
  });
  bool firstDone = false;
  auto first = [&]() -> QCoro::Task<> {
    co_await stickers().addSticker("img/1");
    firstDone = true;
  }();
  run([&] { return stickers().addSticker("img/2"); });
  EXPECT_TRUE(firstDone);
  EXPECT_EQ(idsOf(library().ungrouped), (std::vector<std::string>{"a2", "a1"}));
  EXPECT_EQ(fx.log().back().request.json()["name"], "emoji_2");  // named from the first one's result
}

// Positions passed in are ignored and numbered anew from list order: cats and dogs go out at 0 and
// 1 although dogs held 9, and the two stickers of cats count down to 1 and 0 in place of 40 and
// 41. Counting down fits the load, which sorts the highest position first.
TEST_F(CommunityStickersTest, ASavedArrangementIsRenumberedWithTheUngroupedGroupFirst) {
  serve(Json::array());
  load();
  const models::CommunityStickerGroup fresh = run([&] { return stickers().createGroup("cats"); });
  EXPECT_EQ(fresh.communityId, "c");
  EXPECT_EQ(fresh.position, 0);
  EXPECT_EQ(fresh.groupId.size(), 36u);
  EXPECT_TRUE(library().groups.empty());  // not stored yet

  models::CommunityStickerGroup cats = fresh;
  cats.stickers = {models::CommunitySticker::fromJson(sticker("s1", "x", 40)),
                   models::CommunitySticker::fromJson(sticker("s2", "y", 41))};
  models::CommunityStickerGroup dogs;
  dogs.groupId = "5";
  dogs.position = 9;
  const std::vector<models::CommunitySticker> loose = {models::CommunitySticker::fromJson(sticker("u1", "u", 7))};

  // This answer differs on purpose from the arrangement sent, with one group under id 8 instead of
  // two, so the checks below show that the library is taken from the answer and not from the
  // arguments.
  const Json saved =
      Json::array({{{"group_id", "8"}, {"name", "cats"}, {"stickers", Json::array({sticker("s1", "x", 0)})}},
                   {{"group_id", "0"}, {"stickers", Json::array({sticker("u1", "u", 0)})}}});
  fx.answer("CommunityApi.updateStickers", Answer::ok({{"groups", saved}}));
  run([&] { return stickers().updateStickers({cats, dogs}, loose); });
  const Json body = lastBody();
  ASSERT_EQ(body["groups"].size(), 3u);
  EXPECT_EQ(body["groups"][0]["group_id"], "0");
  EXPECT_EQ(body["groups"][0]["name"], l10n::tr().ungroupedEmojis().toStdString());
  EXPECT_EQ(body["groups"][0]["position"], 0);
  EXPECT_EQ(body["groups"][0]["stickers"][0]["position"], 0);
  EXPECT_EQ(body["groups"][1]["position"], 0);
  EXPECT_EQ(body["groups"][1]["stickers"][0]["position"], 1);  // the first shown sorts highest
  EXPECT_EQ(body["groups"][1]["stickers"][1]["position"], 0);
  EXPECT_EQ(body["groups"][2]["position"], 1);
  EXPECT_EQ(library().groups.size(), 1u);
  EXPECT_EQ(library().groups[0].groupId, "8");
  EXPECT_EQ(idsOf(library().ungrouped), (std::vector<std::string>{"u1"}));

  run([&] { return stickers().updateStickers({}, {}); });
  EXPECT_EQ(lastBody()["groups"].size(), 1u);  // only the empty ungrouped group
  EXPECT_TRUE(lastBody()["groups"][0]["stickers"].empty());

  const CommunityStickersState before = library();
  // An answer that lacks group 0 is rejected even though the service reported success, and the
  // library stays as it was.
  fx.answer("CommunityApi.updateStickers", Answer::ok({{"groups", Json::array({{{"group_id", "8"}}})}}));
  EXPECT_THROW(run([&] { return stickers().updateStickers({}, {}); }), std::runtime_error);
  EXPECT_EQ(library(), before);
}

TEST_F(CommunityStickersTest, ChangesSurviveAReloadFromTheService) {
  fake::installCommunityExtrasAnswers(fx.opsOf(fake::Host::main), fx.opsOf(fake::Host::openPlatform), fx.state);
  load();
  run([&] { return stickers().addSticker("img/a"); });
  run([&] { return stickers().addSticker("img/b"); });
  // A group name without a group id creates a group of that name, while the two earlier stickers
  // stay ungrouped.
  run([&] { return stickers().addSticker("img/c", std::nullopt, std::string("cats")); });
  ASSERT_EQ(library().groups.size(), 1u);
  EXPECT_EQ(library().groups[0].name, "cats");
  ASSERT_EQ(library().ungrouped.size(), 2u);
  EXPECT_EQ(library().ungrouped[0].image, "img/b");  // the newest first
  EXPECT_EQ(library().ungrouped[0].name, "emoji_2");

  // The first ungrouped sticker moves into the group; the rest is renumbered.
  models::CommunityStickerGroup cats = library().groups[0];
  // img/b goes behind img/c in a local copy of the group. Saving numbers them 1 and 0, so the
  // descending sort after the reload brings back the same order.
  cats.stickers.push_back(library().ungrouped[0]);
  run([&] { return stickers().updateStickers({cats}, {library().ungrouped[1]}); });
  const CommunityStickersState saved = library();
  EXPECT_EQ(saved.groups[0].stickers.size(), 2u);
  EXPECT_EQ(idsOf(saved.ungrouped).size(), 1u);

  c.invalidate(communityStickersProvider("c"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !c.read(communityStickersProvider("c")).isLoading(); }, 10000));
  EXPECT_EQ(idsOf(library().ungrouped), idsOf(saved.ungrouped));
  ASSERT_EQ(library().groups.size(), 1u);
  EXPECT_EQ(library().groups[0].groupId, saved.groups[0].groupId);
  EXPECT_EQ(idsOf(library().groups[0].stickers), idsOf(cats.stickers));  // the order as saved
}

// ---- personal stickers ----

class MyStickersTest : public testing::CommunityStateTest {
 protected:
  void SetUp() override {
    CommunityStateTest::SetUp();
    ASSERT_TRUE(storage.start());
    testing::useFakeObjectStorage(storage.url());
  }
  // The object storage and the CDN address are process-wide settings. Left in place, they would
  // point the next test at a storage that ends with this fixture.
  void TearDown() override {
    setObjectStorage(nullptr);
    FileUploader::setCdnUrl({});
    CommunityStateTest::TearDown();
  }
  // Positions fall by one from firstPosition, so m0 is on top: serve(4, 10) gives m0 to m3 the
  // positions 10, 9, 8 and 7.
  void serve(int count, int firstPosition) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
      list.push_back({{"sticker_id", "m" + std::to_string(i)}, {"image", "k"}, {"position", firstPosition - i}});
    fx.answer("StickerApi.getStickers", Answer::ok(list));
  }
  void load() {
    keep = c.listen(myStickersProvider, [](auto*, auto&) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(myStickersProvider).hasValue(); }, 10000));
  }
  MyStickers& mine() { return c.notifier(myStickersProvider); }
  const MyStickerList& list() { return c.read(myStickersProvider).value(); }
  std::vector<std::string> ids() {
    std::vector<std::string> out;
    for (const auto& s : list()) out.push_back(s.stickerId);
    return out;
  }
  // The size names the file, so two calls with the same size write the same path again. QFile
  // flushes and closes in its destructor on return, before the caller uploads the file.
  PickedFile file(qint64 size) {
    const QString path = dir.filePath("pick-" + QString::number(size) + ".png");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
    return PickedFile{path, QStringLiteral("image/png"), std::nullopt};
  }
  // The addition's text of failure, or none when it succeeded.
  std::optional<QString> add(const PickedFile& f) {
    // Other exception types escape from here and fail the test, rather than passing for a refusal
    // shown to the user.
    try {
      run([&] { return mine().addSticker(f); });
      return std::nullopt;
    } catch (const UserFacingError& e) {
      return e.text;
    }
  }
  QTemporaryDir dir;
  fake::FakeStorage storage;
  provider::Subscription keep;
};

// The placeholder is recognised by its image, which is the local path of the picked file. The
// delayed answer keeps the addition open while the listener records it; once add returns, the
// answered sticker has taken its place.
TEST_F(MyStickersTest, AnAdditionShowsAPlaceholderThenTheAnsweredSticker) {
  serve(0, 0);
  load();
  Answer answered = Answer::ok({{"sticker_id", "new"}, {"image", "attachments/x.png"}, {"position", 0}});
  answered.delay = 300ms;
  fx.answer("StickerApi.addSticker", answered);
  const PickedFile f = file(2 * 1024 * 1024);  // exactly the limit
  bool sawPlaceholder = false;
  auto sub = c.listen(myStickersProvider, [&](auto*, const provider::AsyncValue<MyStickerList>& v) {
    if (v.hasValue() && !v.value().empty() && v.value().front().image == f.path.toStdString()) sawPlaceholder = true;
  });
  EXPECT_EQ(add(f), std::nullopt);
  EXPECT_TRUE(sawPlaceholder);
  EXPECT_EQ(ids(), std::vector<std::string>{"new"});
  const Json body = fx.log().back().request.json();
  EXPECT_EQ(body["position"], 0);
  EXPECT_TRUE(QString::fromStdString(body["image"]).startsWith("attachments/"));  // without the CDN address
  EXPECT_EQ(storage.putCount(), 1);
}

TEST_F(MyStickersTest, AdditionsAndRemovalsSurviveAReloadFromTheService) {
  fake::installSocialAnswers(fx.opsOf(fake::Host::main), fx.opsOf(fake::Host::wallet), fx.state);
  load();
  EXPECT_TRUE(list().empty());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(add(file(10 + i)), std::nullopt);
  const std::vector<std::string> added = ids();
  ASSERT_EQ(added.size(), 3u);
  EXPECT_EQ(list().front().position, 2);
  run([&] { return mine().removeEmojis({added[1]}); });

  c.invalidate(myStickersProvider);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !c.read(myStickersProvider).isLoading(); }, 10000));
  EXPECT_EQ(ids(), (std::vector<std::string>{added[0], added[2]}));
  for (const auto& s : list()) EXPECT_TRUE(QString::fromStdString(s.image).startsWith("attachments/")) << s.image;
}

// The collection starts one below its limit of 200, at positions 500 down to 302, so the 200th
// sticker is sent with 501. Both checks come before the upload: putCount is 0 after the file that
// is one byte too large, and stays at 1 after the 201st sticker is refused.
TEST_F(MyStickersTest, LimitsRefuseBeforeAnythingChanges) {
  serve(199, 500);
  load();
  fx.answer("StickerApi.addSticker", Answer::ok({{"sticker_id", "new"}, {"image", "k"}, {"position", 501}}));
  EXPECT_EQ(add(file(2 * 1024 * 1024 + 1)), l10n::tr().fileSizeMustNotExceed("2MB"));
  EXPECT_EQ(list().size(), 199u);
  EXPECT_EQ(storage.putCount(), 0);

  EXPECT_EQ(add(file(10)), std::nullopt);  // the 200th
  EXPECT_EQ(fx.log().back().request.json()["position"], 501);
  EXPECT_EQ(list().size(), 200u);
  EXPECT_EQ(add(file(10)), l10n::tr().emojiLimitReached());
  EXPECT_EQ(list().size(), 200u);
  EXPECT_EQ(storage.putCount(), 1);
}

TEST_F(MyStickersTest, AFailedAdditionRestoresTheListWithTheRightText) {
  serve(2, 10);
  load();
  fx.answer("StickerApi.addSticker", Answer::fail(1012, "unsafe picture"));
  EXPECT_EQ(add(file(10)), "unsafe picture");
  EXPECT_EQ(ids(), (std::vector<std::string>{"m0", "m1"}));

  // The service would still refuse with its own text, so the network message shows that the failed
  // upload ended the addition before that answer could matter.
  storage.setFailingKeys("attachments");
  EXPECT_EQ(add(file(10)), l10n::tr().networkException());
  EXPECT_EQ(ids(), (std::vector<std::string>{"m0", "m1"}));
}

// Moved stickers are numbered above the current top in the order given. With 10 on top and two
// moved, m3 gets 12 and m1 gets 11; the others keep their positions and aren't sent. The next move
// starts from 12, so m2 gets 13.
TEST_F(MyStickersTest, MovedStickersGoFirstOnceTheServiceAgrees) {
  serve(4, 10);  // m0 10, m1 9, m2 8, m3 7
  load();
  run([&] { return mine().moveToTop({"m3", "m1"}); });
  EXPECT_EQ(fx.log().back().request.json(),
            (Json::array({{{"sticker_id", "m3"}, {"position", 12}}, {{"sticker_id", "m1"}, {"position", 11}}})));
  EXPECT_EQ(ids(), (std::vector<std::string>{"m3", "m1", "m0", "m2"}));
  EXPECT_EQ(list().front().position, 12);  // a later move goes above it
  run([&] { return mine().moveToTop({"m2"}); });
  EXPECT_EQ(fx.log().back().request.json(), (Json::array({{{"sticker_id", "m2"}, {"position", 13}}})));
  EXPECT_EQ(ids(), (std::vector<std::string>{"m2", "m3", "m1", "m0"}));

  fx.answer("StickerApi.reorderEmoji", Answer::fail(1012, "busy"));
  EXPECT_TRUE(korvella::testing::failure<dal::HttpBusinessError>([&] { return mine().moveToTop({"m0"}); }));
  EXPECT_EQ(ids(), (std::vector<std::string>{"m2", "m3", "m1", "m0"}));
  fx.clearScriptedAnswers();
  serve(4, 10);
  // An id the list doesn't hold is an argument error. The scripted refusal was cleared beforehand,
  // so it can't be what stops this call.
  EXPECT_THROW(run([&] { return mine().moveToTop({"zz"}); }), std::invalid_argument);
  EXPECT_EQ(ids(), (std::vector<std::string>{"m2", "m3", "m1", "m0"}));
}

// Removal is shown at once and undone on refusal. The delayed answer leaves a window in which the
// list holds just m1; afterwards m0 and m2 are back in their old places on either side of it, not
// appended at the end.
TEST_F(MyStickersTest, ARefusedRemovalBringsTheStickersBack) {
  serve(3, 10);
  load();
  Answer refused = Answer::fail(1012, "busy");
  refused.delay = 300ms;
  fx.answer("StickerApi.deleteEmoji", refused);
  bool done = false;
  const std::vector<std::string> chosen = {"m0", "m2"};
  auto removal = [&]() -> QCoro::Task<> {
    try {
      co_await mine().removeEmojis(chosen);
    } catch (const dal::HttpBusinessError&) {
    }
    done = true;
  }();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ids() == std::vector<std::string>{"m1"}; }, 10000));  // gone at once
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
  EXPECT_EQ(ids(), (std::vector<std::string>{"m0", "m1", "m2"}));
  EXPECT_EQ(fx.log().back().request.queryValue("sticker_ids"), "m0,m2");
  EXPECT_EQ(toasts.back(), "busy");

  fx.answer("StickerApi.deleteEmoji", Answer::ok());
  run([&] { return mine().removeEmojis({"nope"}); });  // still asks the service
  EXPECT_EQ(fx.log().back().request.queryValue("sticker_ids"), "nope");
  EXPECT_EQ(ids(), (std::vector<std::string>{"m0", "m1", "m2"}));
}

}  // namespace
}  // namespace korvella::bl
