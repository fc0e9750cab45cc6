// The desktop settings page of a community's stickers and its dialogs: the page's view of the sticker state,
// the upload and edit dialog's decisions, both sorting dialogs' working copies and the group creation check.
// One save runs at a time, and each document is built from the state as it is when it is sent.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app/pages/community_sticker/sticker_edit.h"
#include "app/utils/permissions/cropper/desktop_image_crop_state.h"
#include "provider/src/provider.h"


namespace korvella::webpc::settings {

using StickerSet = app::community_sticker::StickerSet;

inline constexpr qint64 kMaxStickerFileBytes = 2 * 1024 * 1024;

// What the page shows of the state: only the groups that hold a sticker.
StickerSet shownStickers(const StickerSet& state);
// Shown groups plus one for the ungrouped stickers when there are any.
int stickerGroupCount(const StickerSet& shown);

enum class UpdateStickerStatus { ok, targetGroupFull, invalid };
struct UpdatedStickers {
  std::optional<StickerSet> set;
  UpdateStickerStatus status = UpdateStickerStatus::invalid;
};
// The set with one sticker renamed and perhaps moved: it keeps its index in the new list (or goes last); a
// group it leaves stays, a group of 50 refuses it; the ungrouped list has no limit here.
UpdatedStickers buildUpdatedStickerState(const StickerSet& set, const std::string& stickerId, const std::string& name,
                                         const std::string& targetGroupId);
// The id of the group holding the sticker, "0" for none.
std::string stickerGroupIdOf(const StickerSet& set, const std::string& stickerId);

// What an upload names of its group: a stored group by its id, a group made in the dialog by its name.
struct AddStickerGroupPayload {
  std::optional<std::string> groupId, groupName;
  bool operator==(const AddStickerGroupPayload&) const = default;
};
AddStickerGroupPayload addStickerGroupPayload(const std::string& chosen,
                                              const std::vector<models::CommunityStickerGroup>& options);

// Empty when a group of that (trimmed) name may be created with `groupCount` groups, else the refusal.
QString stickerGroupNameRefusal(const QString& trimmed, int groupCount);

// The rows of the page or of the sorting dialog: headings and stickers of fixed height.
class StickerWebRows : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS
 public:
  enum Role { KindRole = Qt::UserRole + 1, IdRole, NameRole, ImageRole, UserIdRole, CountRole, FirstRole };
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  // The page: headings with "<n>/50" for named groups.
  void showPage(const StickerSet& shown);
  void showSortItems(const app::community_sticker::SortItems& items);

 private:
  struct Row {
    QString kind, id, name, image, userId, count;
  };
  void reset(std::vector<Row> rows);
  std::vector<Row> rows_;
};

class StickerManagementWebModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  // "loading", "error" or "data".
  Q_PROPERTY(QString status READ status NOTIFY changed FINAL)
  Q_PROPERTY(bool canManage READ canManage NOTIFY changed FINAL)
  Q_PROPERTY(int groupCount READ groupCount NOTIFY changed FINAL)
  Q_PROPERTY(bool hasStickers READ hasStickers NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
  Q_PROPERTY(QAbstractListModel* rows READ rows CONSTANT FINAL)
  Q_PROPERTY(QAbstractListModel* sortRows READ sortRows CONSTANT FINAL)
  Q_PROPERTY(bool sortChanged READ sortChanged NOTIFY sortChangedChanged FINAL)
  Q_PROPERTY(QVariantList groupOrder READ groupOrder NOTIFY groupOrderChanged FINAL)
  Q_PROPERTY(bool groupOrderChangedFlag READ groupOrderChangedFlag NOTIFY groupOrderChanged FINAL)

 public:
  explicit StickerManagementWebModel(QObject* parent = nullptr);
  ~StickerManagementWebModel() override { *alive_ = false; }

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString status() const { return status_; }
  bool canManage() const { return canManage_; }
  int groupCount() const { return stickerGroupCount(shown_); }
  bool hasStickers() const { return hasStickers_; }
  bool busy() const { return busy_; }
  QAbstractListModel* rows() { return &rows_; }
  QAbstractListModel* sortRows() { return &sortRows_; }
  bool sortChanged() const { return sortKeys_ != app::community_sticker::sortKeysOf(sortItems_); }
  QVariantList groupOrder() const;
  bool groupOrderChangedFlag() const { return groupIds_ != initialGroupIds_; }

  Q_INVOKABLE void reload();
  // The image picker; a file of at most 2 MB arrives as `filePicked`, a larger one as the size warning.
  Q_INVOKABLE void pickFile();
  Q_INVOKABLE void deleteSticker(const QString& stickerId);

  // The upload (empty id) or edit dialog's start: {isEdit, name, groupId, groups, canCreateGroup, image}.
  Q_INVOKABLE QVariantMap openStickerDialog(const QString& stickerId) const;
  // The group creation dialog: the refusal's text, or empty and later `groupCreated`.
  Q_INVOKABLE QString createGroup(const QString& name);
  // The upload or edit dialog's "Save": {stickerId, name, groupId, filePath, newGroups: [{groupId, name}]}.
  // Answers with `stickerSubmitted`; the dialog closes on true.
  Q_INVOKABLE void submitSticker(const QVariantMap& form,
                                 korvella::app::permissions::DesktopImageCropperViewController* cropper);

  // The sticker sorting dialog, on a copy of the page's lists.
  Q_INVOKABLE bool beginStickerSort();
  // Empty, or the refusal's text.
  Q_INVOKABLE QString moveSortRow(int from, int to);
  Q_INVOKABLE void saveStickerSort();
  // The group sorting dialog.
  Q_INVOKABLE bool beginGroupSort();
  Q_INVOKABLE void moveGroup(int from, int to);
  Q_INVOKABLE void saveGroupSort();

  // Tests: what the page shows.
  const StickerSet& shown() const { return shown_; }
  // Tests: the cropped bytes without a cropper view.
  void setCropOverride(std::function<QCoro::Task<std::optional<QByteArray>>()> crop) { cropOverride_ = std::move(crop); }

 signals:
  void communityIdChanged();
  void changed();
  void busyChanged();
  void sortChangedChanged();
  void groupOrderChanged();
  void warning(const QString& text);
  void filePicked(const QString& path, bool gif);
  void groupCreated(const QString& groupId, const QString& name);
  void stickerSubmitted(bool ok);

 private:
  void watch();
  void apply();
  void setBusy(bool busy);
  // Runs one save after the other; `build` makes the document from the state as it is then.
  void save(std::function<std::optional<StickerSet>(const StickerSet&)> build);
  StickerSet latest() const;

  QString communityId_, status_ = QStringLiteral("loading");
  StickerSet shown_;
  bool hasStickers_ = false, canManage_ = false, busy_ = false;
  StickerWebRows rows_, sortRows_;
  app::community_sticker::SortItems sortItems_;
  std::vector<std::string> sortKeys_, groupIds_, initialGroupIds_;
  std::function<QCoro::Task<std::optional<QByteArray>>()> cropOverride_;
  provider::Subscription subscription_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::webpc::settings
