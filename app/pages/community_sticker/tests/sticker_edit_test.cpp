/*
 * Checks the sticker editing functions and the drag-and-drop sort model on small hand-built sets,
 * with no UI. The editing functions take a StickerSet and return a changed copy, so a test can go
 * on using its source set. The sort tests feed a set to the model with start, move rows by flat
 * index and read the set back with result. The one state shared with other tests is the file
 * service URL, which the image test sets and clears again.
 */
#include "app/pages/community_sticker/sticker_edit.h"
#include "app/pages/community_sticker/sticker_sort_model.h"

#include <gtest/gtest.h>

#include "business_layer/src/storage/file_uploader.h"

namespace korvella::app::community_sticker {
namespace {

// The id doubles as name and image, so a test needs one string per sticker and a rename shows as a
// name that differs from the id.
models::CommunitySticker sticker(const std::string& id) { return {.stickerId = id, .name = id, .image = id}; }

// Community id and position keep their defaults.
models::CommunityStickerGroup group(const std::string& id, std::vector<std::string> ids) {
  models::CommunityStickerGroup g;
  g.groupId = id;
  g.name = "g" + id;
  for (const auto& s : ids) g.stickers.push_back(sticker(s));
  return g;
}

// Reduces stickers to their ids in order, so one comparison checks both membership and sequence.
std::vector<std::string> ids(const std::vector<models::CommunitySticker>& list) {
  std::vector<std::string> out;
  for (const auto& s : list) out.push_back(s.stickerId);
  return out;
}

// many("f", 3) gives f0, f1, f2; used to fill groups up to and past their limit.
std::vector<std::string> many(const std::string& prefix, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

TEST(StickerEdit, GroupNamesFollowOneRule) {
  // One letter is too short and two pass. Space, exclamation mark and non-ASCII letters are
  // refused; "äb" is two characters once decoded, so it fails for its letter and not for its
  // length.
  const struct {
    const char* name;
    bool ok;
  } cases[] = {{"ab", true}, {"party_2", true}, {"a", false}, {"a b", false}, {"äb", false}, {"", false},
               {"ab!", false}};
  for (const auto& c : cases) EXPECT_EQ(bl::isValidStickerGroupName(QString::fromUtf8(c.name)), c.ok) << c.name;
}

TEST(StickerEdit, MovingIntoAGroupAppendsInChoiceOrderAndRespectsTheLimit) {
  StickerSet set;
  set.ungrouped = {sticker("a"), sticker("b"), sticker("c")};
  set.groups = {group("1", {"x"}), group("2", {"y"})};
  // Chosen c then a, and the last sticker of group 2: that group leaves the copy.
  const auto moved = moveToGroup(set, {"c", "a", "y", "gone"}, "1");
  // The id "gone" belongs to no sticker: it is skipped and does not fail the move.
  ASSERT_TRUE(moved);
  EXPECT_EQ(ids(moved->ungrouped), (std::vector<std::string>{"b"}));
  ASSERT_EQ(moved->groups.size(), 1u);
  EXPECT_EQ(ids(moved->groups[0].stickers), (std::vector<std::string>{"x", "c", "a", "y"}));

  StickerSet full;
  full.ungrouped = {sticker("u0"), sticker("u1"), sticker("u2"), sticker("u3"), sticker("u4")};
  // Group 2 starts at 45, so the same five newcomers bring it to exactly 50, which is still
  // accepted.
  full.groups = {group("1", many("f", 48)), group("2", many("h", 45))};
  EXPECT_FALSE(moveToGroup(full, many("u", 5), "1"));  // 53 would be too many
  const auto into45 = moveToGroup(full, many("u", 5), "2");
  ASSERT_TRUE(into45);
  EXPECT_EQ(into45->groups[1].stickers.size(), 50u);
  // Within a full group nothing is added: allowed.
  EXPECT_TRUE(moveToGroup(into45.value(), {"u0"}, "2"));
}

TEST(StickerEdit, ANewGroupTakesTheChosenStickersAndEmptiedGroupsLeave) {
  StickerSet set;
  set.ungrouped = {sticker("a"), sticker("b")};
  set.groups = {group("1", {"x"})};
  const StickerSet next = createGroup(set, "c9", "party", {"x", "b"}, "local-id");
  EXPECT_EQ(ids(next.ungrouped), (std::vector<std::string>{"a"}));
  ASSERT_EQ(next.groups.size(), 1u);  // group 1 lost its only sticker
  EXPECT_EQ(next.groups[0].name, "party");
  EXPECT_EQ(next.groups[0].communityId, "c9");
  EXPECT_EQ(next.groups[0].position, 1);
  EXPECT_EQ(ids(next.groups[0].stickers), (std::vector<std::string>{"b", "x"}));  // ungrouped first

  // Nine groups leave no room for another; with eight, one more may be created.
  StickerSet nine;
  for (int i = 0; i < 9; ++i) nine.groups.push_back(group(std::to_string(i), {"s" + std::to_string(i)}));
  EXPECT_FALSE(canCreateGroup(nine));
  nine.groups.pop_back();
  EXPECT_TRUE(canCreateGroup(nine));
}

TEST(StickerEdit, DeleteRenameAndGroupOrder) {
  StickerSet set;
  set.ungrouped = {sticker("a")};
  set.groups = {group("1", {"x"}), group("2", {"y", "z"})};
  // x is the only sticker of group 1, so deleting it takes the group along, as moving it out
  // would.
  const StickerSet deleted = deleteSticker(set, "x");
  ASSERT_EQ(deleted.groups.size(), 1u);
  EXPECT_EQ(deleted.groups[0].groupId, "2");

  // An empty name is ignored and the returned set equals the source.
  EXPECT_EQ(renameSticker(set, "y", ""), set);
  EXPECT_EQ(renameSticker(set, "y", "new").groups[1].stickers[0].name, "new");

  // The id "unknown" matches no group and adds nothing; stickers outside groups are not touched by
  // the sort.
  const StickerSet sorted = reorderGroups(set, {"2", "1", "unknown"});
  ASSERT_EQ(sorted.groups.size(), 2u);
  EXPECT_EQ(sorted.groups[0].groupId, "2");
  EXPECT_EQ(ids(sorted.ungrouped), ids(set.ungrouped));
}

TEST(StickerEdit, ImagesLoadOnlyFromTheFileService) {
  // The URL is static and outlives the test, so it is cleared at the end to keep later tests
  // independent of it.
  bl::FileUploader::setCdnUrl(QStringLiteral("https://files.example.org/"));
  // A bare key is joined to the service URL. A full URL passes when scheme, host and port match
  // and it carries no user part; a refused one becomes an empty string.
  const struct {
    const char* image;
    const char* url;
  } cases[] = {
      {"attachments/a.png", "https://files.example.org/attachments/a.png"},
      {"https://files.example.org/k.png", "https://files.example.org/k.png"},
      {"http://files.example.org/k.png", ""},
      {"https://elsewhere.example.org/k.png", ""},
      {"https://files.example.org:8443/k.png", ""},
      {"https://user@files.example.org/k.png", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(stickerImageUrl(QString::fromUtf8(c.image)), QString::fromUtf8(c.url)) << c.image;
  bl::FileUploader::setCdnUrl(QStringLiteral("http://127.0.0.1:4000/"));
  // With a loopback service another port on the same loopback address is accepted, while a host
  // name that merely begins like a loopback address is not.
  EXPECT_EQ(stickerImageUrl(QStringLiteral("attachments/a.png")), QStringLiteral("http://127.0.0.1:4000/attachments/a.png"));
  EXPECT_EQ(stickerImageUrl(QStringLiteral("http://127.0.0.1:4001/a.png")), QStringLiteral("http://127.0.0.1:4001/a.png"));
  EXPECT_EQ(stickerImageUrl(QStringLiteral("https://127.0.0.2.example.org/a.png")), QString());
  bl::FileUploader::setCdnUrl({});
}

}  // namespace
}  // namespace korvella::app::community_sticker

namespace korvella::app::community_sticker {
namespace {

// from and to are row numbers in the flat list, headers counted, and full is the size of group 2.
// For {2, 5, 3}, taking a out leaves g:2 at row 3 and x0 at row 4, so a lands at row 5, inside
// group 2.
TEST(StickerSortPage, AStickerGoesWhereItIsDroppedAndAFullGroupRefusesNewcomers) {
  const struct {
    int from, to, full;
    bool refused;
    std::vector<std::string> ungrouped, one;
  } cases[] = {
      // [0 g:0] [1 g:1] [2 a] [3 b] [4 g:2] [5 x0..]: the ungrouped header leads even without stickers.
      // At the very top: first among the ungrouped, under their header.
      {3, 0, 1, false, {"b"}, {"a"}},
      // Moving up onto a header: the end of the group above it.
      {3, 1, 1, false, {"b"}, {"a"}},
      // Down below a header: that group; a full group refuses it, from any group.
      {2, 5, 50, true, {}, {"a", "b"}},
      {2, 5, 3, false, {}, {"b"}},
  };
  for (const auto& c : cases) {
    StickerSortPageModel page;
    // The first list holds the groups and the second the ungrouped stickers, which start empty
    // here.
    page.start(StickerSet{{group("1", {"a", "b"}), group("2", many("x", c.full))}, {}}, "c");
    // move returns a message when it refuses and an empty string when it accepts. After a refusal
    // the expected lists are those from the start.
    EXPECT_EQ(!page.move(c.from, c.to).isEmpty(), c.refused) << c.from << "->" << c.to;
    const StickerSet out = page.result();
    EXPECT_EQ(ids(out.ungrouped), c.ungrouped) << c.from << "->" << c.to;
    EXPECT_EQ(ids(out.groups[0].stickers), c.one) << c.from << "->" << c.to;
  }
  // Within a full group: allowed.
  StickerSortPageModel full;
  // The rows are g:0, g:2, x0 and so on, so 2 to 6 moves x0 within its own group and the count
  // stays at 50.
  full.start(StickerSet{{group("2", many("x", 50))}, {}}, "c");
  EXPECT_TRUE(full.move(2, 6).isEmpty());
  EXPECT_TRUE(full.changed());
}

TEST(StickerSortPage, AnEmptiedGroupLeavesTheResultAndMovingBackIsNoChange) {
  StickerSortPageModel page;
  page.start(StickerSet{{group("1", {"a"}), group("2", {"x"})}, {sticker("u")}}, "c");
  // [g:0 u g:1 a g:2 x]: a up among the ungrouped, then back.
  ASSERT_TRUE(page.move(3, 2).isEmpty());
  EXPECT_TRUE(page.changed());
  StickerSet out = page.result();
  EXPECT_EQ(ids(out.ungrouped), (std::vector<std::string>{"u", "a"}));
  ASSERT_EQ(out.groups.size(), 1u);
  EXPECT_EQ(out.groups[0].groupId, "2");
  // Group 1 is missing from the result, yet its header still stands in the rows: [g:0 u a g:1 g:2
  // x]. Moving row 2 to 3 puts a back below it, and the model again matches its start.
  ASSERT_TRUE(page.move(2, 3).isEmpty());
  EXPECT_FALSE(page.changed());

  StickerSortPageModel groups;
  // The kind is set before start. In this mode the rows are the groups themselves, so the indices
  // count groups and no headers.
  groups.setKind("groups");
  groups.start(StickerSet{{group("1", {"a"}), group("2", {"x"}), group("3", {"y"})}, {}}, "c");
  groups.move(0, 1);
  EXPECT_EQ(groups.groupIds(), (QStringList{"2", "1", "3"}));
  groups.move(1, 0);
  EXPECT_FALSE(groups.changed());
}

}  // namespace
}  // namespace korvella::app::community_sticker
