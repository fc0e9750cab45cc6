// The comment tab of a video post's sheet: the post's comments without its body, the action bar and the comment
// input over them. The state lives as long as the page, so switching tabs keeps the list, the reply target and
// the typed text. The tab sheet around it counts the post's comments and likes as the bus reports changes.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <memory>
#include <vector>

#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/circle/circle_detail.h"
#include "provider/src/provider.h"

namespace korvella::circle {

class CircleCommentListPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString circleId READ circleId WRITE setCircleId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString postId READ postId WRITE setPostId NOTIFY keyChanged FINAL)
  // "loading", "failed", "empty" or "list".
  Q_PROPERTY(QString view READ view NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(bool inputShown READ inputShown NOTIFY inputShownChanged FINAL)
  // The comment the next comment answers: {commentId, content, userId}, empty for none.
  Q_PROPERTY(QVariantMap replyTarget READ replyTarget NOTIFY replyTargetChanged FINAL)
 public:
  explicit CircleCommentListPageState(QObject* parent = nullptr);
  ~CircleCommentListPageState() override;

  QString circleId() const { return QString::fromStdString(key_.circleId); }
  void setCircleId(const QString& id);
  QString postId() const { return QString::fromStdString(key_.postId); }
  void setPostId(const QString& id);
  QString view() const;
  QString communityId() const;
  bool inputShown() const { return inputShown_; }
  QVariantMap replyTarget() const;

  // The input sent: the comment goes out, the jump event follows, the input closes.
  Q_INVOKABLE void sendComment(const QString& text);
  // A tap outside the input, its completion or a tab change: the input closes, the text stays.
  Q_INVOKABLE void completeInput();
  Q_INVOKABLE void cancelReply();

 signals:
  void keyChanged();
  void changed();
  void inputShownChanged();
  void replyTargetChanged();
  // The input opened: focus it a moment later.
  void focusRequested();
  // A top-level comment went to the head of the list: bring it into view.
  void topRequested();

 private:
  void rewatch();
  void take(const provider::AsyncValue<bl::circle::CircleDetail::StatePtr>& value);

  bl::CircleDetailKey key_;
  provider::Subscription sub_;
  bl::circle::CircleDetail::StatePtr state_;
  bool loading_ = true, failed_ = false, inputShown_ = false;
  bl::CommentPtr reply_;
  std::vector<GlobalEventSubscription> events_;
};

// The counts on the tabs of a video post's sheet: they follow the post as the bus reports its updates.
class CircleVideoTabs : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString circleId MEMBER circleId_ NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString postId MEMBER postId_ NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString commentsTitle READ commentsTitle NOTIFY changed FINAL)
  Q_PROPERTY(QString likesTitle READ likesTitle NOTIFY changed FINAL)
 public:
  explicit CircleVideoTabs(QObject* parent = nullptr);
  ~CircleVideoTabs() override;
  QString commentsTitle() const;
  QString likesTitle() const;

  // The sheet opened: the post and its first comment page are read again.
  Q_INVOKABLE void refresh();
  // A tab changed or the tab bar was tapped: the comment input closes.
  Q_INVOKABLE void closeInput();

 signals:
  void keyChanged();
  void changed();

 private:
  void readCounts();
  QString circleId_, postId_;
  int64_t comments_ = 0, likes_ = 0;
  bool seen_ = false;  // the bus has reported the post
  provider::Subscription sub_;
  std::vector<GlobalEventSubscription> events_;
};

}  // namespace korvella::circle
