// The message list of one conversation: the row arithmetic of the reversed list, the view state that follows
// the visible rows (at the bottom, paging, unread clearing, jumps), and the list model over the store's window.
#pragma once

#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>
#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/components/im/src/im_rows.h"
#include "data_access_layer/src/models/message.h"
#include "data_access_layer/src/models/read_state.h"
#include "provider/src/provider.h"

class QTimer;

namespace korvella::im {

// A visible row of the reversed list: its row (0 at the bottom) and its edges as fractions of the viewport,
// measured from the bottom.
struct ItemPosition {
  int index = 0;
  double leading = 0;
  double trailing = 0;
  bool operator==(const ItemPosition&) const = default;
};

// The bottom-most visible row; row 0 with both edges 0 when none is reported.
ItemPosition maxPosition(const std::vector<ItemPosition>& positions);
// The top-most visible row; 0 when none.
int minIndex(const std::vector<ItemPosition>& positions);

// Rows counted from the bottom, with n messages and e extra rows below the newest message: row 0 the newer-side
// loading row, 1..e the extra rows, e + 1..e + n the messages, n + e + 1 the older-side loading row. The
// window position (ascending, 0 = oldest) a row shows, clamped to the window; rows 0..e give the newest message
// and the top loading row the oldest.
int windowPosition(int row, int n, int e);
// The row of a window position.
inline int rowOfPosition(int position, int n, int e) { return n + e - position; }
// Whether the newest message counts as in view with `bottom` the bottom-most visible row: any row at or below
// it, or the newest message's row when at least half of it is in view.
bool checkAtBottom(const ItemPosition& bottom, int e);

// Where the "New Message" divider goes: above `m`, whose older neighbour is `previous`.
bool shouldShowNewMessageDivider(std::optional<int64_t> dividerId, const models::MessageStruct& m,
                                 const models::MessageStruct* previous);
// A date divider above `m`: the first message of a day, never the conversation start.
bool showDateDivider(const models::MessageStruct& m, const models::MessageStruct* previous);

// Where a newly built list view starts: a row (counted without the extra rows) and the fraction of the viewport
// at which the row's leading edge sits (0 = bottom).
struct ListAlignment {
  int row = 0;
  double alignment = 0;
  bool operator==(const ListAlignment&) const = default;
};
// Opening at window position `s` of `n` messages in a view `height` high.
ListAlignment openingAlignment(int s, int n, double height);

// The view state of one conversation's list. Everything runs on the UI thread; steps after a wait end without
// effect once the object is gone.
class MessageListUI {
 public:
  struct Hooks {
    // Restartable delayed call by tag; none: a QTimer per tag.
    std::function<void(const std::string& tag, std::chrono::milliseconds, std::function<void()>)> debounce;
    // Whether the home view shows the chat pane (unread checks of channels wait for it).
    std::function<bool()> homeChatVisible = [] { return true; };
    // Messages of others after `id` in the channel, from the local database.
    std::function<QCoro::Task<int64_t>(std::string channelId, int64_t id)> countAfter;
    std::chrono::milliseconds flashTime{2000};
  };

  MessageListUI(provider::Container& container, std::string communityId, std::string channelId, Hooks hooks);
  ~MessageListUI();
  MessageListUI(const MessageListUI&) = delete;
  MessageListUI& operator=(const MessageListUI&) = delete;

  bool isDm() const { return communityId_ == "dm"; }
  const std::string& channelId() const { return channelId_; }
  const std::string& communityId() const { return communityId_; }

  // Loads the first page, or opens at the store's initial message.
  void start();
  // The visible rows after a layout; `extraRows` is e.
  void onPositions(const std::vector<ItemPosition>& positions, int extraRows = 0);

  // A message that arrived live; `countsAsUnread` as the real-time handler decided with the at-bottom hook.
  void onNewMessage(const models::MessageStruct& message, bool countsAsUnread);
  // The offline catch-up stored `ids` (newest first) for this channel.
  void onOfflineMessages(const std::vector<int64_t>& ids, bool overThreshold);
  QCoro::Task<> jumpToMessage(int64_t messageId, std::optional<std::chrono::seconds> limitTime = std::nullopt,
                              std::optional<int64_t> readId = std::nullopt);
  QCoro::Task<> jumpToBottom(bool hasMore);
  QCoro::Task<> jumpToFirstUnreadAndClearReadState();
  void clearUiReadState();
  void clearInitMessageId();
  std::optional<ListAlignment> takeAlignment();

