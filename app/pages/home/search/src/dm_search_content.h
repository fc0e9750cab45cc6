// The list part of the conversation search: the history and recommendations while nothing is typed, the
// matching conversations otherwise; opening one records it in the history.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QString>

#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/pages/home/search/src/dm_search.h"

namespace korvella::home::search {

class DmSearchContent : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
  // Nothing typed and nothing to recommend or recall: "No user records available at the moment".
  Q_PROPERTY(bool noRecords READ noRecords NOTIFY countChanged FINAL)
  // Something typed and nothing found.
  Q_PROPERTY(bool noResults READ noResults NOTIFY countChanged FINAL)
 public:
  enum Role { ChannelIdRole = Qt::UserRole + 1, NameRole, AvatarRole, GroupRole, SectionRole, DeletableRole };
  explicit DmSearchContent(QObject* parent = nullptr);
  ~DmSearchContent() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString searchText() const { return searchText_; }
  void setSearchText(const QString& text);
  int count() const { return int(rows_.size()); }
  bool noRecords() const { return searchText_.isEmpty() && rows_.empty(); }
  bool noResults() const { return !searchText_.isEmpty() && rows_.empty(); }

  // Opens the conversation, then records it; `opened` tells the pop-up to close.
  Q_INVOKABLE void open(int row);
  Q_INVOKABLE void deleteHistory(int row);

 signals:
  void searchTextChanged();
  void countChanged();
  void opened(const QString& channelId);

 private:
  struct Row {
    size_t candidate;
    QString section;  // "history", "recommend" or "" for results
  };
  void gather();
  void rebuild();
  bool listed(const std::string& id) const;
  QCoro::Task<> storeHistory(std::vector<std::string> ids, bool reread);
  QString searchText_;
  std::unique_ptr<DmSearchIndex> index_;
  std::vector<QString> avatars_;
  std::vector<Row> rows_;
};

}  // namespace korvella::home::search
