// The community's channel list as the desktop settings edit it: one painted row per channel and category, and
// the gaps at the end of each group, each a drop target. A drop becomes one renumbering of a position group
// (ChannelReorderUtils), shown at once and sent in one batch; dragging and creating need manageChannels.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QAbstractListModel>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pages/web_pc/components/settings/src/single_move.h"
#include "data_access_layer/src/models/channel.h"
#include "provider/src/provider.h"

namespace korvella::webpc::settings {

struct EditorRow {
  enum class Kind { channel, channelEnd, category, categoryEnd };
  Kind kind = Kind::channel;
  models::ChannelPtr channel;  // the row's channel or category; none for the gaps
  std::string parentId;        // where a channel dropped here goes: "0" or a category id
  // The category block the row lies in, whose category a dragged category goes before; empty outside every
  // block. The end gap of the whole list names no category and takes categories too.
  std::string block;
  bool inBlock = false;
  bool divider = false;
};

// Loose channels, then each category with its channels, then the end gap; each channel group ends with a gap.
std::vector<EditorRow> editorRows(const std::vector<models::ChannelPtr>& manageList);
// The channel may be dropped before `before` (none: a group's end gap).
bool acceptsChannelDrop(const models::ChannelStruct& dragged, const models::ChannelStruct* before);
// The channel to insert before: a row of the other position group gives way to the end of the dragged kind.
std::optional<std::string> dropBeforeId(const models::ChannelStruct& dragged, const models::ChannelStruct* before);
// The row whose top edge shows where a category dropped on `row` goes: the head of the row's block (the end gap
// of the list stands for itself); -1 where no category drops.
int categoryLineRow(const std::vector<EditorRow>& rows, int row);
// Equal positions order by channel id, compared as numbers.
void orderByChannelId(std::vector<models::ChannelPtr>& channels);

class ChannelListEditorModel : public MovingListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(bool canManage READ canManage NOTIFY changed FINAL)
 public:
  enum Role { kindRole = Qt::UserRole + 1, channelIdRole, nameRole, typeRole, dividerRole, emptyGroupRole };
  explicit ChannelListEditorModel(QObject* parent = nullptr);
  ~ChannelListEditorModel() override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  bool canManage() const { return canManage_; }

  // The row of a channel or category, -1 when not listed.
  Q_INVOKABLE int rowOf(const QString& channelId) const;
  Q_INVOKABLE bool acceptsChannel(const QString& draggedId, int row) const;
  Q_INVOKABLE bool acceptsCategory(const QString& draggedId, int row) const;
  Q_INVOKABLE int categoryLineRow(int row) const;
  Q_INVOKABLE void dropChannel(const QString& draggedId, int row);
  Q_INVOKABLE void dropCategory(const QString& draggedId, int row);
  // "category" or "channel"; the created row is reported by created(id).
  Q_INVOKABLE void create(const QString& what);

 signals:
  void changed();
  void created(const QString& channelId);

 private:
  void rebuild();
  models::ChannelPtr find(const QString& id) const;
  QString communityId_;
  bool canManage_ = false;
  bool creating_ = false;  // a creation page was opened: the next new row is its result
  std::vector<models::ChannelPtr> list_;
  std::vector<EditorRow> rows_;
  std::vector<provider::Subscription> subscriptions_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::webpc::settings