  // Called once the first frame is drawn.
  void firstFrame();
  QCoro::Task<> checkClearUnread();
  void syncReadId();

  // The state the list shows.
  int listKey = 0;
  bool isAtBottom = true;
  int lastBottomIndex = -1;
  int lastTopIndex = -1;
  std::optional<int64_t> newMessageDividerId;
  std::optional<models::ReadStateStruct> uiReadState;
  std::optional<int64_t> topNewCount;
  std::optional<int64_t> flashMessageId;
  std::optional<ListAlignment> pendingAlignment;
  // Set to jump the list view to row 0 (the scroller); none while no view is attached.
  std::function<void()> scrollToNewest;

  std::function<void()> onChanged;

 private:
  void notify() {
    if (onChanged) onChanged();
  }
  void assignReadState();
  QCoro::Task<> loadNextPage(bool fromOffline);
  void flash(int64_t messageId);
  void debounce(const std::string& tag, std::chrono::milliseconds wait, std::function<void()> f);
  models::ReadStateStruct readState() const;
  void clearReadState();
  QCoro::Task<> getTopNewCount();

  provider::Container& container_;
  std::string communityId_;
  std::string channelId_;
  Hooks hooks_;
  std::vector<ItemPosition> positions_;
  int extraRows_ = 0;
  bool firstClear_ = true;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::map<std::string, QTimer*> timers_;
  QTimer* syncTimer_ = nullptr;
  std::vector<std::function<void()>> cancels_;
};

// The store's window as rows, newest first (row 0 = newest message). A change of the store becomes row inserts,
// removes and changes by an ordered merge of the old and new ids; a reset only when the window was replaced.
class MessageListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    MessageRole = Qt::UserRole + 1,
    MessageIdRole,
    // Both left corners of the bubble (top, bottom), from the two neighbours.
    CornersRole,
    HideUserRowRole,
    ShowDateRole,
    ShowDividerRole,
    KindRole,
    // 0 a plain row, 1 the folded box of a blocked author's run, 2 an empty row inside one.
    FoldRole,
    FoldMessagesRole,
    FoldDividerRole,
    FoldNewDayRole,
    // The message destroys itself after reading: its row dissolves when the store ends it.
    SelfDestructRole,
    // The pool the row's item comes from (see `rowShape`): "text", "reply", "footer", "content" or "notice".
    ShapeRole,
  };
  explicit MessageListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // The window, ascending by id; makes the row-level changes from the rows shown now.
  void setWindow(const std::vector<models::MessagePtr>& ascending);
  // The store's window where it lies.
  void setStoreWindow(const std::map<int64_t, models::MessagePtr>& window);
  // The same, told that only the messages `ids` (ascending) changed since the rows showed the window: only their
  // rows are compared.
  void setStoreWindow(const std::map<int64_t, models::MessagePtr>& window, const std::vector<int64_t>& ids);
  void setDividerId(std::optional<int64_t> id);
  // Who is blocked (the signed-in user never is); the folds are worked out again at once.
  void setBlocked(std::function<bool(const std::string& userId)> blocked, std::string ownId);
  // Puts a fresh copy of a shown message in its row.
  void replace(const models::MessagePtr& message);
  // The rows, newest first.
  std::vector<models::MessagePtr> rows() const;
  // The row's copy of a message; none when no row shows it.
  models::MessagePtr find(int64_t messageId) const;
  // The message of a row; none past the ends.
  models::MessagePtr messageAt(int row) const;

 signals:
  void countChanged();

 private:
  template <class It, class Get>
  void merge(It first, It last, Get get);
  // Refreshes the rows next to the changes (ids ascending) and their folds.
  void settle(int before, std::span<const int64_t> touched, std::span<const int64_t> inserted,
              std::span<const int64_t> removed);
  const models::MessagePtr* ptrAt(int row) const;
  const models::MessageStruct* at(int row) const;
  int rowOf(size_t position) const { return int(asc_.size()) - 1 - int(position); }
  // The first position whose id is not below `messageId`.
  size_t positionOf(int64_t messageId) const;
  void touch(int row);
  void refold(bool notify = true);
  // Works the folds out again around these positions only (sorted in place); `removed` rows lose theirs.
  void refoldAround(std::span<size_t> positions, std::span<const int64_t> removed);
  void refoldRange(size_t lo, size_t hi);
  // Oldest first (row r is position count - 1 - r), with the send status each row last showed beside it: the
  // send path changes its own entry in place.
  struct Row {
    models::MessagePtr message;
    models::SendStatus shown;
  };
  std::vector<Row> asc_;
  std::function<bool(const std::string&)> blocked_;
  std::string ownId_;
  // The folded rows by message id; rows without a fold are not kept.
  struct Fold {
    int kind = 0;
    std::vector<models::MessagePtr> messages;
    bool divider = false;
    bool newDay = false;
    bool operator==(const Fold&) const = default;
  };
  // By message id; looked up for each row drawn and around each change, never walked in order.
  std::unordered_map<int64_t, Fold> folds_;
  std::optional<int64_t> dividerId_;
};

