/*
 * Checks byte-count formatting, MIME type lookup and access to picked files. Lookup is driven by a
 * table of path, optional header bytes and expected type, which shows when content outranks the
 * name. The picked-file test covers one file on disk and one held in memory, awaiting each
 * asynchronous call.
 */
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "business_layer/src/utils/file_type_utils.h"
#include "tools/testing/await.h"

namespace korvella::bl {
namespace {

using korvella::testing::await;

TEST(FileSizeUtilsTest, FormatBytesTable) {
  // Units step by 1024 with at most one decimal and no trailing ".0": 10547 / 1024 is about
  // 10.2999, shown as 10.3 KB. 1024 * 1000 is still below 1 MB, so it reads 1000 KB. GB is the
  // largest unit, so 5 * 2^40 bytes reads 5120 GB.
  const std::vector<std::pair<int64_t, const char*>> cases{
      {0, "0 B"},        {1023, "1023 B"},         {1024, "1 KB"},         {1536, "1.5 KB"},    {10547, "10.3 KB"},
      {1048576, "1 MB"}, {1024 * 1000, "1000 KB"}, {5LL << 40, "5120 GB"}, {3LL << 30, "3 GB"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(FileSizeUtils::formatBytes(n), text) << n;
}

TEST(MimeTypeUtilsTest, OurRowsComeFirstThenTheStandardTables) {
  // The length is passed explicitly because the leading zero bytes would otherwise end the string.
  // The literal is split after \x14 because the f that follows is a hex digit and would be
  // absorbed into the escape.
  const QByteArray quicktime = QByteArray(
                                   "\0\0\0\x14"
                                   "ftypqt  ",
                                   12) +
                               QByteArray(8, '\0');
  const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  struct Case {
    QString path;
    std::optional<QByteArray> header;
    std::optional<QString> type;
  };
  const std::vector<Case> cases{
      {"photo.dib", std::nullopt, "image/bmp"},
      {"notes.txt", quicktime, "video/quicktime"},  // the header wins over the name
      {"x.bin", QByteArray("BMxxxx"), "image/bmp"},
      {"picture", png, "image/png"},
      {"clip.mp4", std::nullopt, "video/mp4"},
      {"plain text here", QByteArray("hello there"), std::nullopt},  // a text guess is no match
      {"noext", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(MimeTypeUtils::lookup(c.path, c.header), c.type) << c.path.toStdString();

  // SVG does not count as an image here, although its type starts with "image/".
  EXPECT_FALSE(MimeTypeUtils::isImage("image/svg+xml"));
  EXPECT_TRUE(MimeTypeUtils::isImage("image/png"));
  EXPECT_TRUE(MimeTypeUtils::isMedia("video/mp4"));
  EXPECT_FALSE(MimeTypeUtils::isMedia("audio/mpeg"));
  EXPECT_EQ(MimeTypeUtils::extensionFromMimeType(QString("image/png")), "png");
  EXPECT_EQ(MimeTypeUtils::extensionFromMimeType(std::nullopt), std::nullopt);
}

TEST(PickedFileTest, HeaderBytesAndExistence) {
  QTemporaryDir dir;
  const QString path = dir.filePath("ten.bin");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("0123456789");
  // Closing flushes the buffered bytes, so the read below finds all ten.
  f.close();
  EXPECT_EQ(await(xfile::readHeaderBytes({path})).size(), 10);
  EXPECT_TRUE(await(localXFileExists({path})));
  EXPECT_FALSE(await(localXFileExists({dir.filePath("gone")})));

  // With no path, the content comes from the 2000 bytes in memory. The header read is capped at
  // 512, and such a file does not count as existing locally.
  PickedFile memory{{}, std::nullopt, QByteArray(2000, 'a')};
  EXPECT_EQ(await(xfile::readHeaderBytes(memory)).size(), 512);
  EXPECT_FALSE(await(localXFileExists(memory)));

  // The declared type wins: the file holds plain digits and is named .bin, yet the answer is
  // image/gif.
  PickedFile typed{path, QString("image/gif"), std::nullopt};
  EXPECT_EQ(await(MimeTypeUtils::lookupFromFile(typed)), QString("image/gif"));
}

}  // namespace
}  // namespace korvella::bl
