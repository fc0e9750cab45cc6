// The full-screen pager of a circle's video posts: which posts it holds, the one in view, their players and
// what shows over them. The gallery record of the circle is the content state's; the page only moves it. A
// refusal (post deleted, hidden from the viewer) belongs to its post, so the other videos stay reachable; a
// circle closed to the viewer refuses the whole page. The share sheet and its link follow the post in view.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <memory>
#include <vector>

#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/circle/circle_detail.h"
#include "business_layer/src/providers/circle/circle_video_gallery.h"
#include "provider/src/provider.h"

namespace korvella::circle {

class CircleVideoGalleryView : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The route page this gallery belongs to; its post or ids come from the route.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString circleId READ circleId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString openedPostId READ openedPostId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool member READ member NOTIFY keyChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY galleryChanged FINAL)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY galleryChanged FINAL)
  Q_PROPERTY(QString currentPostId READ currentPostId NOTIFY galleryChanged FINAL)
  // Set when the circle is closed to the viewer: the whole page shows only this.
  Q_PROPERTY(QString pageRefusal READ pageRefusal NOTIFY galleryChanged FINAL)
  // The more button's glyph for the post in view; 0 when the button is absent.
  Q_PROPERTY(int moreGlyph READ moreGlyph NOTIFY galleryChanged FINAL)
  Q_PROPERTY(QString shareLink READ shareLink NOTIFY galleryChanged FINAL)
  Q_PROPERTY(QVariantMap currentPostJson READ currentPostJson NOTIFY galleryChanged FINAL)
 public:
  explicit CircleVideoGalleryView(QObject* parent = nullptr);
  ~CircleVideoGalleryView() override;

  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  // Opens on a loaded post, or (without one) by ids, waiting for the post's detail.
  void open(std::string circleId, std::string postId, models::PostPtr post);
  Q_INVOKABLE void openIds(const QString& circleId, const QString& postId);

  QString circleId() const { return QString::fromStdString(circleId_); }
  QString openedPostId() const { return QString::fromStdString(openedPostId_); }
  QString communityId() const { return QString::fromStdString(communityId_); }
  bool member() const { return member_; }
  int count() const;
  int currentIndex() const;
  QString currentPostId() const;
  QString pageRefusal() const;
  int moreGlyph() const;
  QString shareLink() const;
  QVariantMap currentPostJson() const;

  // What the page of one post shows: {postId, poster, ratio, videoWidth, videoHeight, authorId, title, content,
  // collapsedText, publishedText}.
  Q_INVOKABLE QVariantMap postAt(int index) const;
  // That post's own refusal text, empty when it may be watched.
  Q_INVOKABLE QString refusalAt(int index) const;
  // The post's design player, null until the gallery has prepared it.
  Q_INVOKABLE QObject* playerAt(int index) const;
  // The volume a page sets on its player: none while the user is in a call.
  Q_INVOKABLE double volume() const;
  // The pager's position as it scrolls (fractional between pages).
  Q_INVOKABLE void setPage(double page);
  // The gallery the opener kept alive lives from now on as long as this page.
  Q_INVOKABLE void releaseKeepAlive();
  // "Edit again" of the post in view.
  Q_INVOKABLE void editCurrent() const;

 signals:
  void keyChanged();
  void galleryChanged();

 private:
  bl::CircleVideoGallery* gallery() const;
  bl::CircleVideoGalleryPtr galleryState() const;
  models::PostPtr postAtIndex(int index) const;
  void takeDetail();
  bool manageCircle() const;

  QString pageKey_;
  std::string circleId_, openedPostId_, communityId_;
  models::PostPtr openedModel_;
  bool member_ = false, circlePublic_ = true, detailMissing_ = false;
  provider::Subscription gallerySub_, detailSub_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The panel of one video post: it opens the post's sheet when its bar asks, and with the comment right the
// sheet's input a moment later.
class CircleVideoPanel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString circleId MEMBER circleId_ NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString postId MEMBER postId_ NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString communityId MEMBER communityId_ NOTIFY keyChanged FINAL)
 public:
  explicit CircleVideoPanel(QObject* parent = nullptr);
  ~CircleVideoPanel() override;
  // Sent once the sheet is open: the comment tab opens its input.
  Q_INVOKABLE void focusInput();

 signals:
  void keyChanged();
  // Open the sheet; with `focusLater` the input follows 200 ms later.
  void sheetRequested(bool focusLater);

 private:
  QString circleId_, postId_, communityId_;
  std::vector<GlobalEventSubscription> events_;
};

}  // namespace korvella::circle
