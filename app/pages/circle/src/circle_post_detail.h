// The portrait detail page of one circle post: what it shows (the post, a refusal, the placeholder, the
// bad-connection view), the post's own values and what its like area, more button and comment input do. It
// reads the post's `CircleDetail` of the root container, opened by the page's route (its ids or a loaded
// post, and the comment to jump to); a page opened with a post shows it at once, one opened by ids waits.
// The page follows the bus: the focus event opens its input, the jump event scrolls it, a deleted post or
// its community's pop closes it.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/circle/circle_detail.h"
#include "kvl_design/src/components/button/pending.h"
#include "provider/src/provider.h"

namespace korvella::circle {

class CirclePostDetail : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The route page this detail belongs to; its ids, post and comment come from the route.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString circleId READ circleId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString postId READ postId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString jumpCommentId READ jumpCommentId NOTIFY keyChanged FINAL)
  // "loading", "failed", "post", or a refusal: "nonPublic", "missing", "hidden".
  Q_PROPERTY(QString view READ view NOTIFY changed FINAL)
  Q_PROPERTY(QString refusalText READ refusalText NOTIFY changed FINAL)
  Q_PROPERTY(bool member READ member NOTIFY changed FINAL)
  Q_PROPERTY(bool jumpMode READ jumpMode NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(QString authorId READ authorId NOTIFY changed FINAL)
  Q_PROPERTY(bool unsupported READ unsupported NOTIFY changed FINAL)
  // A video post plays in the video gallery, which takes the page's place.
  Q_PROPERTY(bool videoPost READ videoPost NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(QString topicText READ topicText NOTIFY changed FINAL)
  Q_PROPERTY(QString content READ content NOTIFY changed FINAL)
  // The body is an article's text, shown as it stands; else it is the message markdown.
  Q_PROPERTY(bool richBody READ richBody NOTIFY changed FINAL)
  // A rich body's Delta as JSON text, for the read-only rich-text view; empty otherwise.
  Q_PROPERTY(QString contentDelta READ contentDelta NOTIFY changed FINAL)
  Q_PROPERTY(QString publishedText READ publishedText NOTIFY changed FINAL)
  // [{url, isVideo, tall, ratio, videoUrl, width, height}], none for a rich-text post; a video's url is its
  // thumbnail.
  Q_PROPERTY(QVariantList images READ images NOTIFY changed FINAL)
  // How many entries images holds, without building them.
  Q_PROPERTY(int mediaCount READ mediaCount NOTIFY changed FINAL)
  Q_PROPERTY(bool liked READ liked NOTIFY changed FINAL)
  Q_PROPERTY(QString likeLine READ likeLine NOTIFY changed FINAL)
  Q_PROPERTY(QStringList likerIds READ likerIds NOTIFY changed FINAL)
  Q_PROPERTY(QString commentHeader READ commentHeader NOTIFY changed FINAL)
  Q_PROPERTY(int commentCount READ commentCount NOTIFY changed FINAL)
  // The more button's glyph; 0 when the button is absent.
  Q_PROPERTY(int moreGlyph READ moreGlyph NOTIFY changed FINAL)
  Q_PROPERTY(QString shareLink READ shareLink NOTIFY keyChanged FINAL)
  Q_PROPERTY(QVariantMap postJson READ postJson NOTIFY changed FINAL)
  // The comment the next comment answers: {commentId, content, userId}, empty for none.
  Q_PROPERTY(QVariantMap replyTarget READ replyTarget NOTIFY replyTargetChanged FINAL)
 public:
  explicit CirclePostDetail(QObject* parent = nullptr);
  ~CirclePostDetail() override;

  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  // Opens the detail without a route: by ids, or (with `post` set) on a loaded post.
  void open(bl::CircleDetailKey key, std::shared_ptr<const models::PostModel> post, std::optional<QString> jumpTo);
  // "Edit again": the media or rich-text editor of the shown post, which resumes a kept edit of it.
  Q_INVOKABLE void editPost();
  // The same for any post shown elsewhere (the video gallery's post in view).
  static void editPost(const models::PostModel& post);
  Q_INVOKABLE void openIds(const QString& circleId, const QString& postId, const QString& jumpTo = {});

  QString circleId() const { return QString::fromStdString(key_.circleId); }
  QString postId() const { return QString::fromStdString(key_.postId); }
  QString jumpCommentId() const { return jumpTo_.value_or(QString()); }
  QString view() const;
  QString refusalText() const;
  bool member() const { return member_; }
  bool jumpMode() const;
  QString communityId() const;
  QString authorId() const;
  bool unsupported() const;
  bool videoPost() const;
  QString title() const;
  QString topicText() const;
  QString content() const;
  bool richBody() const;
  QString contentDelta() const;
  QString publishedText() const;
  QVariantList images() const;
  int mediaCount() const;
  bool liked() const;
  QString likeLine() const;
  QStringList likerIds() const;
  QString commentHeader() const;
  int commentCount() const;
  int moreGlyph() const;
  QString shareLink() const;
  QVariantMap postJson() const;
  QVariantMap replyTarget() const;

  // The picture pager's height on a screen of this size.
  Q_INVOKABLE double pagerHeight(double screenWidth, double screenHeight) const;
  Q_INVOKABLE double endGap() const;
  // The like area's heart and its line pass the member check first.
  Q_INVOKABLE void like();
  Q_INVOKABLE bool mayOpenLikes() const;
  // A comment tapped for a reply: whether its bottom lay within 20 px of the viewport's bottom.
  Q_INVOKABLE void noteOverBottom(const QString& commentId, double top, double height, double viewportHeight);
  // The input sent: the comment goes out, the jump event follows, the input closes.
  Q_INVOKABLE void sendComment(const QString& text);
  // A tap outside the input, or the input's completion: the input closes, the text stays.
  Q_INVOKABLE void completeInput();
  Q_INVOKABLE void cancelReply();
  // A link tapped in the body goes along the in-app chain, in the post's community.
  Q_INVOKABLE void openLink(const QString& link);
  // The previewer over the post's attachments, from `index`.
  Q_INVOKABLE void openMedia(int index, const QString& heroPrefix);
  // The join bar of someone outside the post's community: joins it, then the home shows it.
  Q_INVOKABLE korvella::design::Pending* join();

 signals:
  void keyChanged();
  void changed();
  void replyTargetChanged();
  // Open the input and focus it a moment later.
  void inputRequested();
  void inputClosed();
  // Bring the comment header into view (3 or more comments aligned to the top, fewer at 0.8).
  void commentTopRequested();
  // Scroll the list 100 px further: the replied-to comment lay near the bottom edge.
  void nudgeRequested();
  void closeRequested();

 private:
  void watch();
  void take(const provider::AsyncValue<bl::circle::CircleDetail::StatePtr>& value);
  QCoro::Task<> settle(bl::circle::CircleDetail::StatePtr state);
  const models::PostModel* model() const;
  bool manageCircle() const;
  void listen();

  QString pageKey_;
  bl::CircleDetailKey key_;
  std::shared_ptr<const models::PostModel> paramModel_;
  std::optional<QString> jumpTo_;
  provider::Subscription sub_;
  bl::circle::CircleDetail::StatePtr state_;
  bool loading_ = true, failed_ = false, member_ = false, circlePublic_ = true, settling_ = false;
  std::string communityId_;
  bl::CommentPtr reply_;
  std::map<std::string, bool> overBottom_;
  std::vector<GlobalEventSubscription> events_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::circle
