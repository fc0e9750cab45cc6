// The media post editor's state behind its screen: one to nine images or one video, a title, the main text and a
// topic. "Publish" checks the input, keeps the post as its draft and hands it to the circle's publish notifier;
// leaving asks whether to keep a changed edit. A new post's draft lives under the circle id, an edit's under its
// own key, so editing a post never touches the draft of an unrelated new post.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/pages/circle/src/circle_publish_rules.h"
#include "business_layer/src/providers/circle/circle_topics.h"
#include "business_layer/src/storage/delta_extension.h"
#include "provider/src/provider.h"

namespace korvella::circle {

// Where the editor keeps a post: the circle's slot for a new post, "<circle>_edit_<post>" for an edit.
std::string mediaDraftKey(const std::string& circleId, const models::PostPtr& post);

// The topic page a publication started from (not the topic the post carries); none from elsewhere.
std::optional<std::string> publishOriginTopic(const models::CircleParamBean& bean);
// Hands the kept draft to the circle's publisher and shows the circle's banner; the publisher outlives the page.
void handOverPublish(const std::string& circleId, const std::string& draftKey, std::optional<std::string> origin,
                     bl::SourceResolver resolveLocalFile = {});

// What both post editors keep around "Publish", "retain" and a close: one step at a time, presses close together
// taken once, and a page that may be gone once its draft is written.
struct PostEditorSteps {
  bool changed = false;
  bool busy = false;
  QElapsedTimer lastPublish;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  // False while a step runs or within 500 ms of the last press taken: a double click publishes once.
  bool takePublishPress();
  // Runs `save` marked busy. False when the save failed or the page went meanwhile (nothing of it may be touched).
  QCoro::Task<bool> busyWhile(QCoro::Task<bool> save);
};

// A circle's topics for the pickers: loading, failed, or the entries [{label: "#name#", value: id, name}].
class CircleTopicChoices : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString circleId READ circleId WRITE setCircleId NOTIFY changed FINAL)
  // "loading", "error" or "data".
  Q_PROPERTY(QString state READ state NOTIFY changed FINAL)
  Q_PROPERTY(QVariantList topics READ topics NOTIFY changed FINAL)
 public:
  explicit CircleTopicChoices(QObject* parent = nullptr) : QObject(parent) {}
  QString circleId() const { return QString::fromStdString(circleId_); }
  void setCircleId(const QString& id);
  QString state() const { return state_; }
  QVariantList topics() const { return entries_; }
  const std::vector<models::TopicModel>& models() const { return models_; }
  // The topic with this id among those loaded.
  std::optional<models::TopicModel> find(const QString& topicId) const;
  Q_INVOKABLE void reload();

 signals:
  void changed();

 private:
  void take(const provider::AsyncValue<bl::CircleTopicListState>& value);
  std::string circleId_;
  QString state_ = QStringLiteral("loading");
  std::vector<models::TopicModel> models_;
  QVariantList entries_;
  provider::Subscription sub_;
};

