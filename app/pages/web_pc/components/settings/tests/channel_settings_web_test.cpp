// The decisions of the desktop channel pages: who counts as seeing a private channel, what the picker sends,
// which rows the list editor paints and which drops it takes.
#include <gtest/gtest.h>

#include "channel_access_web.h"
#include "channel_list_editor.h"

namespace korvella::webpc::settings {
namespace {

using models::ChannelType;
// Two separate bits, so a role can hold either one without the other.
constexpr uint64_t kView = 1024, kAdmin = 8;

// Builds an overwrite from the parts the access rules look at; the two ids are fixed because no
// test here reads them.
models::ChannelOverwrite ow(uint64_t allow, uint64_t deny, bool isUser = false) {
  return models::ChannelOverwrite{allow, deny, isUser, "x", "ch"};
}

TEST(ChannelAccess, CurrentStateOfRolesAndMembers) {
  models::RoleStruct plain, viewer, admin;
  viewer.permissions = kView;
  admin.permissions = kAdmin;
  // The neutral overwrite exists but neither allows nor denies viewing, which is a different case
  // from having no overwrite.
  const auto allowed = ow(kView, 0), denied = ow(0, kView), neutral = ow(0, 0), member = ow(kView, 0, true);
  struct Case {
    // Holds a reference and a pointer to the locals above, so those must outlive the table.
    const char* what;
    const models::RoleStruct& role;
    const models::ChannelOverwrite* o;
    bool expected;
  };
  // An administrator passes without an overwrite, while a role that merely has the view bit does
  // not. With a neutral overwrite the role's own bit decides, and a denial beats that bit. An
  // overwrite marked as a member's does not count for a role, even when it allows viewing.
  const std::vector<Case> cases = {
      {"administrator without an overwrite", admin, nullptr, true},
      {"no overwrite", viewer, nullptr, false},
      {"allowed", plain, &allowed, true},
      {"neutral, the role itself views", viewer, &neutral, true},
      {"neutral, the role itself does not", plain, &neutral, false},
      {"denied although the role views", viewer, &denied, false},
      {"a member's overwrite under a role's id", plain, &member, false},
  };
  for (const auto& k : cases) EXPECT_EQ(roleHasAccess(k.role, k.o), k.expected) << k.what;

  // A true first argument is enough without an overwrite. Otherwise only a member's own overwrite
  // that allows viewing counts.
  EXPECT_TRUE(memberHasAccess(true, nullptr));
  EXPECT_TRUE(memberHasAccess(false, &member));
  EXPECT_FALSE(memberHasAccess(false, &allowed));  // a role's overwrite
  const auto memberDenied = ow(0, kView, true);
  EXPECT_FALSE(memberHasAccess(false, &memberDenied));
}

TEST(ChannelAccess, GrantingAndWithdrawingTouchOnlyTheViewBit) {
  // Allow goes from 4 to 1028 and deny from 1026 to 2: the view bit moves across and the others
  // stay.
  const auto granted = withViewWanted(ow(4, kView | 2), true);
  EXPECT_EQ(granted.allow, kView | 4);
  EXPECT_EQ(granted.deny, 2u);
  // Withdrawing clears the view bit from allow but does not set it in deny, which stays 2. The
  // member flag must survive as well.
  const auto withdrawn = withViewWanted(ow(kView | 4, 2, true), false);
  EXPECT_EQ(withdrawn.allow, 4u);
  EXPECT_EQ(withdrawn.deny, 2u);
  EXPECT_TRUE(withdrawn.isUser);
}

TEST(ChannelAccess, PendingKeepsFirstChangeOrderAndDropsWhatIsBackToCurrent) {
  PendingAccess p;
  // The first and last targets share an id and differ only in the flag, so a key made of the id
  // alone would merge them.
  const AccessTarget a{"a", true}, b{"b", false}, sameIdRole{"a", false};
  // The arguments after the target are the current state and the wanted one.
  p.toggle(a, false, true);
  p.toggle(b, true, false);
  p.toggle(sameIdRole, false, true);
  ASSERT_EQ(p.items().size(), 3u);
  // Wanted equals current again, so the entry goes rather than staying as a change that does
  // nothing. The other two keep their order.
  p.toggle(a, false, false);  // unchecked again
  ASSERT_EQ(p.items().size(), 2u);
  EXPECT_EQ(p.items()[0].first, b);
  EXPECT_EQ(p.items()[1].first, sameIdRole);
  EXPECT_FALSE(p.wanted(a).has_value());
  // Removes the oldest entry, b, and leaves the later one with its wanted value.
  p.dropFirst(1);
  ASSERT_EQ(p.items().size(), 1u);
  EXPECT_EQ(p.wanted(sameIdRole), true);
}

TEST(ChannelAccess, ARemovedSelectionFallsBackToEveryone) {
  // The selection is kept while its id is still in the list; otherwise the second argument takes
  // over.
  EXPECT_EQ(keptSelection("r1", "c", {"c", "r1"}), "r1");
  EXPECT_EQ(keptSelection("r1", "c", {"c", "u1"}), "c");
}

// A parent of "0" puts the channel outside any category.
models::ChannelPtr ch(const char* id, ChannelType type, const char* parent = "0") {
  auto c = std::make_shared<models::ChannelStruct>();
  c->channelId = id;
  c->type = type;
  c->parentId = parent;
  return c;
}

TEST(ChannelListEditor, RowsCarryTheirDropTargets) {
  const std::vector<models::ChannelPtr> list = {ch("t1", ChannelType::text), ch("k1", ChannelType::category),
                                                ch("t2", ChannelType::text, "k1"), ch("v1", ChannelType::voice, "k1"),
                                                ch("k2", ChannelType::category)};
  // Five channels give nine rows: one end gap for the channels outside categories, one for each of
  // the two categories, and one for the whole list.
  const auto rows = editorRows(list);
  using K = EditorRow::Kind;
  struct Want {
    K kind;
    const char* id;
    const char* parent;
    const char* block;
    bool inBlock;
    bool flag;  // divider of a channel, emptiness of a group's end gap
  };
  // A category row is its own parent and block, so a channel dropped on it goes inside. The first
  // channel under k1 has the divider, while t1 outside has none. For k2 the flag on the end gap is
  // true because the category is empty. The last gap counts as in a block but names none.
  const std::vector<Want> want = {
      {K::channel, "t1", "0", "", false, false},       {K::channelEnd, "", "0", "", false, false},
      {K::category, "k1", "k1", "k1", true, false},    {K::channel, "t2", "k1", "k1", true, true},
      {K::channel, "v1", "k1", "k1", true, false},     {K::channelEnd, "", "k1", "k1", true, false},
      {K::category, "k2", "k2", "k2", true, false},    {K::channelEnd, "", "k2", "k2", true, true},
      {K::categoryEnd, "", "0", "", true, false},
  };
  // Must stop the test on a mismatch, because the loop indexes both lists by one counter.
  ASSERT_EQ(rows.size(), want.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].kind, want[i].kind);
    // Gap rows have no channel and are compared as an empty id.
    EXPECT_EQ(rows[i].channel ? rows[i].channel->channelId : "", want[i].id);
    EXPECT_EQ(rows[i].parentId, want[i].parent);
    EXPECT_EQ(rows[i].block, want[i].block);
    EXPECT_EQ(rows[i].inBlock, want[i].inBlock);
    EXPECT_EQ(rows[i].divider, want[i].flag);
  }
}

