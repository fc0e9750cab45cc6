// The conversation list as a list model over the ordered conversation ids: a new order arrives as row moves,
// inserts and removes (never a reset), each row follows its own conversation's state once it is first shown,
// and one shared 10-second clock moves every shown time on.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtCore/QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/pages/chat/list/src/dm_list_rules.h"
#include "provider/src/provider.h"

namespace korvella::chat {

// What a row reads, gathered by one watching provider per conversation.
extern const provider::ProviderFamily<DmRowInput, std::string> dmRowInputProvider;

// The one clock of every shown time: it ticks every 10 seconds while anything listens.
class DmListClock : public QObject {
  Q_OBJECT
 public:
  static DmListClock& shared();
  QDateTime now() const;
  // Tests: a fixed source of "now" (unset: the system clock) and a tick on demand.
  void setNowSource(std::function<QDateTime()> source);
  void tick() { emit ticked(); }
  bool running() const { return timer_.isActive(); }
  void retain();
  void release();

 signals:
  void ticked();

 private:
  DmListClock();
  QTimer timer_;
  int users_ = 0;
  std::function<QDateTime()> now_;
};

// A row as its item reads it, in one value: one role to set and follow per row instead of one per datum.
struct DmRowView {
  Q_GADGET
  QML_VALUE_TYPE(dmRowView)
 public:
  QString channelId, kind, title, avatar, userId, preview, status, timeText, badgeText, menu;
  bool anonymous = false, favorited = false, hasPreview = false, isDraft = false, badgeDot = false, selected = false,
       phone = false;
  int badgeCount = 0;
  bool operator==(const DmRowView&) const = default;
};

class DmListModel : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
 public:
  enum Role {
    ChannelIdRole = Qt::UserRole + 1,
    KindRole,
    TitleRole,
    AvatarRole,
    UserIdRole,
    AnonymousRole,
    FavoritedRole,
    HasPreviewRole,
    IsDraftRole,
    PreviewRole,
    StatusRole,
    TimeTextRole,
    BadgeCountRole,
    BadgeDotRole,
    BadgeTextRole,
    MenuRole,
    SelectedRole,
    PhoneRole,
    // All of the above as a DmRowView: the one role views see.
    ConversationRole,
  };
  explicit DmListModel(QObject* parent = nullptr);
  ~DmListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  int count() const { return int(ids_.size()); }

  // Brings the rows into this order with moves, inserts and removes.
  void setIds(const std::vector<std::string>& ids);
  const std::vector<std::string>& ids() const { return ids_; }
  int indexOf(const std::string& id) const;
  void setSelected(const QString& id);
  const QString& selected() const { return selected_; }
  // The row as shown (follows the conversation once read).
  DmRow row(int index) const;
  // Where the state comes from; unset: the root container.
  void setContainer(provider::Container* container) { container_ = container; }
  void setRichPreview(RichTextPreview preview) { richPreview_ = std::move(preview); }

 signals:
  void countChanged();

 private:
  struct Cached;
  Cached& cached(int index) const;
  void refresh(const std::string& id);
  provider::Container* container() const;

  std::vector<std::string> ids_;
  mutable std::unordered_map<std::string, std::unique_ptr<Cached>> rows_;
  QString selected_;
  provider::Container* container_ = nullptr;
  RichTextPreview richPreview_;
};

// The desktop conversation list's side: the model, the selection it follows and writes, and the
// scroll-into-view arithmetic.
class DirectMessageListController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QAbstractItemModel* model READ model CONSTANT FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
  Q_PROPERTY(QString selectedId READ selectedId NOTIFY selectedIdChanged FINAL)
 public:
  explicit DirectMessageListController(QObject* parent = nullptr);
  ~DirectMessageListController() override;

  QAbstractItemModel* model() { return &model_; }
  DmListModel& listModel() { return model_; }
  int count() const { return model_.count(); }
  QString selectedId() const { return model_.selected(); }

  // Opens the conversation: it becomes the selected direct message.
  Q_INVOKABLE void open(const QString& channelId);
  Q_INVOKABLE int indexOf(const QString& channelId) const { return model_.indexOf(channelId.toStdString()); }
  // The touch form's search entry and its empty view's "Create Conversation".
  Q_INVOKABLE void openSearch() const;
  Q_INVOKABLE void openFriends() const;
  // The offset to jump to so the selected row shows whole, or undefined when it already does.
  Q_INVOKABLE QVariant scrollTarget(double firstRowOffset, double itemHeight, double separatorHeight, double contentY,
                                    double viewportHeight, double minY, double maxY) const;

 signals:
  void countChanged();
  void selectedIdChanged();
  // After every change of the order or of the selection: the view runs its scroll-into-view.
  void scrollRequested();

 private:
  void followSelection();
  DmListModel model_;
  provider::Subscription ids_;
  uint64_t selectionListener_ = 0;
};

// The desktop pane's friends entry: the received friend requests and the friends list selection ("fl").
class DmPaneController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int friendRequests READ friendRequests NOTIFY friendRequestsChanged FINAL)
  Q_PROPERTY(bool friendsSelected READ friendsSelected NOTIFY friendsSelectedChanged FINAL)
 public:
  explicit DmPaneController(QObject* parent = nullptr);
  ~DmPaneController() override;
  int friendRequests() const { return friendRequests_; }
  bool friendsSelected() const;
  Q_INVOKABLE void openFriends();
  // The create sheet, with nobody ticked.
  Q_INVOKABLE void createGroupChat();

 signals:
  void friendRequestsChanged();
  void friendsSelectedChanged();

 private:
  provider::Subscription applies_;
  uint64_t selectionListener_ = 0;
  int friendRequests_ = 0;
};

}  // namespace korvella::chat
