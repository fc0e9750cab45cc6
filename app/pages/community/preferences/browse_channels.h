// "Channel Visibility Settings": which channels and categories of a community show in the user's channel
// list. Choices are drafts until "Save"; a followed category shows its channels ticked and locked.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QTimer>
#include <QtQml/qqml.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/channel.h"
#include "provider/src/provider.h"

namespace korvella::app::community_notification {

// The drafts of one dialog, in the order they were made. A draft keeps the stored visibility of the
// moment it was made.
class VisibilityDrafts {
 public:
  struct Draft {
    std::string channelId;
    bool stored = true;
    bool chosen = true;
  };
  // Makes the draft when missing, asking `storedNow` only then; returns the shown visibility.
  bool shown(const std::string& channelId, const std::function<bool()>& storedNow);
  void choose(const std::string& channelId, bool visible, const std::function<bool()>& storedNow);
  // The drafts whose choice differs from their stored value, in order.
  std::vector<Draft> changed() const;

 private:
  std::vector<Draft> drafts_;
  // Looked up for every row of every build: hashed, as ids of one community share long prefixes.
  std::unordered_map<std::string, size_t> index_;
};

// One row of the arranged list: a category header or a channel.
struct VisibilityRow {
  models::ChannelPtr channel;
  bool category = false;
  bool checked = false;
  bool locked = false;      // inside a followed category
  bool groupFirst = false;  // the first row of its card
  bool groupLast = false;
};
// `arranged` in display order (categories followed by their channels); `shown` gives an item's shown
// visibility.
std::vector<VisibilityRow> visibilityRows(const std::vector<models::ChannelPtr>& arranged,
                                          const std::function<bool(const models::ChannelStruct&)>& shown);

class BrowseChannelsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY keywordChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY savingChanged FINAL)
  // The phone browser's page has no "Save": it shows the stored visibility and stores each change by itself.
  Q_PROPERTY(bool storesAtOnce MEMBER storesAtOnce_ NOTIFY storesAtOnceChanged FINAL)
 public:
  enum Role {
    ChannelIdRole = Qt::UserRole + 1,
    NameRole,
    TypeRole,
    CategoryRole,
    CheckedRole,
    LockedRole,
    GroupFirstRole,
    GroupLastRole
  };
  explicit BrowseChannelsModel(QObject* parent = nullptr);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString keyword() const { return keyword_; }
  // Redrawn after a short pause while typing; search() redraws at once.
  void setKeyword(const QString& keyword);
  Q_INVOKABLE void search(const QString& keyword);
  Q_INVOKABLE void openLocation(const QString& location);
  int count() const { return int(rows_.size()); }
  bool saving() const { return saving_; }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  Q_INVOKABLE void setVisible(const QString& channelId, bool visible);
  // Stores the changed drafts one after another; saved() when all went through, else failed() and the
  // rest stay unsaved.
  Q_INVOKABLE void save();

 signals:
  void communityIdChanged();
  void keywordChanged();
  void countChanged();
  void savingChanged();
  void storesAtOnceChanged();
  void saved();
  void failed(const QString& message);

 private:
  void rebuild();
  bool storedVisible(const std::string& channelId) const;
  QCoro::Task<> store(std::vector<VisibilityDrafts::Draft> changes);
  QCoro::Task<> storeOne(std::string channelId, bool visible);
  QString communityId_, keyword_;
  std::vector<models::ChannelPtr> channels_;
  std::vector<VisibilityRow> rows_;
  VisibilityDrafts drafts_;
  bool saving_ = false, storesAtOnce_ = false;
  QTimer typing_;
  provider::Subscription channelsWatch_;
};

}  // namespace korvella::app::community_notification
