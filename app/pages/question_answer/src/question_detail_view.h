// The portrait detail page of one question: what it shows (the question, a refusal, the placeholder, the
// bad-connection view), the question's own values, its two reactions and the favourite star, and its answers
// with their replies as rows told one by one. It reads the question's `QuestionDetail` of the root container,
// opened by the page's route (its ids, or a loaded question shown at once while the rest loads).
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include <memory>
#include <string>
#include <vector>

#include "app/pages/question_answer/src/mirrored_rows.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/question_answer/question_detail.h"
#include "provider/src/provider.h"

namespace korvella::qa {

class QuestionDetailView : public MirroredRows<bl::CommentPtr> {
  Q_OBJECT
  QML_ELEMENT
  // The route page this detail belongs to; its ids and question come from the route.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString postId READ postId NOTIFY keyChanged FINAL)
  // "loading", "failed", "question", or a refusal: "nonPublic", "missing", "hidden".
  Q_PROPERTY(QString view READ view NOTIFY changed FINAL)
  // The entry a jump brought to the top, highlighted once.
  Q_PROPERTY(QString jumpCommentId READ jumpCommentId NOTIFY changed FINAL)
  // Opened on an answer: the answer header stands a tenth down the view.
  Q_PROPERTY(bool jumped READ jumped NOTIFY changed FINAL)
  Q_PROPERTY(QString refusalText READ refusalText NOTIFY changed FINAL)
  Q_PROPERTY(bool member READ member NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(bool unsupported READ unsupported NOTIFY changed FINAL)
  Q_PROPERTY(bool blockedBanner READ blockedBanner NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(QString content READ content NOTIFY changed FINAL)
  // [url], a video by its thumbnail.
  Q_PROPERTY(QStringList images READ images NOTIFY changed FINAL)
  Q_PROPERTY(QString authorId READ authorId NOTIFY changed FINAL)
  Q_PROPERTY(QString askedText READ askedText NOTIFY changed FINAL)
  Q_PROPERTY(bool asked READ asked NOTIFY changed FINAL)
  Q_PROPERTY(bool liked READ liked NOTIFY changed FINAL)
  Q_PROPERTY(QString askText READ askText NOTIFY changed FINAL)
  Q_PROPERTY(QString helpfulText READ helpfulText NOTIFY changed FINAL)
  // While a reaction's request runs its button ignores taps.
  Q_PROPERTY(bool askBusy READ askBusy NOTIFY changed FINAL)
  Q_PROPERTY(bool helpfulBusy READ helpfulBusy NOTIFY changed FINAL)
  Q_PROPERTY(bool favorited READ favorited NOTIFY changed FINAL)
  // The star shows for a usable question, and for a deleted one only while favourited.
  Q_PROPERTY(bool starShown READ starShown NOTIFY changed FINAL)
  Q_PROPERTY(QString answerHeader READ answerHeader NOTIFY changed FINAL)
  // "loading", "more", "noMore" or "empty" (no answers at all).
  Q_PROPERTY(QString listEnd READ listEnd NOTIFY changed FINAL)
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)
  // The top bar's more button: 0 when hidden, the "more" glyph for the author and managers, else "share".
  Q_PROPERTY(int moreGlyph READ moreGlyph NOTIFY changed FINAL)
  // The question's service JSON for its share items, and its link.
  Q_PROPERTY(QVariantMap postJson READ postJson NOTIFY changed FINAL)
  Q_PROPERTY(QString shareLink READ shareLink NOTIFY keyChanged FINAL)
  // The answer or reply the next answer replies to: {commentId, content, userId}, empty for none.
  Q_PROPERTY(QVariantMap replyTarget READ replyTarget NOTIFY replyTargetChanged FINAL)
 public:
  enum Role {
    CommentIdRole = Qt::UserRole + 1,
    UserIdRole,
    ContentRole,
    TimeTextRole,
    LikeTextRole,
    IsReplyRole,  // a reply under an answer
    IsOpRole,     // written by the asker
    FailedRole,   // sending failed: a tap resends
    ExpandedRole,  // a long answer opened with "Expand"; kept while the page lives
    StatusRole,    // "sending", "failed" or "sent"
    LikedRole,
    ReplyCountRole,
    ImagesRole,      // at most three image addresses
    ImagesMoreRole,  // how many more than the three shown ("+n" on the third)
    HasMoreRole,     // the last loaded reply of an answer with more replies
    MoreLoadingRole,  // that answer's next reply page is loading
  };
  explicit QuestionDetailView(QObject* parent = nullptr);
  ~QuestionDetailView() override;

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  // Opens the detail without a route: by ids, or on a question already loaded.
  void open(bl::question_answer::QuestionDetailKey key, models::QuestionPostPtr question);
  // Opens the question without a route, jumping to answer or reply `commentId` when one is given.
  Q_INVOKABLE void openIds(const QString& channelId, const QString& postId, const QString& commentId = QString());
  QString jumpCommentId() const;
  bool jumped() const { return state_ && state_->jumped; }
  // The jump's glow is over: rows built later do not glow.
  Q_INVOKABLE void clearJump();

  QString channelId() const { return QString::fromStdString(key_.channelId); }
  QString postId() const { return QString::fromStdString(key_.postId); }
  QString view() const;
  QString refusalText() const;
  bool member() const { return member_; }
  QString communityId() const { return QString::fromStdString(communityId_); }
  bool unsupported() const;
  bool blockedBanner() const;
  QString title() const;
  QString content() const;
  QStringList images() const;
  QString authorId() const;
  QString askedText() const;
  bool asked() const;
  bool liked() const;
  QString askText() const;
  QString helpfulText() const;
  bool askBusy() const { return askBusy_; }
  bool helpfulBusy() const { return helpfulBusy_; }
  bool favorited() const;
  bool starShown() const;
  QString answerHeader() const;
  QString listEnd() const;
  int count() const { return int(rows_.size()); }

  // The reactions: a non-member is told to join first; a tap while its request runs does nothing.
  Q_INVOKABLE void toggleAsked();
  Q_INVOKABLE void toggleHelpful();
  Q_INVOKABLE void toggleFavorite();
  // The next page of answers, unless one is loading or none is left.
  Q_INVOKABLE void loadMore();
  // The gallery on the question's pictures at `index`.
  Q_INVOKABLE void openImage(int index);
  Q_INVOKABLE void expand(int row);

  int moreGlyph() const;
  QVariantMap postJson() const;
  QString shareLink() const;
  QVariantMap replyTarget() const;

  // A tap on a row: a failed entry is sent again, one being sent does nothing, else its answer's page opens with
  // the input shown. Gives "resend", "ignore", "open" or "join" (a non-member, told to join).
  Q_INVOKABLE QString tap(int row);
  // "Delete Comment" on a long press: a sent entry of one's own, or anyone's with manageMessages.
  Q_INVOKABLE bool offersDelete(int row) const;
  Q_INVOKABLE void remove(int row);
  Q_INVOKABLE void like(int row);
  // The answer input: its text goes out as an answer, or as a reply in the target's thread.
  Q_INVOKABLE void sendComment(const QString& text);
  Q_INVOKABLE void cancelReply();
  Q_INVOKABLE void completeInput();

 signals:
  void keyChanged();
  void changed();
  void replyTargetChanged();
  // Another screen asked for the answer input on this question.
  void inputRequested();
  void inputClosed();
  // A sent answer without a target: the answer header comes into view.
  void answerTopRequested();
  // A reply to this entry went out.
  void replySent(const QString& commentId);

 private:
  using Value = provider::AsyncValue<bl::question_answer::QuestionDetail::StatePtr>;
  void watch();
  void take(const Value& value);
  void onRows(const bl::RowChange& change);
  void detach();
  void react(bool ask);
  const models::QuestionPostModel* model() const;
  bool usable() const;
  bl::question_answer::QuestionDetail* notifier() const;
  std::shared_ptr<provider::Subscription> keepDetail() const;
  uint64_t permissionBits() const;
  bool mayOperate() const;
  bl::CommentPtr at(int row) const;
  void listen();

  QString pageKey_;
  bl::question_answer::QuestionDetailKey key_;
  models::QuestionPostPtr paramModel_;
  std::string jumpTo_;  // jumped to once the question has loaded
  std::string communityId_;
  bool member_ = false, questionPublic_ = true, loading_ = false, failed_ = false;
  bool askBusy_ = false, helpfulBusy_ = false, favoriteBusy_ = false;
  bl::question_answer::QuestionDetail::StatePtr state_;
  provider::Subscription sub_;
  bl::CommentPtr reply_;
  std::vector<GlobalEventSubscription> events_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::qa
