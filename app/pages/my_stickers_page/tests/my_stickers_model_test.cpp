/*
 * Checks the image test and the selection rules of the stickers model without setting up a
 * provider container, so no saved list is involved.
 */
#include "app/pages/my_stickers_page/my_stickers_model.h"

#include <gtest/gtest.h>

namespace korvella::app::my_stickers {
namespace {

// A bare relative path counts as local just like an absolute one, while a plain http address does
// not.
TEST(MyStickersModel, OnlyLocalFilesCountAsUploading) {
  const struct {
    const char* image;
    bool uploading;
  } cases[] = {{"/tmp/crop-1.png", true},
               {"attachments/a.png", false},
               {"https://files.example.org/a.png", false},
               {"http://127.0.0.1:4000/a.png", false},
               {"images/icons/a.png", true}};
  for (const auto& c : cases) EXPECT_EQ(isUploadingSticker(QString::fromUtf8(c.image)), c.uploading) << c.image;
}

TEST(MyStickersModel, TheSelectionKeepsChoiceOrderAndLeavesWithEditMode) {
  MyStickersModel model;
  model.toggle("a");
  EXPECT_TRUE(model.selection().isEmpty());  // view mode: a tap does nothing
  model.setEditMode(true);
  // Builds b, c, a; tapping c again then leaves b, a.
  for (const char* id : {"b", "c", "a"}) model.toggle(QString::fromLatin1(id));
  model.toggle("c");  // the third becomes the second
  EXPECT_EQ(model.selection(), (QStringList{"b", "a"}));
  model.setEditMode(false);
  EXPECT_TRUE(model.selection().isEmpty());
}

}  // namespace
}  // namespace korvella::app::my_stickers
