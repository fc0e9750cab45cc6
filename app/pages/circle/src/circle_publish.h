// Starting a circle post outside the editors: the publish button (the kept-draft dot, the refusal while a post of
// the circle is being published, restoring the draft or choosing what to write) and the banner of a publication
// under way, which only shows what the publish notifier reports.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "business_layer/src/providers/circle/publish_progress.h"
#include "data_access_layer/src/models/content/circle_records.h"
#include "provider/src/provider.h"

namespace korvella::circle {

// Whether a draft's content counts as kept: present and not blank once trimmed.
bool draftIsKept(const std::optional<std::string>& content);

// The banner's line: success, else the running text; a publication that failed or was stopped says so.
QString publishBannerText(std::optional<bool> success, bool isQuestion);

// Follows one key's banner flag for as long as it lives.
class PublishFlagWatch {
 public:
  ~PublishFlagWatch() { stop(); }
  void watch(const std::string& key, std::function<void()> changed);
  void stop();
  bool on() const { return !key_.empty() && bl::publishProgressShow(key_).value(); }

 private:
  std::string key_;
  provider::ObservableValue<bool>::ListenerId id_ = 0;
};

class CirclePublishButton : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString circleId READ circleId WRITE setCircleId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString communityId MEMBER communityId_ NOTIFY keyChanged FINAL)
  // The topic of the home's current tab; empty on the list of all posts.
  Q_PROPERTY(QString topicId MEMBER topicId_ NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString topicName MEMBER topicName_ NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY stateChanged FINAL)
  // The red dot: a kept draft while nothing of the circle is being published.
  Q_PROPERTY(bool dotShown READ dotShown NOTIFY stateChanged FINAL)
 public:
  explicit CirclePublishButton(QObject* parent = nullptr);
  ~CirclePublishButton() override;

  QString circleId() const { return QString::fromStdString(circleId_); }
  void setCircleId(const QString& id);
  bool hasDraft() const { return hasDraft_; }
  bool dotShown() const { return hasDraft_ && !flag_.on(); }

  // `postType`: "" (the button itself), "image" or "richText" (the type menu). `portrait` picks the media right
  // away for "image"; the desktop editor starts with its upload dialog instead.
  Q_INVOKABLE void press(const QString& postType, bool portrait);

  // What a press reaches outside; tests replace it. Unset: the info toast, the file picker, the editors.
  struct Ports {
    std::function<void(const QString&)> infoToast;
    std::function<QCoro::Task<std::vector<models::AttachmentPtr>>(std::string circleId)> pickMedia;
    std::function<void(models::CircleParamBean, std::optional<models::PostAttachmentType>)> openEditor;
  };
  static Ports& ports();

 signals:
  void keyChanged();
  void stateChanged();
  // No draft and no type yet: the view offers "Post" and "Long article".
  void typeChoiceRequested();

 private:
  void rewatch();
  QCoro::Task<> pressed(std::optional<models::PostAttachmentType> postType, bool portrait);
  models::CircleParamBean bean() const;

  std::string circleId_;
  QString communityId_, topicId_, topicName_;
  bool hasDraft_ = false;
  provider::Subscription draftSub_;
  PublishFlagWatch flag_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class CirclePublishBanner : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keyChanged FINAL)
  Q_PROPERTY(bool isQuestion MEMBER isQuestion_ NOTIFY keyChanged FINAL)
  // The banner exists only while the key's flag is on.
  Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
  Q_PROPERTY(bool hasPost READ hasPost NOTIFY changed FINAL)
  Q_PROPERTY(double progress READ progress NOTIFY changed FINAL)
  Q_PROPERTY(QString percentText READ percentText NOTIFY changed FINAL)
  Q_PROPERTY(bool succeeded READ succeeded NOTIFY changed FINAL)
  Q_PROPERTY(bool failed READ failed NOTIFY changed FINAL)
  Q_PROPERTY(QString text READ text NOTIFY changed FINAL)
  // The cover's local file while it is being published, else its address; both empty without a cover.
  Q_PROPERTY(QString coverFile READ coverFile NOTIFY changed FINAL)
  Q_PROPERTY(QString coverUrl READ coverUrl NOTIFY changed FINAL)
 public:
  explicit CirclePublishBanner(QObject* parent = nullptr);
  ~CirclePublishBanner() override;

  QString channelId() const { return QString::fromStdString(channelId_); }
  void setChannelId(const QString& id);
  bool shown() const { return flag_.on(); }
  bool hasPost() const { return copy_ && copy_->postModel; }
  double progress() const { return copy_ ? copy_->progress : 0; }
  QString percentText() const;
  bool succeeded() const { return copy_ && copy_->isSuccess == true; }
  bool failed() const { return copy_ && copy_->isSuccess == false; }
  QString text() const { return publishBannerText(copy_ ? copy_->isSuccess : std::nullopt, isQuestion_); }
  QString coverFile() const;
  QString coverUrl() const;

  // The stop control: cancels a running publication; after its end it does nothing.
  Q_INVOKABLE void stop();

 signals:
  void keyChanged();
  void changed();

 private:
  void rewatch();
  void follow();
  void take();

  std::string channelId_;
  bool isQuestion_ = false;
  // The last state read; loading and errors keep it.
  std::optional<bl::PublishProgressState> copy_;
  provider::Subscription sub_;
  PublishFlagWatch flag_;
};

}  // namespace korvella::circle
