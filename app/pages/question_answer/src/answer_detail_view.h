// The portrait detail page of one answer: its question's title, the answer itself (author, text, images, likes),
// a gate for non-members of a non-public community and for questions visible only to their author, and the
// answer's comments with their replies as rows told one by one. It reads the answer's `AnswerDetail` of the root
// container, opened by the page's route; the question's title comes from its `QuestionDetail`.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtQml/qqml.h>

#include <memory>
#include <string>
#include <vector>

#include "app/pages/question_answer/src/mirrored_rows.h"
#include "kvl_design/src/components/button/pending.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/question_answer/question_detail.h"
#include "provider/src/provider.h"

namespace korvella::qa {

class AnswerDetailView : public MirroredRows<bl::CommentPtr> {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString postId READ postId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString answerId READ answerId NOTIFY keyChanged FINAL)
  // The route asked for the input at once.
  Q_PROPERTY(bool autoShowInput READ autoShowInput NOTIFY keyChanged FINAL)
  // "loading", "failed", "answer", or a refusal: "nonPublic", "missing", "hidden".
  Q_PROPERTY(QString view READ view NOTIFY changed FINAL)
  Q_PROPERTY(QString refusalText READ refusalText NOTIFY changed FINAL)
  Q_PROPERTY(bool member READ member NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(QString authorId READ authorId NOTIFY changed FINAL)
  Q_PROPERTY(QString content READ content NOTIFY changed FINAL)
  Q_PROPERTY(QStringList images READ images NOTIFY changed FINAL)
  // "Replied at" and the answer's relative time.
  Q_PROPERTY(QString timeText READ timeText NOTIFY changed FINAL)
  // The question's "12View · 25Answer".
  Q_PROPERTY(QString statsText READ statsText NOTIFY changed FINAL)
  Q_PROPERTY(QString commentCount READ commentCount NOTIFY changed FINAL)
  Q_PROPERTY(bool liked READ liked NOTIFY changed FINAL)
  Q_PROPERTY(QString likeText READ likeText NOTIFY changed FINAL)
  Q_PROPERTY(QString commentHeader READ commentHeader NOTIFY changed FINAL)
  // Whether the user may comment here; without it the input reads "No permission to input".
  Q_PROPERTY(bool mayComment READ mayComment NOTIFY changed FINAL)
  // "loading", "more", "noMore" or "empty".
  Q_PROPERTY(QString listEnd READ listEnd NOTIFY changed FINAL)
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)
  // The comment a jump brought to the top, highlighted once; jumped: the comments header stands a tenth down.
  Q_PROPERTY(QString jumpCommentId READ jumpCommentId NOTIFY changed FINAL)
  Q_PROPERTY(bool jumped READ jumped NOTIFY changed FINAL)
  // The comment the next comment replies to: {commentId, content, userId}, empty for the answer itself.
  Q_PROPERTY(QVariantMap replyTarget READ replyTarget NOTIFY replyTargetChanged FINAL)
 public:
  enum Role {
    CommentIdRole = Qt::UserRole + 1,
    UserIdRole,
    ContentRole,
    TimeTextRole,
    LikeTextRole,
    IsReplyRole,        // a reply under a comment
    QuotedUserIdRole,   // the writer a reply answers; empty for a comment, or when its root is not loaded
    StatusRole,         // "sending", "failed", "pending" or "sent"
    LikedRole,
    ImagesRole,
    HasMoreRole,        // the last loaded reply of a thread with more
    MoreLoadingRole,
    IsAuthorRole,       // written by the answer's author
  };
  explicit AnswerDetailView(QObject* parent = nullptr);
  ~AnswerDetailView() override;

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  // Opens the detail without a route, jumping to `commentId` when one is given.
  Q_INVOKABLE void openIds(const QString& channelId, const QString& postId, const QString& answerId,
                           const QString& commentId = {});

  QString channelId() const { return QString::fromStdString(key_.channelId); }
  QString postId() const { return QString::fromStdString(key_.postId); }
  QString answerId() const { return QString::fromStdString(key_.answerId); }
  bool autoShowInput() const { return autoShowInput_; }
  QString view() const;
  QString refusalText() const;
  bool member() const { return member_; }
  QString communityId() const { return QString::fromStdString(communityId_); }
  QString title() const;
  QString authorId() const;
  QString content() const;
  QStringList images() const;
  QString timeText() const;
  QString statsText() const;
  QString commentCount() const;
  bool liked() const;
  QString likeText() const;
  QString commentHeader() const;
  bool mayComment() const;
  QString listEnd() const;
  int count() const { return int(rows_.size()); }
  QVariantMap replyTarget() const;
  QString jumpCommentId() const;
  bool jumped() const { return state_ && state_->jumped; }
  Q_INVOKABLE void clearJump();

  // The answer's like: a non-member is told to join first.
  Q_INVOKABLE void toggleLike();
  Q_INVOKABLE void loadMore();
  // A tap on a row: a failed comment is sent again, one being sent does nothing, without the comment right a
  // warning, else it becomes the reply target. Gives "resend", "ignore", "noPermission", "join" or "reply".
  Q_INVOKABLE QString tap(int row);
  // "View more comments" under a row: the thread's next page of replies.
  Q_INVOKABLE void viewMore(int row);
  Q_INVOKABLE bool offersDelete(int row) const;
  Q_INVOKABLE void remove(int row);
  Q_INVOKABLE void like(int row);
  // The input's text goes out as a comment on the answer, or as a reply in the target's thread.
  Q_INVOKABLE void sendComment(const QString& text);
  // The comment button: opens the input on the answer itself when the user may comment.
  Q_INVOKABLE bool commentOnAnswer();
  Q_INVOKABLE void cancelReply();
  // A tap on the question's title opens the question, for members.
  Q_INVOKABLE void openQuestion();
  // The join bar's button, for someone outside the question's community.
  Q_INVOKABLE korvella::design::Pending* join();
  // The gallery on the answer's pictures at `index`.
  Q_INVOKABLE void openImage(int index);

 signals:
  void keyChanged();
  void changed();
  void replyTargetChanged();
  void inputRequested();
  // A comment on the answer was sent: the comments header comes into view.
  void headerRequested();
  // A reply to comment `commentId` was sent: the page scrolls on when that comment sat near the bottom.
  void replySent(const QString& commentId);

 private:
  using Value = provider::AsyncValue<bl::question_answer::AnswerDetail::StatePtr>;
  void open(bl::question_answer::AnswerDetailKey key, bool autoShowInput);
  void take(const Value& value);
  void detach();
  bl::question_answer::AnswerDetail* notifier() const;
  uint64_t permissionBits() const;
  bool mayOperate() const;
  bl::question_answer::QuestionDetail::StatePtr questionState() const;
  const models::QuestionPostModel* question() const;
  bl::CommentPtr at(int row) const;

  QString pageKey_;
  bl::question_answer::AnswerDetailKey key_;
  bool autoShowInput_ = false;
  std::string jumpTo_;  // the route's comment id, jumped to once the answer has loaded
  std::string communityId_;
  bool member_ = false, loading_ = false, failed_ = false, likeBusy_ = false;
  bl::question_answer::AnswerDetail::StatePtr state_;
  provider::Subscription sub_, questionSub_;
  bl::CommentPtr reply_;
  GlobalEventSubscription jumpSub_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::qa
