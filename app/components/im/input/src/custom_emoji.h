// The community's own emoji in the composer's emoji popover: one page per
// sticker group that holds any, in the library's order, then the stickers of
// no group.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "business_layer/src/providers/community/community_stickers.h"
#include "provider/src/provider.h"

namespace korvella::im {

struct CustomEmojiSection {
  QString title;           // the group's name; "" for the stickers of no group
  QStringList names;
  QStringList images;      // as stored: what a sticker message carries
  bool operator==(const CustomEmojiSection&) const = default;
};

// Groups without stickers and stickers without a picture are left out.
std::vector<CustomEmojiSection> customEmojiSections(const bl::CommunityStickersState& state);

class CustomEmojiModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged)
  // [{title, icon (address of its first picture), names, images, urls}]
  Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)

 public:
  explicit CustomEmojiModel(QObject* parent = nullptr) : QObject(parent) {}

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QVariantList sections() const;

 signals:
  void communityIdChanged();
  void sectionsChanged();

 private:
  void watch();
  void take(std::vector<CustomEmojiSection> sections);

  QString communityId_;
  std::vector<CustomEmojiSection> sections_;
  std::vector<provider::Subscription> subscriptions_;
};

}  // namespace korvella::im
