// The stores' id map: a copy shares its parts with the original, so a change on either side must never show
// on the other; look-ups, order and growth must hold through puts and erases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business_layer/src/providers/community/id_map.h"

namespace korvella::bl {
namespace {

using Map = IdMap<int>;

std::vector<std::pair<std::string, int>> entriesOf(const Map& m) { return {m.begin(), m.end()}; }

Map numbered(int n) {
  Map m;
  m.reserve(n);
  for (int i = 0; i < n; ++i) m.put("id" + std::to_string(i), i);
  return m;
}

TEST(IdMap, AChangeOnEitherSideOfACopyNeverShowsOnTheOther) {
  struct Row {
    const char* what;
    void (*change)(Map&);
  };
  const Row rows[] = {
      {"replace", [](Map& m) { m.put("id3", -3); }},
      {"insert", [](Map& m) { m.put("new", 99); }},
      {"insert past the index's growth", [](Map& m) {
         for (int i = 0; i < 100; ++i) m.put("more" + std::to_string(i), i);
       }},
      {"erase", [](Map& m) { m.erase("id3"); }},
      {"clear", [](Map& m) { m.clear(); }},
  };
  for (const Row& row : rows) {
    for (const bool changeTheCopy : {true, false}) {
      Map original = numbered(15);  // entries exactly full, index with room: a stale slot reads past them
      const auto before = entriesOf(original);
      Map copy = original;
      Map& changed = changeTheCopy ? copy : original;
      const Map& kept = changeTheCopy ? original : copy;
      row.change(changed);
      EXPECT_EQ(entriesOf(kept), before) << row.what;
      for (int i = 0; i < 15; ++i) {
        const int* value = kept.find("id" + std::to_string(i));
        ASSERT_TRUE(value && *value == i) << row.what;
      }
      for (const auto& [id, value] : changed) {
        if (id.rfind("id", 0) == 0) continue;
        ASSERT_FALSE(kept.contains(id)) << row.what << " " << id;
      }
      EXPECT_FALSE(kept == changed) << row.what;
    }
  }
}

TEST(IdMap, LookUpsAndOrderHoldThroughPutsAndErases) {
  Map m = numbered(1000);
  for (int i = 0; i < 1000; i += 3) ASSERT_TRUE(m.erase("id" + std::to_string(i)));
  EXPECT_FALSE(m.erase("id0"));
  m.put("id500", -500);  // replaced in place
  m.put("id0", 7);       // back, at the end
  std::vector<std::pair<std::string, int>> expected;
  for (int i = 0; i < 1000; ++i)
    if (i % 3) expected.emplace_back("id" + std::to_string(i), i == 500 ? -500 : i);
  expected.emplace_back("id0", 7);
  EXPECT_EQ(entriesOf(m), expected);
  for (const auto& [id, value] : expected) ASSERT_TRUE(m.find(id) && *m.find(id) == value) << id;
  EXPECT_EQ(m.find("id3"), nullptr);
  EXPECT_FALSE(m.contains("id999"));
  EXPECT_EQ(m.size(), expected.size());

  Map moved = std::move(m);
  EXPECT_EQ(moved.size(), expected.size());
  m.put("again", 1);  // a moved-from map is an empty one
  EXPECT_EQ(entriesOf(m), (std::vector<std::pair<std::string, int>>{{"again", 1}}));
}

}  // namespace
}  // namespace korvella::bl
