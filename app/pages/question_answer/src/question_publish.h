// The question and answer editors behind their screens, and the ask button that opens the question editor.
// Both editors keep what the user wrote as a draft and hand publishing to the content state, which goes on after
// the editor has closed. A new question's draft lives under the channel id, an edit's under its own key, an
// answer's under "<channel>_<question>", so none of them overwrites another.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/pages/circle/src/circle_publish_rules.h"
#include "data_access_layer/src/models/content/circle_records.h"
#include "data_access_layer/src/models/content/post.h"
#include "provider/src/observable.h"
#include "provider/src/provider.h"

namespace korvella::qa {

std::string questionDraftKey(const std::string& channelId, const models::PostPtr& edited);
std::string answerDraftKey(const std::string& channelId, const std::string& questionId);
// "Publish" of the question editor: more than five UTF-16 units, as typed.
bool questionTitleEnables(const QString& title);
// Moves one item; an old index outside the list does nothing, the new one is clamped into it.
std::vector<models::AttachmentPtr> movedMedia(std::vector<models::AttachmentPtr> list, int from, int to);
// The question a draft keeps: the edited question with the edited fields replaced, or a new one of `userId`.
// No cover when there is no media or the first item is a video.
models::PostPtr questionDraftPost(const models::PostPtr& edited, const std::string& userId,
                                  const circle::MediaPostEdit& now);
// Both editors' "Publish" share this 500 ms tap throttle; true when the tap is taken.
bool takePublishTap();

// What both editors do alike on leaving: ask whether to keep a changed edit, keep or drop its draft, close.
class PublishEditorBase : public QObject {
  Q_OBJECT
 public:
  explicit PublishEditorBase(QObject* parent = nullptr) : QObject(parent) {}
  ~PublishEditorBase() override { *alive_ = false; }
  bool isChanged() const { return changed_; }

  // Close, cancel or back: asks whether to keep a changed edit (draftDialogRequested), else closes.
  Q_INVOKABLE void leave();
  // "retain": keeps the draft, then closes.
  Q_INVOKABLE void retain();
  // "not retain": drops this editor's own draft, then closes.
  Q_INVOKABLE void discard();

 signals:
  void editChanged();
  void draftDialogRequested();
  void closeRequested(bool published);

 protected:
  virtual std::string draftKey() const = 0;
  virtual QCoro::Task<> keepDraft() = 0;
  // After a hand-over: the page closes with true.
  void handedOver();
  bool changed_ = false;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 private:
  QCoro::Task<> retaining();
};

class QuestionPublishEditor : public PublishEditorBase {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool isEdit READ isEdit NOTIFY keyChanged FINAL)
  // The content the field starts from (markup with mention tokens).
  Q_PROPERTY(QString initialContent READ initialContent NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY editChanged FINAL)
  Q_PROPERTY(QString content READ content NOTIFY editChanged FINAL)
  Q_PROPERTY(QVariantList mediaList READ mediaList NOTIFY editChanged FINAL)
  Q_PROPERTY(int mediaLength READ mediaLength NOTIFY editChanged FINAL)
  Q_PROPERTY(bool canAddMedia READ canAddMedia NOTIFY editChanged FINAL)
  Q_PROPERTY(bool canPublish READ canPublish NOTIFY editChanged FINAL)
  Q_PROPERTY(bool isChanged READ isChanged NOTIFY editChanged FINAL)
 public:
  explicit QuestionPublishEditor(QObject* parent = nullptr) : PublishEditorBase(parent) {}

  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  void setParam(models::CircleParamBean bean);

  QString channelId() const { return QString::fromStdString(channelId_); }
  QString communityId() const { return QString::fromStdString(communityId_); }
  bool isEdit() const { return edited_ && !edited_->postId.empty(); }
  QString initialContent() const { return start_.markup; }
  QString title() const { return now_.title; }
  void setTitle(const QString& title);
  QString content() const { return now_.markup; }
  QVariantList mediaList() const;
  int mediaLength() const { return int(now_.media.size()); }
  bool canAddMedia() const;
  bool canPublish() const { return questionTitleEnables(now_.title); }

  // The field's markup after every edit.
  Q_INVOKABLE void setContent(const QString& markup);
  Q_INVOKABLE void addMedia();
  Q_INVOKABLE void removeMedia(int index);
  // `to` is the item's place in the reordered list.
  Q_INVOKABLE void moveMedia(int from, int to);
  Q_INVOKABLE void publish();

 signals:
  void keyChanged();

