// What lies over and around a conversation's rows: the folds of blocked authors' runs, the group-call banner and
// its attendees, the deleted-account check of the composer and the screen-capture guard of encrypted talks.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtGui/QColor>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data_access_layer/src/models/message.h"
#include "provider/src/provider.h"

namespace korvella::im {

// ---- blocked authors ----

enum class FoldKind { none, box, hidden };

// What a row of the list shows for a blocked author's run of merged messages: the folded box at the run's newest
// message, an empty row for the others.
struct FoldMark {
  FoldKind kind = FoldKind::none;
  // For a box: the run, oldest first, whether the "New Message" divider falls inside it, and whether it starts a day.
  std::vector<models::MessagePtr> messages;
  bool divider = false;
  bool newDay = false;
};

// One mark per row of `newestFirst` (row 0 = newest), built bottom-up as the list builds its rows.
std::vector<FoldMark> blockedFolds(std::span<const models::MessagePtr> newestFirst,
                                   const std::function<bool(const std::string& userId)>& blocked,
                                   const std::string& ownId, std::optional<int64_t> dividerId);
// The same over pointers to the rows' own messages, into `out` (default marks): a pass over a few rows copies no
// shared pointer and takes no heap for its marks. Rows past `out.size()` are only the older context of the marked
// ones: no mark is worked out for them.
void blockedFolds(std::span<const models::MessagePtr* const> newestFirst,
                  const std::function<bool(const std::string& userId)>& blocked, const std::string& ownId,
                  std::optional<int64_t> dividerId, std::span<FoldMark> out);

// ---- group calls ----

// The banner over a group's list: a call runs in the group, the user is in none of its rooms here and not among
// its attendees.
bool groupCallBannerShown(bool groupChat, const std::vector<std::string>& attendees, const std::string& ownId,
                          const std::optional<std::string>& currentRoomId, const std::string& channelId);
// Whether an attendee's user name shows under the display name: only where member profiles are private is it
// left out, and then not for a bot, the user or a friend.
bool callMemberUsernameShown(bool profilesPrivate, bool bot, bool self, bool friendOfUser);
// At most 15 people may already be in a call the user joins.
inline bool canJoinGroupCall(int attendees) { return attendees < 16; }

// The call of one group conversation as its list and the attendee dialog show it.
class GroupCallState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  Q_PROPERTY(bool showBanner READ showBanner NOTIFY changed FINAL)
  // {userId, video, audio, showUsername} per attendee.
  Q_PROPERTY(QVariantList attendees READ attendees NOTIFY changed FINAL)
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)
 public:
  explicit GroupCallState(QObject* parent = nullptr);
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool showBanner() const { return showBanner_; }
  QVariantList attendees() const { return attendees_; }
  int count() const { return int(attendees_.size()); }

  // Asks the service who is in the call.
  Q_INVOKABLE void fetch();
  // Opens the group's call with the microphone on or off; false when the call is full.
  Q_INVOKABLE bool join(bool microphoneOn);

  // Where the call screens open a group's call; nothing until they are installed.
  static std::function<void(const std::string& channelId, bool microphoneOn)>& openGroupVideoRoom();

 signals:
  void changed();

 private:
  void refresh();
  QString channelId_;
  bool showBanner_ = false;
  QVariantList attendees_;
  provider::Subscription attendeesSub_, roomSub_, dmSub_, privateSub_;
  // Each attendee's record and friendship, which decide the user-name line.
  std::map<std::string, std::vector<provider::Subscription>> userSubs_;
};

// ---- deleted accounts ----

// Whether the partner of a conversation deleted the account: the record is read once, the partner watched.
class DmRecipientDeleted : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  Q_PROPERTY(bool deleted READ deleted NOTIFY changed FINAL)
 public:
  explicit DmRecipientDeleted(QObject* parent = nullptr) : QObject(parent) {}
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool deleted() const { return deleted_; }

 signals:
  void changed();

 private:
  void refresh();
  QString channelId_;
  std::string recipient_;
  bool deleted_ = false;
  provider::Subscription userSub_;
};

// ---- screen capture ----

// Desktop Linux has no call that keeps a window out of captures; the guard keeps what was asked so the rest of the
// client (and its tests) see one answer, and a platform layer can act on it where one exists.
class ScreenCaptureGuard {
 public:
  struct Request {
    bool on = false;
    double blur = 0;
    QColor overlay;
    bool operator==(const Request&) const = default;
  };
  static ScreenCaptureGuard& instance();
  void setProtected(bool on, double blur, QColor overlay);
  const Request& current() const { return current_; }
  // Every request so far, oldest first.
  const std::vector<Request>& history() const { return history_; }
  void clearHistory() { history_.clear(); }

 private:
  Request current_;
  std::vector<Request> history_;
};

// Puts an encrypted conversation under the guard while its list shows loaded rows.
class CryptoChatWrapper : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  Q_PROPERTY(bool loaded READ loaded WRITE setLoaded NOTIFY changed FINAL)
  Q_PROPERTY(bool guarded READ guarded NOTIFY changed FINAL)
 public:
  explicit CryptoChatWrapper(QObject* parent = nullptr) : QObject(parent) {}
  ~CryptoChatWrapper() override;
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool loaded() const { return loaded_; }
  void setLoaded(bool loaded);
  bool guarded() const { return guarded_; }

 signals:
  void changed();

 private:
  void refresh();
  QString channelId_;
  bool loaded_ = false;
  bool guarded_ = false;
  provider::Subscription dmSub_;
};

}  // namespace korvella::im