class CirclePublishMediaEditor : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The page's route entry; the editor reads its circle, topic, post and media from it.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString circleId READ circleId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool isEdit READ isEdit NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY editChanged FINAL)
  // The main text's markup (mentions as "@{!id}"); writing it sets the shown text to the same.
  Q_PROPERTY(QString content READ content WRITE setContent NOTIFY editChanged FINAL)
  // What the main text's field starts from once `ready`: the post's markup, or its kept edit's.
  Q_PROPERTY(QString initialContent READ initialContent NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool ready READ ready NOTIFY keyChanged FINAL)
  Q_PROPERTY(int titleLength READ titleLength NOTIFY editChanged FINAL)
  Q_PROPERTY(int contentLength READ contentLength NOTIFY editChanged FINAL)
  // [{id, url, file, thumbnail, localThumbnail, contentType}] in publishing order; the first is the cover.
  Q_PROPERTY(QVariantList mediaList READ mediaList NOTIFY editChanged FINAL)
  Q_PROPERTY(int mediaLength READ mediaLength NOTIFY editChanged FINAL)
  Q_PROPERTY(bool canAddMedia READ canAddMedia NOTIFY editChanged FINAL)
  Q_PROPERTY(QString topicId READ topicId NOTIFY editChanged FINAL)
  Q_PROPERTY(QString topicLabel READ topicLabel NOTIFY editChanged FINAL)
  Q_PROPERTY(bool isChanged READ isChanged NOTIFY editChanged FINAL)
  // Pictures go up in original quality only when the user ticks it.
  Q_PROPERTY(bool selectOriginal READ selectOriginal WRITE setSelectOriginal NOTIFY editChanged FINAL)
  // The circle's topics as drop-down entries [{label, value, name}]; empty until they have loaded.
  Q_PROPERTY(QVariantList topics READ topics NOTIFY topicsChanged FINAL)
 public:
  explicit CirclePublishMediaEditor(QObject* parent = nullptr);
  ~CirclePublishMediaEditor() override;

  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  // The route's record; tests and the page's route give it.
  void setParam(models::CircleParamBean bean);

  QString circleId() const { return QString::fromStdString(circleId_); }
  QString communityId() const { return QString::fromStdString(communityId_); }
  bool isEdit() const { return bool(edited_); }
  QString title() const { return now_.title; }
  void setTitle(const QString& title);
  QString content() const { return now_.markup; }
  void setContent(const QString& content);
  QString initialContent() const { return initial_; }
  bool ready() const { return ready_; }
  // The field after every edit: its markup and its text as shown, whose UTF-16 units the limit counts.
  Q_INVOKABLE void setMainText(const QString& markup, const QString& shown);
  int titleLength() const { return graphemeCount(now_.title); }
  int contentLength() const { return int(shown_.size()); }
  QVariantList mediaList() const;
  int mediaLength() const { return int(now_.media.size()); }
  bool canAddMedia() const;
  QString topicId() const { return now_.topic ? QString::fromStdString(now_.topic->topicId) : QString(); }
  QString topicLabel() const;
  bool isChanged() const { return steps_.changed; }
  bool selectOriginal() const { return now_.selectOriginal; }
  void setSelectOriginal(bool on);
  QVariantList topics() const { return choices_.topics(); }

  // The add tile: picks files and appends what passes the checks.
  Q_INVOKABLE void addMedia();
  // The upload pane's checked media (its `accepted` value), appended like a pick.
  Q_INVOKABLE void takeMedia(const QVariant& media);
  Q_INVOKABLE void removeMedia(int index);
  // `to` is the item's place in the reordered list.
  Q_INVOKABLE void moveMedia(int from, int to);
  // An id among `topics`, or empty for none.
  Q_INVOKABLE void selectTopic(const QString& topicId);
  // The first failing check's warning is shown; true when all pass.
  Q_INVOKABLE bool checkAll();
  // "Publish": presses within 500 ms of a publish do nothing.
  Q_INVOKABLE void publish();
  // A close or back press: asks whether to keep a changed edit (draftDialogRequested), else closes.
  Q_INVOKABLE void leave();
  // "retain": keeps the draft and closes when the checks pass; after a failed check the editor stays with its
  // warning, so nothing typed is lost.
  Q_INVOKABLE void retain();
  // "not retain": removes this edit's own draft and closes.
  Q_INVOKABLE void discard();

 signals:
  void keyChanged();
  void editChanged();
  void topicsChanged();
  void warned(const QString& text);
  void draftDialogRequested();
  // The page pops itself; `published` after a hand-over.
  void closeRequested(bool published);

 private:
  void warn(const QString& text);
  void setMedia(std::vector<models::AttachmentPtr> list);
  void recompute();
  QCoro::Task<> picked(std::vector<models::AttachmentPtr> list);
  QCoro::Task<> pick();
  QCoro::Task<> restoreEditDraft();
  QCoro::Task<bool> saveDraft();
  QCoro::Task<> publishing();
  QCoro::Task<> retaining();
  std::string draftKey() const { return mediaDraftKey(circleId_, edited_); }

  QString pageKey_;
  std::string circleId_, communityId_;
  models::CircleParamBean param_;
  models::PostPtr edited_;
  MediaPostEdit start_, now_;
  QString shown_, initial_;
  bool ready_ = false;
  CircleTopicChoices choices_;
  PostEditorSteps steps_;
};

}  // namespace korvella::circle
