// The public-community search results of the desktop explore page: pages of 20 from the service, the tagged
// names for display, the stripped records for actions, and where "open" and "join" lead.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QString>

#include <vector>

#include <qcoro/qcorotask.h>

namespace korvella::home::search {

// Joined communities open as themselves, never in visitor mode.
QString exploreOpenLocation(const QString& communityId, bool joined);

struct ExploreRow {
  QString communityId;
  QString taggedName, taggedDescription;  // as the service sent them
  QString name, description;              // without the tags
  QString icon, banner;
  qint64 flags = 0;  // bit 4: the community shows its own banner
  qint64 memberCount = 0;
  bool joined = false;
};

// The banner a result's card shows: its own picture, as the community itself shows it (flag and address),
// otherwise the default banner.
QString exploreBanner(const ExploreRow& row);

class CommunityExploreResults : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString keyword READ keyword NOTIFY keywordChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString highlightColor MEMBER highlightColor_ NOTIFY highlightColorChanged FINAL)
 public:
  enum Role {
    CommunityIdRole = Qt::UserRole + 1,
    NameRole,
    DescriptionRole,
    RichNameRole,
    RichDescriptionRole,
    IconRole,
    BannerRole,
    MembersRole,
    JoinedRole
  };
  explicit CommunityExploreResults(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString keyword() const { return keyword_; }
  int count() const { return int(rows_.size()); }
  bool loading() const { return loading_; }
  bool hasMore() const { return hasMore_; }
  bool hasError() const { return hasError_; }

  // A blank keyword only clears; another clears and asks for page 1.
  Q_INVOKABLE void search(const QString& keyword);
  // The keyword the explore box left in the selection.
  Q_INVOKABLE void searchSelected();
  Q_INVOKABLE void loadMore();
  Q_INVOKABLE void open(int row);
  Q_INVOKABLE void join(int row);
  // Back to the explore page.
  Q_INVOKABLE void back();
  Q_INVOKABLE double sidePadding(double screenWidth) const;

 signals:
  void keywordChanged();
  void countChanged();
  void stateChanged();
  void highlightColorChanged();

 private:
  QCoro::Task<> fetch(int page);
  QCoro::Task<> runJoin(QString communityId);
  void clear();
  QString keyword_;
  QString highlightColor_ = QStringLiteral("#5865F2");
  std::vector<ExploreRow> rows_;
  int page_ = 0;
  int generation_ = 0;  // answers of an older search are dropped
  bool loading_ = false, hasMore_ = true, hasError_ = false;
};

}  // namespace korvella::home::search
