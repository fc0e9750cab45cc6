// Leaving and disbanding a group chat: the one flow every menu and bar calls (confirmations, the call warning,
// the owner's hand-over picker), and the request with its local clean-up after the service accepted it.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqml.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/user.h"

namespace korvella::chat {

// Sends the leave (with the new owner when given) or the disband request. A refusal is toasted and raised and
// nothing local changes; after success the call held in the group is left, the group leaves the store and the
// group-operation event for the signed-in user is fired.
QCoro::Task<> quitOrDisbandGroupChatInStore(std::string channelId, bool isDisband,
                                            std::optional<std::string> owner = std::nullopt);

// What the flow shows and where it goes; unset members use the dialog host and the root router.
struct GroupQuitPorts {
  // true when confirmed; none or false otherwise. An empty title shows none.
  std::function<QCoro::Task<std::optional<bool>>(QString title, QString subtitle, std::optional<QString> okText)>
      confirm;
  // Shows the owner's hand-over picker and completes when it closes.
  std::function<QCoro::Task<>(std::string channelId)> pickOwner;
  std::function<void()> backHome;
  std::function<std::optional<std::string>()> currentRoomId;
  // The options sheet: (title, the sub-title runs' text, labels) -> the chosen index; none when dismissed.
  std::function<QCoro::Task<std::optional<int>>(QString title, QString runs, QStringList labels)> options;
};
GroupQuitPorts& groupQuitPorts();
// Back to the home route, closing open dialogs and sheets.
void groupBackHome();
// Drops the selected conversation on the next turn of the event loop if it is still `channelId`.
void deselectConversation(const QString& channelId);

// A member confirms and leaves at once (home without waiting); the owner picks a new owner when leaving, or
// confirms disbanding (after the call warning when in this group's call).
QCoro::Task<> quitOrDisbandGroupChat(std::string channelId, bool isDisband);

struct GroupChatFactsLink;

// One choice of the options sheet.
struct OptionItem {
  QString label;
  QVariant value;
};

// Whether the options sheet has a header: a present, non-empty title (blanks count) or subtitle, or a view
// built between them.
bool optionsSheetHasHeader(const std::optional<QString>& title, const std::optional<QString>& subTitle,
                           bool hasSubTitleView);

// The chosen option's value; none when cancelled or dismissed.
// A piece of a sub-title line in one of the theme's colours.
struct TextRun {
  QString text;
  QString colorToken;
};
// `subTitleRuns` is one line of coloured runs placed between title and subtitle.
QCoro::Task<std::optional<QVariant>> showOptionsSheet(std::vector<OptionItem> options,
                                                      std::optional<QString> title = std::nullopt,
                                                      std::optional<QString> subTitle = std::nullopt,
                                                      std::vector<TextRun> subTitleRuns = {});

// The phone picker's question before handing over: "transferred to <name> and the chat history will be
// cleared", the name in the accent colour.
std::vector<TextRun> handOverSubTitle(const QString& displayName);

// Before joining a group through an invitation: true when the user chose to leave because of members the user
// has blocked; false when nobody is blocked or the user stays. A failed request is toasted and raised.
QCoro::Task<bool> showBlockUsersDialog(std::string channelId);

// What the group views read of a group chat: whether it exists, whether it is a group chat at all (the desktop
// chat pane picks its view by it), whether the user owns it and whether it is banned; and the leave-or-disband
// flow for it.
class GroupChatFacts : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(bool exists READ exists NOTIFY changed FINAL)
  Q_PROPERTY(bool isGroup READ isGroup NOTIFY changed FINAL)
  Q_PROPERTY(bool isOwner READ isOwner NOTIFY changed FINAL)
  Q_PROPERTY(bool isBanned READ isBanned NOTIFY changed FINAL)
 public:
  explicit GroupChatFacts(QObject* parent = nullptr);
  ~GroupChatFacts() override;
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool exists() const { return exists_; }
  bool isGroup() const { return isGroup_; }
  bool isOwner() const { return isOwner_; }
  bool isBanned() const { return isBanned_; }
  Q_INVOKABLE void quitOrDisband(bool isDisband);

 signals:
  void channelIdChanged();
  void changed();

 private:
  QString channelId_;
  bool exists_ = false, isGroup_ = false, isOwner_ = false, isBanned_ = false;
  std::unique_ptr<GroupChatFactsLink> link_;
};

// The owner picker's members: fetched 50 a page, the signed-in user and deleted accounts left out.
class GroupOwnerPicker : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(QString selected READ selected WRITE setSelected NOTIFY selectedChanged FINAL)
  Q_PROPERTY(bool searching READ searching NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool firstLoad READ firstLoad NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool noMore READ noMore NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool failed READ failed NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool confirming READ confirming NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
 public:
  enum Role { UserIdRole = Qt::UserRole + 1, NicknameRole, UsernameRole, AvatarRole };
  explicit GroupOwnerPicker(QObject* parent = nullptr);
  ~GroupOwnerPicker() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString selected() const { return selected_; }
  void setSelected(const QString& id);
  bool searching() const { return searching_; }
  bool loading() const { return loading_; }
  bool firstLoad() const { return firstLoad_; }
  bool noMore() const { return noMore_; }
  bool failed() const { return failed_; }
  bool confirming() const { return confirming_; }
  int count() const { return int(members_.size()); }
  int page() const { return page_; }

  // Debounced 50 ms: clears the selection and loads the first page of the trimmed text.
  Q_INVOKABLE void onSearch(const QString& text);
  // The next page at the list's end.
  Q_INVOKABLE void loadMore();
  // Leaves the group handing it to the chosen member; true when the service accepted (then home).
  Q_INVOKABLE void confirm();
  // The phone form's "OK": asks in the options sheet, then hands over; a refusal is logged and the picker stays.
  Q_INVOKABLE void confirmMobile();
  QCoro::Task<bool> loadData(bool isInit, std::optional<std::string> keyword = std::nullopt);

  // Tests: the debounce delay.
  static int& debounceMs();

 signals:
  void channelIdChanged();
  void selectedChanged();
  void stateChanged();
  // The hand-over went through: the picker closes.
  void done();

 private:
  void setState(bool loading, bool firstLoad);
  QString channelId_;
  QString selected_;
  std::vector<models::UserStruct> members_;
  bool searching_ = false, loading_ = false, firstLoad_ = true, noMore_ = false, failed_ = false;
  bool confirming_ = false;
  int page_ = 1;
  QString pendingSearch_;
  std::unique_ptr<QObject> debounce_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::chat
