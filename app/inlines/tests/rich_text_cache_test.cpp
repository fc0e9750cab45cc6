#include <gtest/gtest.h>

#include "app/inlines/rich_text_cache.h"

using korvella::inlines::RichTextCache;

TEST(RichTextCache, BuildsOncePerKeyAndDropsTheOldest) {
  RichTextCache cache(2);
  int builds = 0;
  auto build = [&] { return QString::number(++builds); };
  EXPECT_EQ(cache.get({1, "a", 0, 0}, build), "1");
  EXPECT_EQ(cache.get({1, "a", 0, 0}, build), "1");
  // A changed content or a newer version of the names is a new entry.
  EXPECT_EQ(cache.get({1, "b", 0, 0}, build), "2");
  EXPECT_EQ(cache.get({1, "a", 0, 0}, build), "1");  // now the most recent
  EXPECT_EQ(cache.get({1, "a", 1, 0}, build), "3");  // drops (1, "b")
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.get({1, "a", 0, 0}, build), "1");
  EXPECT_EQ(cache.get({1, "b", 0, 0}, build), "4");
}
