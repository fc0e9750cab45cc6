// What the circle post pages show of a post's detail: the flat comment list as a list model (one row per
// loaded comment, replies after their comment, told by row and never reset), the action bar's counts and
// actions, and the paged list of the users who liked the post. All three read the post's `CircleDetail` of
// the root provider container and act through it and the event bus.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/circle/circle_detail.h"
#include "provider/src/provider.h"

namespace korvella::circle {

// Runs a request of a circle page without waiting for it; a failure is only logged, after `what`.
QCoro::Task<> circleDetached(QCoro::Task<> task, const char* what);

// Whether the viewer may see the posts of the circle: the previewed community's own flag once it is loaded, for a
// non-member the post's community flags, else yes.
bool getCirclePublic(const std::string& communityId, const models::PostModel* post);

// Sends a comment on the post, answering `reply` when set, without waiting; then fires the jump event by which
// the post's pages bring it into view.
void sendPostComment(const bl::CircleDetailKey& key, const models::PostModel& post, const bl::CommentPtr& reply,
                     const QString& text);
// The answered comment as the input's reply banner reads it: {commentId, content, userId}, empty for none.
QVariantMap replyBanner(const bl::CommentPtr& reply);

// The detail record of one post, followed while the key is set.
class DetailWatch {
 public:
  using State = bl::PostDetailState<models::PostModel>;
  // `changed` runs after every notification; `swapped` when another record (or none) is shown.
  void watch(const bl::CircleDetailKey& key, std::function<void()> changed, std::function<void()> swapped);
  void stop();
  const std::shared_ptr<State>& state() const { return state_; }
  bl::circle::CircleDetail* detail() const;
  const bl::CircleDetailKey& key() const { return key_; }

 private:
  bl::CircleDetailKey key_;
  provider::Subscription sub_;
  std::shared_ptr<State> state_;
};

// The post's comments, one row each.
class CircleCommentList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString circleId READ circleId WRITE setCircleId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString postId READ postId WRITE setPostId NOTIFY keyChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged FINAL)
  // "loading", "gap", "noMore" or "empty": what follows the rows.
  Q_PROPERTY(QString listEnd READ listEnd NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY stateChanged FINAL)
  // The desktop list's left inset for this post's kind.
  Q_PROPERTY(double webInset READ webInset NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString jumpCommentId READ jumpCommentId NOTIFY stateChanged FINAL)
 public:
  enum Role {
    CommentIdRole = Qt::UserRole + 1,
    AuthorIdRole,
    IsReplyRole,
    ByPostAuthorRole,
    QuotedAuthorIdRole,  // empty when the answered reply is not loaded
    ContentRole,
    HasTextRole,
    HasAttachmentRole,
    AttachmentRole,  // {url, isImage, width, height}
    TimeTextRole,
    StatusLineRole,  // "time", "sending", "failed", "timeAndReply"
    IsLikedRole,
    LikeTextRole,
    CanLikeRole,
    ShowMoreRepliesRole,
    RepliesLoadingRole,
    ExpandedRole,
    EntryRole,  // all of the above as one CommentEntry
  };
  explicit CircleCommentList(QObject* parent = nullptr);
  ~CircleCommentList() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString circleId() const { return QString::fromStdString(key_.circleId); }
  void setCircleId(const QString& id);
  QString postId() const { return QString::fromStdString(key_.postId); }
  void setPostId(const QString& id);
  int count() const { return int(rows_.size()); }
  bool loaded() const { return bool(watch_.state()); }
  QString listEnd() const;
  QString communityId() const;
  double webInset() const;
  QString jumpCommentId() const;

  // A tap on the row: resend a failed comment, warn without the comment right, else ask for the reply input.
  // Answers what was done: "resend", "ignore", "noPermission" or "reply".
  Q_INVOKABLE QString tap(int row);
  // Whether a long press on the row offers "Delete Comment".
  Q_INVOKABLE bool offersDelete(int row) const;
  Q_INVOKABLE void remove(int row);
  // The like control: members only (else the join prompt), sent comments only.
  Q_INVOKABLE void like(int row);
  // "View more comments": the thread's next reply page, inserted after the row.
  Q_INVOKABLE void viewMore(int row);
  // The next page of comments, when one is due and none is loading.
  Q_INVOKABLE void loadMore();
  Q_INVOKABLE void setExpanded(int row, bool expanded);
  // The jumped-to comment has been highlighted.
  Q_INVOKABLE void clearJump();
  // A row's picture opened in the gallery.
  Q_INVOKABLE void openAttachment(int row);

  // How long the jumped-to comment glows and then fades; tests shorten them.
  static int& highlightMs();
  static int& fadeMs();
  Q_INVOKABLE int highlightDuration() const { return highlightMs(); }
  Q_INVOKABLE int fadeDuration() const { return fadeMs(); }

  // Where the row's decisions reach; unset members take the process's own.
  struct Ports {
    std::function<void(const QString&)> warningToast;
    std::function<void(const models::AttachmentStruct&)> openGallery;
  };
  static Ports& ports();

 signals:
  void keyChanged();
  void stateChanged();
  // The user asked to reply to the row (after the focus event was fired).
  void replyRequested(int row);

 private:
  void rewatch();
  void swapped();
  void changed();
  void onRows(const bl::RowChange& change);
  void refreshDerived(int from, int to);
  bool mayComment() const;
  bl::CommentPtr at(int row) const;
  bl::CircleDetailKey key_;
  DetailWatch watch_;
  std::vector<bl::CommentPtr> rows_;
  std::vector<uint8_t> derived_;  // showMore | loading << 1, as last told
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The action bar of a post: its counts and like flag, and what its controls do.
class CirclePostBar : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString circleId READ circleId WRITE setCircleId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString postId READ postId WRITE setPostId NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
  Q_PROPERTY(bool liked READ liked NOTIFY changed FINAL)
  Q_PROPERTY(int likeNumber READ likeNumber NOTIFY changed FINAL)
  Q_PROPERTY(QString likeText READ likeText NOTIFY changed FINAL)
  Q_PROPERTY(QString commentText READ commentText NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(QStringList likerIds READ likerIds NOTIFY changed FINAL)
 public:
  explicit CirclePostBar(QObject* parent = nullptr);
  QString circleId() const { return QString::fromStdString(key_.circleId); }
  void setCircleId(const QString& id);
  QString postId() const { return QString::fromStdString(key_.postId); }
  void setPostId(const QString& id);
  bool loaded() const;
  bool liked() const;
  int likeNumber() const;
  QString likeText() const;
  QString commentText() const;
  QString communityId() const;
  QStringList likerIds() const;

  // The like control; `wanted` is the state asked for, ignored when it is already shown.
  Q_INVOKABLE void like(bool wanted);
  // The prompt: the video gallery's input in video mode, else the comment input when the user may comment.
  Q_INVOKABLE void prompt(bool videoMode, bool mayComment);
  // The comment control: the video gallery's comment list in video mode, else the comments brought into view.
  Q_INVOKABLE void comments(bool videoMode);

 signals:
  void keyChanged();
  void changed();

 private:
  void rewatch();
  bl::CircleDetailKey key_;
  DetailWatch watch_;
};