// A category over any row of a block shows its line on the block's head; outside the blocks there is none.
TEST(ChannelListEditor, ACategoryDropLineStandsAtTheTopOfTheBlock) {
  // The same list as in the row test, so the row numbers below match that table.
  const std::vector<models::ChannelPtr> list = {ch("t1", ChannelType::text), ch("k1", ChannelType::category),
                                                ch("t2", ChannelType::text, "k1"), ch("v1", ChannelType::voice, "k1"),
                                                ch("k2", ChannelType::category)};
  const auto rows = editorRows(list);
  // t1, its end gap, k1, t2, v1, k1's end gap, k2, k2's end gap, the list's end gap.
  const std::vector<int> want = {-1, -1, 2, 2, 2, 2, 6, 6, 8};
  ASSERT_EQ(rows.size(), want.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(categoryLineRow(rows, int(i)), want[i]) << i;
  // Indexes just outside either end give no line instead of reading past the rows.
  EXPECT_EQ(categoryLineRow(rows, -1), -1);
  EXPECT_EQ(categoryLineRow(rows, int(rows.size())), -1);
}

TEST(ChannelListEditor, ChannelDropsFollowThePositionGroups) {
  // A link shares the position group of text channels, while voice channels form their own.
  const auto text = ch("t", ChannelType::text), other = ch("o", ChannelType::link), voice = ch("v", ChannelType::voice),
             voice2 = ch("w", ChannelType::voice), cat = ch("k", ChannelType::category);
  struct Case {
    const char* what;
    models::ChannelPtr dragged, before;
    bool accepted;
    std::optional<std::string> insertBefore;
  };
  // The rule is not symmetric: text over a voice row is taken and goes to the end of its kind, but
  // voice over a text row is refused. A null row stands for an end gap, and an accepted drop
  // without an id to insert before means the end.
  const std::vector<Case> cases = {
      {"text before text-like", text, other, true, "o"},
      {"text over a voice row: the end of its own kind", text, voice, true, std::nullopt},
      {"text onto its own place", text, text, false, std::nullopt},
      {"voice before voice", voice, voice2, true, "w"},
      {"voice among text", voice, text, false, std::nullopt},
      {"voice on an end gap", voice, nullptr, true, std::nullopt},
      {"a category is no channel", cat, nullptr, false, std::nullopt},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(acceptsChannelDrop(*k.dragged, k.before.get()), k.accepted);
    // The target id is checked only for accepted drops, so the empty value in the refused cases is
    // just a filler.
    if (k.accepted) EXPECT_EQ(dropBeforeId(*k.dragged, k.before.get()), k.insertBefore);
  }
}

TEST(ChannelListEditor, EqualPositionsOrderByNumericId) {
  // Compared as text, "10" and "11" would come before "9"; the numeric order puts 9 first.
  std::vector<models::ChannelPtr> list = {ch("10", ChannelType::text), ch("9", ChannelType::text),
                                          ch("11", ChannelType::text)};
  orderByChannelId(list);
  EXPECT_EQ(list[0]->channelId, "9");
  EXPECT_EQ(list[1]->channelId, "10");
  EXPECT_EQ(list[2]->channelId, "11");
}

}  // namespace
}  // namespace korvella::webpc::settings
