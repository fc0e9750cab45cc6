// The signed-in user's saved stickers for QML: the cells of the grid (a sticker still uploading has a local
// image), the edit mode and the selection in choice order; every change goes through the list's notifier.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

#include "business_layer/src/providers/community/my_stickers.h"
#include "provider/src/provider.h"

namespace korvella::app::my_stickers {

inline constexpr int kMyStickerLimit = 200;

// Neither a web address nor an object key: the local file of an upload under way.
bool isUploadingSticker(const QString& image);

class MyStickersModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)
  Q_PROPERTY(bool editMode READ editMode WRITE setEditMode NOTIFY changed FINAL)
  Q_PROPERTY(QStringList selection READ selection NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)

 public:
  // Row 0 is the add tile; the stickers follow in list order.
  enum Role { StickerIdRole = Qt::UserRole + 1, ImageRole, UploadingRole, AddTileRole };
  explicit MyStickersModel(QObject* parent = nullptr);
  ~MyStickersModel() override { *alive_ = false; }

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(list_.size()) + 1; }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  bool loaded() const { return loaded_; }
  int count() const { return int(list_.size()); }
  bool editMode() const { return editMode_; }
  void setEditMode(bool on);
  QStringList selection() const { return selection_; }
  bool busy() const { return busy_; }

  Q_INVOKABLE void toggle(const QString& stickerId);
  Q_INVOKABLE void addSticker();
  Q_INVOKABLE void moveToTop();
  Q_INVOKABLE void removeSelected();

 signals:
  void changed();
  void succeeded(const QString& text);
  void failed(const QString& text);

 private:
  void show(const bl::MyStickerList& list);
  void setBusy(bool busy);
  QCoro::Task<> runOnSelection(bool toTop);

  bl::MyStickerList list_;
  bool loaded_ = false, editMode_ = false, busy_ = false;
  QStringList selection_;
  provider::Subscription subscription_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::my_stickers