// The users who liked a post, 50 a page.
class CircleLikeList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString circleId MEMBER circleId_ NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString postId MEMBER postId_ NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool firstLoad READ firstLoad NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged FINAL)
  // The first page failed: the bad-connection view with "Reload" stands in for the list.
  Q_PROPERTY(bool failed READ failed NOTIFY stateChanged FINAL)
  // The first page came back empty.
  Q_PROPERTY(bool empty READ empty NOTIFY stateChanged FINAL)
 public:
  enum Role { UserIdRole = Qt::UserRole + 1 };
  static constexpr int kPageSize = 50;
  explicit CircleLikeList(QObject* parent = nullptr);
  ~CircleLikeList() override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  bool firstLoad() const { return firstLoad_; }
  bool busy() const { return busy_; }
  bool hasMore() const { return hasMore_; }
  bool failed() const { return failed_ && users_.empty(); }
  bool empty() const { return !firstLoad_ && !failed_ && users_.empty(); }

  // Page 1 again, replacing the list; joins a refresh that runs.
  Q_INVOKABLE void reload();
  Q_INVOKABLE void loadMore();

 signals:
  void keyChanged();
  void stateChanged();

 private:
  QCoro::Task<> load(bool refresh);
  QString circleId_, postId_;
  std::vector<QString> users_;
  int64_t page_ = 0;  // the last page read
  bool firstLoad_ = true, busy_ = false, hasMore_ = true, failed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The shared geometry and texts of the circle widgets, for QML.
class CircleWidgets : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE double circleRatio(double width, double height) const;
  Q_INVOKABLE QSizeF commentImageSize(double width, double height) const;
  // {shown, width, step}
  Q_INVOKABLE QVariantMap likeAvatars(int users, double size) const;
  Q_INVOKABLE QString formatNum(double n) const;
  // Whether the page with this key is a video gallery (else a post's detail): what a phone browser's post page,
  // grown out of its card, holds.
  Q_INVOKABLE bool opensGallery(const QString& pageKey) const;
};

}  // namespace korvella::circle
