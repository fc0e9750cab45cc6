// The community sticker management page for QML: the provider's set (view mode) or the page's edit copy
// (edit mode) as rows of fixed height, the selection, and the page's actions. Limits and group names are
// checked here; a refused action returns its message for the page's warning toast and changes nothing.
#pragma once

#include <optional>

#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/pages/community_sticker/sticker_edit.h"
#include "provider/src/provider.h"

namespace korvella::app::community_sticker {

// One row of the page's list: a group's title, a sticker, or the empty ungrouped section.
class StickerRows : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  enum Role { KindRole = Qt::UserRole + 1, StickerIdRole, NameRole, ImageRole, UserIdRole };
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  void show(const StickerSet& set);

 private:
  struct Row {
    QString kind, stickerId, name, image, userId;
  };
  std::vector<Row> rows_;
};

class StickerManagementModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
  Q_PROPERTY(bool editMode READ editMode NOTIFY changed FINAL)
  Q_PROPERTY(bool dirty READ dirty NOTIFY changed FINAL)
  Q_PROPERTY(bool hasContent READ hasContent NOTIFY changed FINAL)
  Q_PROPERTY(int groupCount READ groupCount NOTIFY changed FINAL)
  Q_PROPERTY(QStringList selection READ selection NOTIFY selectionChanged FINAL)
  Q_PROPERTY(bool selectionFull READ selectionFull NOTIFY selectionChanged FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
  Q_PROPERTY(QAbstractListModel* rows READ rows CONSTANT FINAL)

 public:
  explicit StickerManagementModel(QObject* parent = nullptr);
  ~StickerManagementModel() override { *alive_ = false; }

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  bool loaded() const { return loaded_.has_value(); }
  bool editMode() const { return edit_.has_value(); }
  bool dirty() const { return edit_ && loaded_ && *edit_ != *loaded_; }
  bool hasContent() const;
  // Named groups plus the ungrouped one.
  int groupCount() const { return int(current().groups.size()) + 1; }
  QStringList selection() const { return selection_; }
  bool selectionFull() const { return size_t(selection_.size()) >= kMaxSelection; }
  bool busy() const { return busy_; }
  QAbstractListModel* rows() { return &rows_; }

  Q_INVOKABLE void enterEditMode();
  Q_INVOKABLE void discardEdits();
  // Sends the edit copy; on success back to view mode. A refusal keeps the copy and the selection.
  Q_INVOKABLE void save();
  Q_INVOKABLE void setSelected(const QString& stickerId, bool selected);
  Q_INVOKABLE void rename(const QString& stickerId, const QString& name);
  Q_INVOKABLE void remove(const QString& stickerId);
  // {groupId, name, count} of the named groups, for the groups sheet.
  Q_INVOKABLE QVariantList groupChoices() const;
  // Empty on success, else the refusal's text.
  Q_INVOKABLE QString joinGroup(const QString& groupId);
  Q_INVOKABLE QString checkNewGroup() const;
  Q_INVOKABLE QString createGroup(const QString& name);
  // The group sort page's answer: the groups in the order of the ids.
  Q_INVOKABLE void sortGroups(const QStringList& ids);
  // Opens the group ("groups") or sticker ("stickers") sort page; its answer, when it gives one, becomes the copy.
  Q_INVOKABLE void openSort(const QString& kind);
  // Picks, checks and uploads one image; refusals arrive as `warning`.
  Q_INVOKABLE void pickAndUpload();
  // The router's current "communityId", for the page opened by its route.
  Q_INVOKABLE QString routeCommunityId() const;

  // Tests: the set as shown.
  const StickerSet& current() const;

 signals:
  void communityIdChanged();
  void changed();
  void selectionChanged();
  void busyChanged();
  void warning(const QString& text);
  void uploaded();

 private:
  void watch();
  void setEdit(std::optional<StickerSet> edit);
  void setSelection(QStringList ids);
  void setBusy(bool busy);
  void refresh();

  QString communityId_;
  std::optional<StickerSet> loaded_, edit_;
  QStringList selection_;
  bool busy_ = false;
  StickerRows rows_;
  provider::Subscription subscription_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::community_sticker
