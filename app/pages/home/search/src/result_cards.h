// What the cards among search results and notifications show: the link previews of a message found by the
// link search, and the circle notification card's link, cover and avatars.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvella::home::search {

// Bit value 2 of a message's flags: its link previews are suppressed.
inline constexpr int64_t kNoLinkPreviewFlag = 2;

struct SearchPreviewChoice {
  enum Mode { cards, fallback, nothing } mode = nothing;
  std::vector<size_t> links;  // with `cards`: the positions of the links that get a card
  bool operator==(const SearchPreviewChoice&) const = default;
};
// `displayable(i)`: the preview of link i is there and worth showing.
SearchPreviewChoice searchLinkPreview(size_t linkCount, int64_t messageFlags,
                                      const std::function<bool(size_t)>& displayable);

// What the link card of one message in the link-search results shows: a card per link whose preview is there
// and worth showing, or the fallback card when previews are suppressed or there are no links.
class SearchLinkPreviewState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList links READ links WRITE setLinks NOTIFY changed FINAL)
  Q_PROPERTY(qint64 flags READ flags WRITE setFlags NOTIFY changed FINAL)
  Q_PROPERTY(QString content MEMBER content_ NOTIFY changed FINAL)
  // "cards", "fallback" or "nothing".
  Q_PROPERTY(QString mode READ mode NOTIFY changed FINAL)
  Q_PROPERTY(QStringList shownLinks READ shownLinks NOTIFY changed FINAL)
  // url -> { title, description } of the links shown.
  Q_PROPERTY(QVariantMap previews READ previews NOTIFY changed FINAL)
  // The fallback card's line: the first link, else the message text.
  Q_PROPERTY(QString fallbackText READ fallbackText NOTIFY changed FINAL)
 public:
  explicit SearchLinkPreviewState(QObject* parent = nullptr);
  ~SearchLinkPreviewState() override;
  QStringList links() const { return links_; }
  void setLinks(const QStringList& v);
  qint64 flags() const { return flags_; }
  void setFlags(qint64 v);
  QString mode() const;
  QStringList shownLinks() const;
  QVariantMap previews() const;
  QString fallbackText() const { return links_.isEmpty() ? content_ : links_.front(); }

 signals:
  void changed();

 private:
  void watch();
  struct Watched;
  QStringList links_;
  qint64 flags_ = 0;
  QString content_;
  std::vector<std::unique_ptr<Watched>> watched_;
  SearchPreviewChoice choice_;
  void recompute();
};

// The circle notification's link; every missing part is the empty text.
struct CircleLink {
  bool circle = false;  // first segment "circle_detail_page"; otherwise a question
  QString channelId, postId, commentId, answerId, subCommentId;
  QString coverUrl;
  bool operator==(const CircleLink&) const = default;
};
// None for a link that is not a valid address (the card then shows nothing); a cover that is not a JSON object
// only drops the picture.
std::optional<CircleLink> parseCircleLink(const QString& url, const QString& coverJson);

// At most two of the users' avatars; the author's when there are none and the author is loaded.
QStringList circleAvatars(const QStringList& userAvatars, const std::optional<QString>& authorAvatar);

// Whether the channel's community is one of the user's joined communities.
bool circleCommunityJoined(const QString& channelId);

// Where a tap on the card leads.
enum class CircleTarget { circleDetail, answerDetail, questionInPlace, landscapeQuestion, questionDetail };
CircleTarget circleTapTarget(const CircleLink& link, bool desktopLayout, bool communityJoined);

// What the circle notification card binds to. The avatars are taken from the first values given and kept.
class CircleNotificationCard : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY changed FINAL)
  Q_PROPERTY(QString cover READ cover WRITE setCover NOTIFY changed FINAL)
  // The users' avatars that are texts, and the author's when loaded (empty: not loaded).
  Q_PROPERTY(QStringList userAvatars MEMBER userAvatars_ NOTIFY changed FINAL)
  Q_PROPERTY(QString authorAvatar MEMBER authorAvatar_ NOTIFY changed FINAL)
  Q_PROPERTY(bool valid READ valid NOTIFY changed FINAL)
  Q_PROPERTY(QString coverUrl READ coverUrl NOTIFY changed FINAL)
  Q_PROPERTY(QStringList avatars READ avatars NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  QString url() const { return url_; }
  void setUrl(const QString& v);
  QString cover() const { return cover_; }
  void setCover(const QString& v);
  bool valid() const { return link_.has_value(); }
  QString coverUrl() const { return link_ ? link_->coverUrl : QString(); }
  QStringList avatars();

  // Tells where the tap leads: "circleDetail", "answerDetail", "questionInPlace", "landscapeQuestion",
  // "questionDetail", with the link's ids.
  // With `navigate`, opens it too: the post page, the answer page, or the question (in place when its
  // community is joined on the desktop).
  Q_INVOKABLE void tap(bool desktopLayout, bool communityJoined, bool navigate = false);

 signals:
  void changed();
  void open(const QString& target, const QString& channelId, const QString& postId, const QString& commentId,
            const QString& answerId, const QString& subCommentId);

 private:
  QString url_, cover_, authorAvatar_;
  QStringList userAvatars_;
  std::optional<CircleLink> link_;
  std::optional<QStringList> avatars_;
};

}  // namespace korvella::home::search
