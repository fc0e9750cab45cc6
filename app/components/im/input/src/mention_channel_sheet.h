// The channel sheet of touch layouts: the community's channels (no
// categories or events) filtered by the search as it is typed, each ticked on
// and off; "Done" hands over the ticked channels in the order ticked.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QStringList>

#include <vector>

namespace korvella::im {

struct SheetChannel {
  QString id, name;
  int type = 0;
  bool operator==(const SheetChannel&) const = default;
};

// The ticked list after a tap: appended when absent, else left out (a new list either way).
std::vector<SheetChannel> toggleSheetChannel(const std::vector<SheetChannel>& ticked, const SheetChannel& channel);

class MentionChannelSheetModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  // The conversation the field belongs to; its community's channels are listed.
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY keywordChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
  Q_PROPERTY(int tickedCount READ tickedCount NOTIFY tickedChanged FINAL)

 public:
  enum Roles { IdRole = Qt::UserRole + 1, NameRole, TypeRole, TickedRole };

  explicit MentionChannelSheetModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString keyword() const { return keyword_; }
  void setKeyword(const QString& keyword);
  int count() const { return int(rows_.size()); }
  int tickedCount() const { return int(ticked_.size()); }

  Q_INVOKABLE void toggle(int row);
  // The ticked channels as [{shown, markup}], in the order ticked.
  Q_INVOKABLE QVariantList mentions() const;
  // No ticks, no keyword, the list read afresh.
  Q_INVOKABLE void reset();

 signals:
  void channelIdChanged();
  void communityIdChanged();
  void keywordChanged();
  void countChanged();
  void tickedChanged();

 private:
  void reload();
  QString community() const;

  QString channelId_, communityId_, keyword_;
  std::vector<SheetChannel> rows_, ticked_;
};

}  // namespace korvella::im