// The QML face of one list: the model, the view state, and the hooks a shown list fills.
class MessageListController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keyChanged FINAL)
  Q_PROPERTY(int extraRows MEMBER extraRows_ NOTIFY changed FINAL)
  Q_PROPERTY(QAbstractItemModel* model READ model CONSTANT FINAL)
  Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged FINAL)
  Q_PROPERTY(bool hasOlder READ hasOlder NOTIFY changed FINAL)
  Q_PROPERTY(bool showNewerLoading READ showNewerLoading NOTIFY changed FINAL)
  Q_PROPERTY(bool hasNewer READ hasNewer NOTIFY changed FINAL)
  Q_PROPERTY(bool atBottom READ atBottom NOTIFY atBottomChanged FINAL)
  Q_PROPERTY(int listKey READ listKey NOTIFY listKeyChanged FINAL)
  Q_PROPERTY(QString flashMessageId READ flashMessageId NOTIFY changed FINAL)
  Q_PROPERTY(int unreadCount READ unreadCount NOTIFY changed FINAL)
  Q_PROPERTY(int topNewCount READ topNewCount NOTIFY changed FINAL)
  // The top-most and bottom-most visible rows of the last report; -1 before the first.
  Q_PROPERTY(int topRow MEMBER topRow_ NOTIFY edgesChanged FINAL)
  Q_PROPERTY(int bottomRow MEMBER bottomRow_ NOTIFY edgesChanged FINAL)
 public:
  explicit MessageListController(QObject* parent = nullptr);
  ~MessageListController() override;

  QString communityId() const { return communityId_; }
  QString channelId() const { return channelId_; }
  void setCommunityId(const QString& id);
  void setChannelId(const QString& id);
  QAbstractItemModel* model() const { return model_; }
  bool empty() const { return model_->rowCount() == 0; }
  bool hasOlder() const;
  bool hasNewer() const;
  bool showNewerLoading() const;
  bool atBottom() const { return ui_ ? ui_->isAtBottom : true; }
  int listKey() const { return ui_ ? ui_->listKey : 0; }
  QString flashMessageId() const;
  int unreadCount() const;
  int topNewCount() const;

  // Visible rows as [row, leading, trailing] triples, rows counted from the bottom as the list has them.
  Q_INVOKABLE void reportPositions(const QVariantList& positions);
  // The same read off the list's view itself (its header, message rows and footer): the view reports at every
  // frame of a scroll, and building the triples in script costs more than the frame's own rows.
  Q_INVOKABLE void reportView(QQuickItem* view);
  // {row, alignment} of the next build of the view, consumed; row counted without the extra rows.
  Q_INVOKABLE QVariantMap takeAlignment(double height);
  Q_INVOKABLE void firstFrame();
  Q_INVOKABLE void jumpToBottom();
  Q_INVOKABLE void jumpToMessage(const QString& messageId);
  Q_INVOKABLE void jumpToFirstUnread();
  Q_INVOKABLE void clearUiReadState();
  // A row is built: a copy stored as reset or incomplete is fetched again from the service, one fetch per row
  // at a time, and the fresh copy replaces it in the store and in the row.
  Q_INVOKABLE void checkReset(const QString& messageId);
  // The next text message past the shown rows, in the way the list last moved, that no row has shown yet; none
  // while rows were built or reused since the last ask. A hidden row lays it out in a frame that built no row,
  // so that its row comes in with its text, name and quote already laid out, instead of doing it all in the
  // frame that scrolls it in.
  Q_INVOKABLE korvella::im::ImMessage messageAhead();
  // The message a reply quotes, as the store's window or the list holds it; none when neither does.
  Q_INVOKABLE korvella::im::ImMessage quotedOf(const korvella::im::ImMessage& reply) const;
  Q_INVOKABLE QString showMax99(int n) const;
  Q_INVOKABLE QString ownUserId() const;
  // A tap on a failed message's mark: it goes again under its id; rows in any other state are left alone.
  Q_INVOKABLE void resend(const QString& messageId);
  // The user drags the list: the composer gives up the focus.
  Q_INVOKABLE void userDragged();
  // The list leaves the screen.
  Q_INVOKABLE void close();

  MessageListUI* ui() const { return ui_.get(); }
  // Replaces the hooks of lists opened from now on (tests).
  static MessageListUI::Hooks& defaultHooks();

 signals:
  void keyChanged();
  void changed();
  void atBottomChanged();
  void emptyChanged();
  void listKeyChanged();
  // The list should show row 0 at the bottom.
  void scrollToNewest();
  void edgesChanged();

 private:
  void open();
  // A message by id: the store window's copy, else its backup's, else the row's own; none if nothing holds it.
  models::MessagePtr copyOf(provider::Container& root, int64_t id) const;
  void applyPositions(const std::vector<ItemPosition>& positions);
  // The store changed: its window into the rows, then the view's values.
  void refresh();
  void viewStateChanged();
  void publish();
  // The values the shared change signal stands for, as last sent.
  struct Published {
    bool hasOlder = false, hasNewer = false, showNewerLoading = false;
    QString flashMessageId;
    int unreadCount = 0, topNewCount = -1;
    bool operator==(const Published&) const = default;
  };
  Published published_;
  QString communityId_;
  QString channelId_;
  int extraRows_ = 0;
  int topRow_ = -1;
  int bottomRow_ = -1;
  MessageListModel* model_;
  std::unique_ptr<MessageListUI> ui_;
  provider::Subscription storeSub_;
  provider::Subscription readSub_;
  provider::Subscription blockedSub_;
  bool opened_ = false;
  int lastKey_ = 0;
  bool lastBottom_ = true;
  bool lastEmpty_ = true;
  // The store's revision the rows show; 0 when they may differ from it.
  uint64_t storeSeen_ = 0;
  std::set<int64_t> fetching_;
  // Messages a row or the hidden row has shown since the list opened, and whether a row did since the last ask.
  QSet<int64_t> laidOut_;
  bool rowsBuilt_ = false;
  int lastTopRow_ = -1;
  bool olderFirst_ = true;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The date of a divider: abbreviated month, day and year in the order of the locale the process started with
// (LANG), whatever language the application shows.
QString dividerDateText(const QDateTime& time);

class MessageListFormat : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE QString dividerDate(const QDateTime& time) const { return dividerDateText(time); }
};

// The service's copy of a message whose local copy is reset or incomplete, decrypted in private encrypted
// conversations and stored in the window, the backup and the database without notifying the list; none when the
// copy is sound or the service does not return it.
QCoro::Task<models::MessagePtr> refetchResetMessage(provider::Container& container, models::MessagePtr message);

// Whether a list of the key is on screen; installed as the business layer's displayed check.
bool channelIsDisplayedFuc(const std::optional<QString>& communityId, const QString& channelId);
// The at-bottom slots the real-time handler reads: the channel or direct-message list shown last.
std::function<bool(const QString& channelId)>& channelListAtBottomHook();
std::function<bool(const QString& channelId)>& dmListAtBottomHook();

}  // namespace korvella::im