 private:
  void setMedia(std::vector<models::AttachmentPtr> list);
  QCoro::Task<> pick();
  QCoro::Task<> keepDraft() override;
  QCoro::Task<> publishing();
  std::string draftKey() const override { return questionDraftKey(channelId_, edited_); }

  QString pageKey_;
  std::string channelId_, communityId_;
  models::PostPtr edited_;  // the question edited or the draft restored
  circle::MediaPostEdit start_, now_;
};

class AnswerPublishEditor : public PublishEditorBase {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString questionTitle READ questionTitle NOTIFY keyChanged FINAL)
  // The draft has been read: the field may be made with `initialContent`.
  Q_PROPERTY(bool ready READ ready NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString initialContent READ initialContent NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString content READ content NOTIFY editChanged FINAL)
  Q_PROPERTY(QVariantList mediaList READ mediaList NOTIFY editChanged FINAL)
  Q_PROPERTY(int mediaLength READ mediaLength NOTIFY editChanged FINAL)
  Q_PROPERTY(bool canAddMedia READ canAddMedia NOTIFY editChanged FINAL)
  Q_PROPERTY(bool canPublish READ canPublish NOTIFY editChanged FINAL)
  Q_PROPERTY(bool isChanged READ isChanged NOTIFY editChanged FINAL)
 public:
  explicit AnswerPublishEditor(QObject* parent = nullptr) : PublishEditorBase(parent) {}

  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  void setTemplate(models::CommentModel answer, QString communityId, QString title);

  QString channelId() const { return QString::fromStdString(template_.channelId); }
  QString communityId() const { return communityId_; }
  QString questionTitle() const { return title_; }
  bool ready() const { return ready_; }
  QString initialContent() const { return initial_; }
  QString content() const { return markup_; }
  QVariantList mediaList() const;
  int mediaLength() const { return int(media_.size()); }
  bool canAddMedia() const;
  bool canPublish() const { return !media_.empty() || !plain_.trimmed().isEmpty(); }

  // The field after every edit: its markup and its text as shown.
  Q_INVOKABLE void setContent(const QString& markup, const QString& plain);
  Q_INVOKABLE void addMedia();
  Q_INVOKABLE void removeMedia(int index);
  Q_INVOKABLE void moveMedia(int from, int to);
  Q_INVOKABLE void publish();

 signals:
  void keyChanged();

 private:
  void setMedia(std::vector<models::AttachmentPtr> list);
  QCoro::Task<> restoreDraft();
  QCoro::Task<> pick();
  QCoro::Task<models::CommentModel> saveDraft();
  QCoro::Task<> keepDraft() override { co_await saveDraft(); }
  QCoro::Task<> publishing();
  std::string draftKey() const override { return answerDraftKey(template_.channelId, template_.postId); }

  QString pageKey_;
  models::CommentModel template_;
  QString communityId_, title_, initial_, markup_, plain_;
  std::vector<models::AttachmentPtr> media_;
  bool ready_ = false;
};

// The ask button of a question channel: the kept-draft dot, the refusal while a question of the channel is
// being published, and opening the editor on the kept draft or a new question.
class QuestionPublishButton : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString communityId MEMBER communityId_ NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool dotShown READ dotShown NOTIFY stateChanged FINAL)
 public:
  explicit QuestionPublishButton(QObject* parent = nullptr);
  ~QuestionPublishButton() override;
  QString channelId() const { return QString::fromStdString(channelId_); }
  void setChannelId(const QString& id);
  bool dotShown() const;

  Q_INVOKABLE void press();
  // The refusal's info toast; tests replace it. Unset: the toast layer's.
  static std::function<void(const QString&)>& infoToast();

 signals:
  void keyChanged();
  void stateChanged();

 private:
  QCoro::Task<> pressed();
  std::string channelId_;
  QString communityId_;
  bool hasDraft_ = false;
  provider::Subscription draftSub_;
  provider::ObservableValue<bool>::ListenerId flagListener_{};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// "Write Answer" of a question: shown to those who may post comments in the channel; opens the answer editor
// with a template answer of the signed-in user.
class AnswerPublishOpener : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(bool allowed READ allowed NOTIFY changed FINAL)
 public:
  explicit AnswerPublishOpener(QObject* parent = nullptr) : QObject(parent) {}
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  bool allowed() const { return allowed_; }

  Q_INVOKABLE void open(const QString& questionId, const QString& title);

 signals:
  void changed();

 private:
  void recheck();
  QString channelId_, communityId_;
  bool allowed_ = false;
  provider::Subscription permissionSub_;
};

}  // namespace korvella::qa
