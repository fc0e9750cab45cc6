// The phone's two sort pages of the sticker edit copy: the stickers under their group headings, or the named
// groups. Each works on its own copy of the route's extra value and closes its route with the result only on
// "OK"; back with changes asks first (the page's `changed`).
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

#include "app/pages/community_sticker/sticker_edit.h"

namespace korvella::app::community_sticker {

class StickerSortPageModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  // "stickers" or "groups".
  Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changedChanged FINAL)
  Q_PROPERTY(bool changed READ changed NOTIFY changedChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY changedChanged FINAL)

 public:
  enum Role { KindRole = Qt::UserRole + 1, IdRole, NameRole, ImageRole };
  using QAbstractListModel::QAbstractListModel;

  QString kind() const { return kind_; }
  void setKind(const QString& kind);
  bool changed() const { return sortKeysOf(items_) != initial_; }
  int count() const { return int(items_.size()); }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Takes the copy from the route on top of the root router.
  Q_INVOKABLE void load();
  // Tests and the loader: the copy to work on.
  void start(const StickerSet& set, const std::string& communityId);
  // Empty, or the refusal's text.
  Q_INVOKABLE QString move(int from, int to);
  // Closes the route with the result.
  Q_INVOKABLE void save();

  StickerSet result() const;
  QStringList groupIds() const;

 signals:
  void changedChanged();

 private:
  void show(SortItems items);
  QString kind_ = QStringLiteral("stickers");
  SortItems items_;
  std::vector<std::string> initial_;
};

}  // namespace korvella::app::community_sticker
