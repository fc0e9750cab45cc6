// One question list of a question channel on screen ("All", "Featured" or "Favorite"), one row per loaded
// question, told by row and never reset; what the list says while loading, failed or empty; paging, and the
// question operations of the bus. It reads the channel's `QuestionList` of the root provider container.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQml/qqml.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/pages/question_answer/src/mirrored_rows.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/question_answer/question_list.h"
#include "provider/src/provider.h"

namespace korvella::qa {

// Runs `work` on the list of `key` in the root container while a listener of its own keeps the list: a page
// closed meanwhile would otherwise let the container drop the list under the running work.
void runOnQuestionList(const bl::QuestionListKey& key, std::function<QCoro::Task<>(bl::QuestionList&)> work);

class QuestionListModel : public MirroredRows<models::QuestionPostPtr> {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keyChanged FINAL)
  // 0 all, 1 featured, 2 favorite.
  Q_PROPERTY(int listType READ listType WRITE setListType NOTIFY keyChanged FINAL)
  // The desktop pane's selection; empty: the list's own.
  Q_PROPERTY(QString selectedId READ selectedId WRITE setSelectedId NOTIFY selectionChanged FINAL)
  // Set by a pane that opens the chosen question beside the list: a choice is told by `chosen` and the list
  // does not navigate.
  Q_PROPERTY(bool selecting MEMBER selecting_ NOTIFY keyChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
  // Loading (also reloading): the placeholder cards show.
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool failed READ failed NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool noMore READ noMore NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString emptyText READ emptyText NOTIFY keyChanged FINAL)
 public:
  enum Role {
    PostIdRole = Qt::UserRole + 1,
    TitleRole,
    BadgesRole,  // ["recommended", "pinned", "onlyMe"], in that order
    ViewTextRole,
    CommentTextRole,
    TimeTextRole,
    CoverUrlRole,  // empty: no cover
    IsVideoRole,
    IsDeletedRole,
    SelectedRole,
  };
  explicit QuestionListModel(QObject* parent = nullptr);
  ~QuestionListModel() override;

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString channelId() const { return QString::fromStdString(key_.channelId); }
  void setChannelId(const QString& id);
  int listType() const { return int(key_.type); }
  void setListType(int type);
  QString selectedId() const { return selectedInput_; }
  void setSelectedId(const QString& id);
  int count() const { return int(rows_.size()); }
  bool loading() const { return loading_; }
  bool failed() const { return failed_ && !loading_; }
  bool loadingMore() const { return loadingMore_; }
  bool noMore() const { return noMore_; }
  QString emptyTitle() const;
  QString emptyText() const;

  // The first page again (pull to refresh).
  Q_INVOKABLE void refresh();
  // The next page, unless one is loading or the last was short.
  Q_INVOKABLE void loadMore();
  // After a failed first page: the list is built anew.
  Q_INVOKABLE void retry();
  // A tap on a card: selects it, then tells `chosen` or opens the question's detail.
  Q_INVOKABLE void choose(int row);

 signals:
  void keyChanged();
  void stateChanged();
  void selectionChanged();
  void chosen(const QString& postId);
  // A question was added in this channel: the view goes back to its top.
  void scrollToTop();

 private:
  using Value = provider::AsyncValue<std::shared_ptr<bl::QuestionListState>>;
  void rewatch();
  void take(const Value& value);
  void onRows(const bl::RowChange& change);
  void onOperate(const GlobalEventCircleOperate& e);
  void takePendingSelection();
  bl::QuestionList* list() const;
  void runOnList(std::function<QCoro::Task<>(bl::QuestionList&)> work);
  void attach();
  void reconcile();
  void detach();
  QString currentSelection() const { return selectedInput_.isEmpty() ? localSelection_ : selectedInput_; }

  bl::QuestionListKey key_;
  QString selectedInput_, localSelection_;
  bool selecting_ = false, loading_ = false, failed_ = false, loadingMore_ = false, noMore_ = false;
  provider::Subscription sub_;
  std::shared_ptr<bl::QuestionListState> state_;
  GlobalEventSubscription operateSub_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::qa
