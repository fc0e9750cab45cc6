// The desktop emoji page: its decisions as tables, and the page's model against the loopback service and
// storage (the file picker scripted, the crop replaced by fixed bytes).
#include "app/pages/web_pc/components/settings/src/sticker_web.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtTest/QSignalSpy>

#include "app/utils/permissions/image_cropping.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "tools/fake_service/routes_community_extras.h"
#include "tools/fake_service/routes_storage.h"

namespace korvella::webpc::settings {
namespace {

namespace cs = app::community_sticker;
namespace perm = app::permissions;
using fake::Answer;
using fake::Json;

models::CommunitySticker sticker(const std::string& id) {
  models::CommunitySticker s;
  s.stickerId = id;
  s.name = "n" + id;
  return s;
}

models::CommunityStickerGroup group(const std::string& id, const std::vector<std::string>& stickers) {
  models::CommunityStickerGroup g;
  g.groupId = id;
  g.name = "g" + id;
  for (const auto& s : stickers) g.stickers.push_back(sticker(s));
  return g;
}

std::vector<std::string> many(const std::string& prefix, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

std::vector<std::string> ids(const std::vector<models::CommunitySticker>& list) {
  std::vector<std::string> out;
  for (const auto& s : list) out.push_back(s.stickerId);
  return out;
}

// ---- decisions ----

TEST(StickerWebDecisions, TheGroupCountLeavesOutEmptyGroupsAndCountsTheUngroupedOnce) {
  const struct {
    StickerSet state;
    int count;
  } cases[] = {
      {{}, 0},
      {{{}, {sticker("a")}}, 1},
      {{{group("1", {}), group("2", {})}, {}}, 0},
      {{{group("1", {"x"}), group("2", {})}, {sticker("a")}}, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(stickerGroupCount(shownStickers(c.state)), c.count);
}

TEST(StickerWebDecisions, AnEditKeepsTheIndexRefusesAFullGroupAndKeepsAGroupItLeaves) {
  const StickerSet set{{group("1", {"a", "b", "c", "d"}), group("2", {"x", "y"}), group("3", many("f", 50))},
                       {sticker("u")}};
  // From index 3 into a group of two: last there.
  UpdatedStickers moved = buildUpdatedStickerState(set, "d", "new", "2");
  ASSERT_EQ(moved.status, UpdateStickerStatus::ok);
  EXPECT_EQ(ids(moved.set->groups[1].stickers), (std::vector<std::string>{"x", "y", "d"}));
  EXPECT_EQ(moved.set->groups[1].stickers.back().name, "new");
  // Index 1 keeps index 1 in the ungrouped list.
  EXPECT_EQ(ids(buildUpdatedStickerState(set, "b", "b", "0").set->ungrouped), (std::vector<std::string>{"u", "b"}));
  EXPECT_EQ(buildUpdatedStickerState(set, "a", "a", "3").status, UpdateStickerStatus::targetGroupFull);
  // Out of a full group into the ungrouped list is never refused.
  EXPECT_EQ(buildUpdatedStickerState(set, "f0", "f0", "0").status, UpdateStickerStatus::ok);
  EXPECT_EQ(buildUpdatedStickerState(set, "zz", "zz", "0").status, UpdateStickerStatus::invalid);
  EXPECT_EQ(buildUpdatedStickerState(set, "a", "a", "404").status, UpdateStickerStatus::invalid);
  // A rename in place, and a group left empty stays in the document.
  const StickerSet one{{group("1", {"a"}), group("2", {"x"})}, {}};
  EXPECT_EQ(buildUpdatedStickerState(one, "a", "renamed", "1").set->groups[0].stickers[0].name, "renamed");
  const auto left = buildUpdatedStickerState(one, "a", "a", "2").set;
  ASSERT_EQ(left->groups.size(), 2u);
  EXPECT_TRUE(left->groups[0].stickers.empty());
}

TEST(StickerWebDecisions, AnUploadNamesAStoredGroupByIdAndANewOneByName) {
  const std::vector<models::CommunityStickerGroup> options{group("7", {"a"}), group("uuid-new", {})};
  const struct {
    std::string chosen;
    AddStickerGroupPayload payload;
  } cases[] = {
      {"0", {}},
      {"7", {"7", std::nullopt}},
      {"uuid-new", {std::nullopt, "guuid-new"}},
      {"gone", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(addStickerGroupPayload(c.chosen, options), c.payload) << c.chosen;
}

TEST(StickerWebDecisions, GroupNamesAndTheTenGroupLimit) {
  const auto& t = l10n::tr();
  const struct {
    QString name;
    int groups;
    QString refusal;
  } cases[] = {
      {"ab_1", 9, {}},
      {"__", 0, {}},
      {"", 0, t.swpEnterName()},
      {"a", 0, t.csmBadGroupName()},
      {"a b", 0, t.csmBadGroupName()},
      {QString::fromUtf8("é1"), 0, t.csmBadGroupName()},
      {"ab_1", 10, t.csmGroupsLimit()},
  };
  for (const auto& c : cases) EXPECT_EQ(stickerGroupNameRefusal(c.name, c.groups), c.refusal) << c.name.toStdString();
}

// The sort list: [0 g:0] [1 u] [2 g:1] [3 a] [4 b] [5 g:2] [6 g:3] [7 x]  (group 2 empty, group 3 holds x).
cs::SortItems sortFixture(int fullGroupSize = 1) {
  StickerSet set{{group("1", {"a", "b"}), group("2", {}), group("3", many("x", fullGroupSize))}, {sticker("u")}};
  return cs::sortItemsOf(set, "c", "Ungrouped Emojis");
}

std::vector<std::string> keys(const cs::SortItems& items) { return cs::sortKeysOf(items); }

TEST(StickerSortItems, DropsLandInTheGroupTheyShowAndAFullReceivingGroupRefuses) {
  const struct {
    int from, to;
    cs::SortMove result;
    std::vector<std::string> keys;
  } cases[] = {
      // To the very top: below the first header.
      {4, 0, cs::SortMove::moved, {"g:0", "s:b", "s:u", "g:1", "s:a", "g:2", "g:3", "s:x0"}},
      // Directly above another group's header: the top of that group.
      {1, 2, cs::SortMove::moved, {"g:0", "g:1", "s:u", "s:a", "s:b", "g:2", "g:3", "s:x0"}},
      // Between two headers: into the empty group.
      {3, 5, cs::SortMove::moved, {"g:0", "s:u", "g:1", "s:b", "g:2", "s:a", "g:3", "s:x0"}},
      // A header is not dragged; an index outside the list is ignored.
      {2, 4, cs::SortMove::ignored, {"g:0", "s:u", "g:1", "s:a", "s:b", "g:2", "g:3", "s:x0"}},
      {9, 1, cs::SortMove::ignored, {"g:0", "s:u", "g:1", "s:a", "s:b", "g:2", "g:3", "s:x0"}},
  };
  for (const auto& c : cases) {
    cs::SortItems items = sortFixture();
    EXPECT_EQ(cs::moveSortItem(items, c.from, c.to), c.result) << c.from << "->" << c.to;
    EXPECT_EQ(keys(items), c.keys) << c.from << "->" << c.to;
  }

  // Group 3 holds 50: a move into it is refused; within it, allowed.
  cs::SortItems full = sortFixture(50);
  const auto before = keys(full);
  EXPECT_EQ(cs::moveSortItem(full, 3, int(full.size()) - 1), cs::SortMove::groupFull);
  EXPECT_EQ(keys(full), before);
  EXPECT_EQ(cs::moveSortItem(full, 7, 9), cs::SortMove::moved);
  // A downward drop directly above the full group's header lands at the top of that group, so that group
  // decides, not the group above the header: [g:1 a b g:3 x0..] with a dropped before g:3 is refused.
  cs::SortItems below = cs::sortItemsOf(StickerSet{{group("1", {"a", "b"}), group("3", many("x", 50))}, {}}, "c", "U");
  EXPECT_EQ(cs::moveSortItem(below, 1, 2), cs::SortMove::groupFull);
}

TEST(StickerSortItems, TheStateDropsEmptiedGroupsAndMovingBackRestoresTheKeys) {
  cs::SortItems items = sortFixture();
  const auto initial = keys(items);
  ASSERT_EQ(cs::moveSortItem(items, 1, 2), cs::SortMove::moved);  // u to the top of group 1
  StickerSet state = cs::stateFromSortItems(items);
  EXPECT_TRUE(state.ungrouped.empty());
  ASSERT_EQ(state.groups.size(), 2u);  // the empty group 2 is left out
  EXPECT_EQ(ids(state.groups[0].stickers), (std::vector<std::string>{"u", "a", "b"}));
  // The ungrouped header stays, so u can go back to where it was.
  ASSERT_EQ(cs::moveSortItem(items, 2, 1), cs::SortMove::moved);
  EXPECT_EQ(keys(items), initial);
}

// ---- the page against the loopback service ----

class StickerWebModelTest : public bl::testing::CommunityStateTest {
 protected:
  void SetUp() override {
    CommunityStateTest::SetUp();
    db::Preloader::communities = {bl::testing::community("c", "42")};
    fake::installCommunityExtrasAnswers(fx.opsOf(fake::Host::main), fx.opsOf(fake::Host::openPlatform), fx.state);
    ASSERT_TRUE(storage.start());
    bl::testing::useFakeObjectStorage(storage.url());
    perm::croppingPorts() = {};
    perm::croppingPorts().pickImage = [this]() -> QCoro::Task<std::optional<perm::PickedFile>> {
      co_return perm::PickedFile{picked, QFileInfo(picked).fileName(), std::nullopt};
    };
    fx.state.tables["communityStickers"]["c"] = Json{{"groups", Json::array({
        Json{{"group_id", "0"}, {"stickers", Json::array({stickerJson("u1"), stickerJson("u2")})}},
        Json{{"group_id", "7"}, {"name", "misc"}, {"stickers", Json::array({stickerJson("m1")})}},
    })}};
    model.setCropOverride([]() -> QCoro::Task<std::optional<QByteArray>> { co_return QByteArray("JPEGBYTES"); });
    model.setCommunityId("c");
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.status() == "data"; }, 10000));
    fx.clearLog();
  }
  void TearDown() override {
    perm::croppingPorts() = {};
    bl::setObjectStorage(nullptr);
    bl::FileUploader::setCdnUrl({});
    CommunityStateTest::TearDown();
  }
  static Json stickerJson(const std::string& id) {
    return {{"sticker_id", id}, {"name", id}, {"image", "img/" + id}, {"user_id", "42"}, {"position", 0}};
  }
  std::vector<fake::Request> requests(const QString& method) {
    std::vector<fake::Request> out;
    const QString path = method == "POST" ? "/v2/communities/c/stickers" : "/v1/communities/c/stickers";
    for (const auto& l : fx.log())
      if (l.request.method == method && l.request.path == path) out.push_back(l.request);
    return out;
  }
  bool stored(const QByteArray& bytes) const {
    for (const auto& o : storage.objects())
      if (o.bytes == bytes) return true;
    return false;
  }
  QString file(const QString& name, qint64 size) {
    const QString path = folder.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
    return path;
  }
  bool submit(QVariantMap form) {
    QSignalSpy done(&model, &StickerManagementWebModel::stickerSubmitted);
    model.submitSticker(form, nullptr);
    EXPECT_TRUE(done.count() > 0 || done.wait(10000));
    return done.takeFirst().at(0).toBool();
  }

  fake::FakeStorage storage;
  StickerManagementWebModel model;
  QString picked;
};

TEST_F(StickerWebModelTest, AFileOfTwoMegabytesOpensTheDialogAndOneByteMoreIsRefused) {
  QSignalSpy opened(&model, &StickerManagementWebModel::filePicked);
  QSignalSpy warned(&model, &StickerManagementWebModel::warning);
  picked = file("exact.png", kMaxStickerFileBytes);
  model.pickFile();
  ASSERT_TRUE(opened.count() > 0 || opened.wait(5000));
  EXPECT_FALSE(opened.takeFirst().at(1).toBool());
  picked = file("larger.gif", kMaxStickerFileBytes + 1);
  model.pickFile();
  ASSERT_TRUE(warned.count() > 0 || warned.wait(5000));
  EXPECT_EQ(warned.takeFirst().at(0).toString(), l10n::tr().csmFileTooLarge());
  EXPECT_EQ(opened.count(), 0);
}

TEST_F(StickerWebModelTest, UploadsSendTheCropOrTheGifBytesAndNameTheirGroup) {
  // Ungrouped: neither a group id nor a name; a still image goes as the crop's bytes.
  ASSERT_TRUE(submit({{"name", " first "}, {"groupId", "0"}, {"filePath", file("p.png", 10)}}));
  auto posts = requests("POST");
  ASSERT_EQ(posts.size(), 1u);
  Json body = posts[0].json();
  EXPECT_EQ(body["name"], "first");
  EXPECT_TRUE(body.contains("position"));
  EXPECT_FALSE(body.contains("group_id"));
  EXPECT_FALSE(body.contains("group_name"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return model.status() == "data"; }, 10000));
  EXPECT_TRUE(stored(QByteArray("JPEGBYTES")));

  // Into a group made in the dialog: its name, no id; a GIF byte for byte.
  QSignalSpy made(&model, &StickerManagementWebModel::groupCreated);
  EXPECT_EQ(model.createGroup("party"), QString());
  ASSERT_TRUE(made.wait(5000));
  const QString newId = made.takeFirst().at(0).toString();
  const QString gif = file("moving.gif", 0);
  { QFile f(gif); f.open(QIODevice::WriteOnly); f.write("GIF89a-bytes"); }
  ASSERT_TRUE(submit({{"name", "gif"}, {"groupId", newId},
                      {"newGroups", QVariantList{QVariantMap{{"groupId", newId}, {"name", "party"}}}},
                      {"filePath", gif}}));
  body = requests("POST").back().json();
  EXPECT_EQ(body["group_name"], "party");
  EXPECT_FALSE(body.contains("group_id"));
  EXPECT_TRUE(stored(QByteArray("GIF89a-bytes")));

  // A stored group by its id.
  ASSERT_TRUE(QTest::qWaitFor([&] { return model.status() == "data"; }, 10000));
  ASSERT_TRUE(submit({{"name", "third"}, {"groupId", "7"}, {"filePath", file("q.png", 10)}}));
  EXPECT_EQ(requests("POST").back().json()["group_id"], 7);

  // An empty name sends nothing.
  EXPECT_FALSE(submit({{"name", "  "}, {"groupId", "0"}, {"filePath", file("r.png", 10)}}));
  EXPECT_EQ(requests("POST").size(), 3u);
}

TEST_F(StickerWebModelTest, DeletesSendTheWholeDocumentAndARefusalKeepsTheSticker) {
  model.deleteSticker("m1");
  EXPECT_TRUE(model.busy());
  // A second delete while the first runs is not taken: it could only resend the sticker just deleted.
  model.deleteSticker("u1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model.busy(); }, 10000));
  auto puts = requests("PUT");
  ASSERT_EQ(puts.size(), 1u);
  // The group lost its last sticker: it leaves the document.
  const Json sent = puts[0].json();
  ASSERT_EQ(sent["groups"].size(), 1u);
  EXPECT_EQ(sent["groups"][0]["stickers"].size(), 2u);
  EXPECT_TRUE(model.shown().groups.empty());

  model.deleteSticker("u1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model.busy(); }, 10000));
  ASSERT_EQ(model.shown().ungrouped.size(), 1u);
  EXPECT_EQ(model.shown().ungrouped[0].stickerId, "u2");

  fx.answer("CommunityApi.updateStickers", Answer::fail(1012, "no right"));
  model.deleteSticker("u2");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model.busy(); }, 10000));
  EXPECT_EQ(model.shown().ungrouped.size(), 1u);
  EXPECT_FALSE(toasts.empty());
}

TEST_F(StickerWebModelTest, SortingSendsTheNewOrderOnceAndAMoveIntoAFullGroupSendsNothing) {
  ASSERT_TRUE(model.beginStickerSort());
  // [g:0 u1 u2 g:7 m1]: m1 to the top of the ungrouped list.
  EXPECT_EQ(model.moveSortRow(4, 1), QString());
  EXPECT_TRUE(model.sortChanged());
  model.saveStickerSort();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model.busy(); }, 10000));
  ASSERT_EQ(requests("PUT").size(), 1u);
  EXPECT_EQ(ids(model.shown().ungrouped), (std::vector<std::string>{"m1", "u1", "u2"}));
  EXPECT_TRUE(model.shown().groups.empty());

  // An edit into a group of 50 is refused before anything is sent.
  Json fifty = Json::array();
  for (int i = 0; i < 50; ++i) fifty.push_back(stickerJson("f" + std::to_string(i)));
  fx.state.tables["communityStickers"]["c"]["groups"].push_back(
      Json{{"group_id", "8"}, {"name", "cats"}, {"stickers", fifty}});
  model.reload();
  ASSERT_TRUE(QTest::qWaitFor([&] { return model.status() == "data" && model.shown().groups.size() == 1; }, 10000));
  fx.clearLog();
  QSignalSpy warned(&model, &StickerManagementWebModel::warning);
  EXPECT_FALSE(submit({{"stickerId", "u1"}, {"name", "u1"}, {"groupId", "8"}}));
  EXPECT_EQ(warned.takeFirst().at(0).toString(), l10n::tr().csmGroupLimit());
  EXPECT_TRUE(requests("PUT").empty());
}

}  // namespace
}  // namespace korvella::webpc::settings
