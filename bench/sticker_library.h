// The sticker pages' benchmark set: 10 groups of 50 stickers whose 160-pixel pictures the loopback store serves,
// and the process's resident memory.
#pragma once

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <string>

#include "business_layer/src/providers/community/community_stickers.h"
#include "business_layer/src/storage/file_uploader.h"
#include "tools/fake_service/routes_storage.h"

namespace korvella::bench {

// Takes the second field of statm, the resident page count, at 4 KB a page: 2500 pages give 10000.
// An unopened file or one with fewer than two fields gives 0, which then means unknown.
inline long rssKb() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> parts = f.readAll().split(' ');
  return parts.size() > 1 ? parts[1].toLong() * 4 : 0;
}

struct StickerLibrary {
  fake::FakeStorage storage;
  bl::CommunityStickersState set;
  StickerLibrary() {
    if (!storage.start()) qFatal("no storage");
    // The base ends in the same bench/public/ that storage.put uses below, while a sticker's image
    // holds just the key after it; the two prefixes must stay equal.
    bl::FileUploader::setCdnUrl(storage.url().toString() + "/bench/public/");
    for (int g = 0; g < 10; ++g) {
      models::CommunityStickerGroup group;
      group.groupId = std::to_string(100 + g);
      group.name = "group_" + std::to_string(g);
      for (int i = 0; i < 50; ++i) {
        QImage image(160, 160, QImage::Format_RGB32);
        // Hue moves one degree per sticker and wraps: group 7, sticker 20 gets 370 % 360 = 10.
        image.fill(QColor::fromHsv((g * 50 + i) % 360, 160, 220));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const std::string key = "s/" + std::to_string(g) + "_" + std::to_string(i) + ".png";
        storage.put(QStringLiteral("bench/public/") + QString::fromStdString(key), png, "image/png");
        models::CommunitySticker s;
        // Ids run through all groups from 1 to 500, whereas names restart at sticker_0 in every
        // group.
        s.stickerId = std::to_string(g * 50 + i + 1);
        s.name = "sticker_" + std::to_string(i);
        s.image = key;
        group.stickers.push_back(std::move(s));
      }
      set.groups.push_back(std::move(group));
    }
  }
  static StickerLibrary& instance() {
    static StickerLibrary l;
    return l;
  }
};

}  // namespace korvella::bench
