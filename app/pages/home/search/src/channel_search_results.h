// The paged result lists of the conversation search: messages for a keyword, the media, files and links of the
// conversation, and members for a keyword. Pages of 50 from the service; each search is a generation, and a page
// answered for an older one adds nothing. Rows are only appended (and removed one by one), never reset, so the
// views keep what they have drawn.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/im/im_timer.h"
#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/message.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::home::search {

struct SearchRow {
  QString key;  // one row per key: a message id, "message-attachment", a user id
  models::MessagePtr message;
  models::AttachmentPtr attachment;
  std::optional<models::UserStruct> user;
};
struct SearchPage {
  std::vector<SearchRow> rows;
  bool full = false;  // a full page of the source (50 messages or users): the list goes on
};

inline constexpr int kSearchPageSize = 50;

class PagedSearchResults : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QString communityId MEMBER communityId_ NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString channelId MEMBER channelId_ NOTIFY keysChanged FINAL)
  // A direct message's cleared history (decimal): only later messages are asked for.
  Q_PROPERTY(QString after MEMBER after_ NOTIFY keysChanged FINAL)
  // An encrypted conversation: searched in the local database, its self-destructing results counted down.
  Q_PROPERTY(bool encrypted READ encrypted WRITE setEncrypted NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString keyword READ keyword NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool firstPageLoading READ firstPageLoading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool firstPageError READ firstPageError NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool showEmpty READ showEmpty NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool newPageLoading READ newPageLoading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool newPageError READ newPageError NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool showNoMore READ showNoMore NOTIFY stateChanged FINAL)
 public:
  enum Role {
    KeyRole = Qt::UserRole + 1,
    MessageRole,
    MessageIdRole,
    AuthorIdRole,
    KindRole,  // "image", "video", "other"; "" without a content type
    UrlRole,
    FileNameRole,
    SizeTextRole,
    ContentTypeRole,
    LinksRole,
    ContentRole,
    FlagsRole,
    RichTextRole,
    UserIdRole,
    NameRole,
    SelfDestructRole,  // drawn inside the dissolve of its message
    FileLabelRole,     // the file type's mark: "PDF", "DOC", ...
    MaskedNameRole,    // private member profiles: the stand-in name of another member; empty otherwise
    InertRole,         // private member profiles: the row opens nothing
    LocalFileRole,     // a picture's own file, a video's local thumbnail: drawn from disk in place of the URL
  };
  explicit PagedSearchResults(QObject* parent = nullptr);
  ~PagedSearchResults() override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  bool encrypted() const { return encrypted_; }
  void setEncrypted(bool on);
  QString keyword() const { return keyword_; }
  int count() const { return int(rows_.size()); }
  bool loading() const { return loading_; }
  bool hasMore() const { return hasMore_; }
  bool firstPageLoading() const { return loading_ && rows_.empty(); }
  bool firstPageError() const { return !loading_ && failed_ && rows_.empty(); }
  bool showEmpty() const { return started_ && !loading_ && !failed_ && !hasMore_ && rows_.empty(); }
  bool newPageLoading() const { return loading_ && !rows_.empty(); }
  bool newPageError() const { return !loading_ && failed_ && !rows_.empty(); }
  bool showNoMore() const { return !loading_ && !failed_ && !hasMore_ && !rows_.empty(); }
  int pagesLoaded() const { return page_; }
  const std::vector<SearchRow>& rows() const { return rows_; }

  // The first page when nothing was asked yet.
  Q_INVOKABLE void start();
  // A new keyword: the shown rows go, page 1 of it loads; answers for the old one are dropped.
  Q_INVOKABLE void search(const QString& keyword);
  // Within 3 rows of the end the next page loads, unless the last load failed.
  Q_INVOKABLE void rowShown(int index);
  // The page that failed, again.
  Q_INVOKABLE void retry();
  // Every row of that message, in one change.
  Q_INVOKABLE void removeMessage(const QString& messageId);
  // The conversation at the row's message; `closeSearch` pops the search screen first.
  Q_INVOKABLE void openAt(int index, bool closeSearch) const;

  // The next page, awaited (tests and the calls above).
  QCoro::Task<> loadNext();

  // Self-destruct timers (encrypted conversations): each message whose destruction lies ahead counts down,
  // is announced to its dissolve, and leaves one second later; one already due leaves at once.
  void triggerSelfDestructIfNeeded(const std::vector<models::MessagePtr>& messages);
  void cancelSelfDestructTimers();
  size_t runningTimers() const { return destructTimers_.size() + animationTimers_.size(); }

 signals:
  void keysChanged();
  void stateChanged();

 protected:
  virtual QCoro::Task<SearchPage> fetch(int page) = 0;
  // Without a keyword nothing is asked and the list is empty.
  virtual bool needsKeyword() const { return false; }
  std::optional<std::string> afterId() const;
  bool profilesPrivate() const;
  QString communityId_, channelId_, after_;
  bool encrypted_ = false;

 private:
  void selfDestructTimer(const models::MessagePtr& message, std::chrono::milliseconds remaining);
  void revealed(const std::string& channelId, int64_t messageId);
  QString keyword_;
  std::vector<SearchRow> rows_;
  std::set<QString> keys_;
  int page_ = 0, generation_ = 0;
  bool loading_ = false, failed_ = false, hasMore_ = true, started_ = false;
  std::map<int64_t, std::unique_ptr<bl::ImTimer>> destructTimers_, animationTimers_;
  GlobalEventSubscription revealSub_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The messages of the conversation holding the keyword.
class ChannelMessageResults : public PagedSearchResults {
  Q_OBJECT
  QML_ELEMENT
 public:
  using PagedSearchResults::PagedSearchResults;

 protected:
  QCoro::Task<SearchPage> fetch(int page) override;
  bool needsKeyword() const override { return true; }
};

// The conversation's media ("media"), files ("file") or link messages ("link"), with no keyword.
class ChannelAttachmentResults : public PagedSearchResults {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString type MEMBER type_ NOTIFY keysChanged FINAL)
 public:
  using PagedSearchResults::PagedSearchResults;

 protected:
  QCoro::Task<SearchPage> fetch(int page) override;

 private:
  QString type_ = QStringLiteral("media");
};

// Members of the community (or of the group chat) matching the keyword.
class ChannelMemberResults : public PagedSearchResults {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool groupChat MEMBER groupChat_ NOTIFY keysChanged FINAL)
 public:
  using PagedSearchResults::PagedSearchResults;

 protected:
  QCoro::Task<SearchPage> fetch(int page) override;
  bool needsKeyword() const override { return true; }

 private:
  bool groupChat_ = false;
};

// The "Message" tab of "/dm_search": every direct and group conversation's messages in the local index, 20 a
// page, newest first; an empty page ends the list.
class DmMessageResults : public PagedSearchResults {
  Q_OBJECT
  QML_ELEMENT
 public:
  using PagedSearchResults::PagedSearchResults;
  // Whether row `index` starts a new conversation (its header is drawn above it).
  Q_INVOKABLE bool startsConversation(int index) const;
  // The header of row `index`'s conversation: "recipientId", "crypto", "group", "anonymous", "groupName".
  Q_INVOKABLE QVariantMap conversationOf(int index) const;

 protected:
  QCoro::Task<SearchPage> fetch(int page) override;
  bool needsKeyword() const override { return true; }
};

}  // namespace korvella::home::search
