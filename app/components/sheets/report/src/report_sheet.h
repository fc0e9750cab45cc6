// Reporting users, bots, group chats, communities, posts, questions, answers and messages: the report bodies
// each kind sends, the one report form they all open, and the openers.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/content/post.h"
#include "data_access_layer/src/models/message.h"
#include "data_access_layer/src/models/report_bodies.h"
#include "business_layer/src/providers/circle/circle_detail.h"
#include "business_layer/src/providers/question_answer/question_detail.h"

namespace korvella::report {

// What is reported: every key of the request but the reason, the words and the images.
struct ReportTarget {
  models::ReportBody body;
  // A message report sends the message and the words as one JSON text.
  models::MessagePtr message;
};

ReportTarget userTarget(const std::string& userId, bool bot);
ReportTarget groupChatTarget(const std::string& channelId);
ReportTarget communityTarget(const std::string& communityId);
ReportTarget postTarget(const models::PostModel& post, bool isQuestion);
ReportTarget answerTarget(const std::string& channelId, const std::string& communityId, const std::string& answerId,
                          const std::string& userId);
// `communityId` empty or "dm" for a direct-message context: no community is sent.
ReportTarget messageTarget(const std::string& channelId, const std::string& communityId, models::MessagePtr message);

// The request for the chosen reason, the words as typed and the uploaded addresses.
models::ReportBody reportBody(const ReportTarget& target, int64_t reasonId, const std::string& description,
                              std::vector<std::string> attachments);

// The form's evidence images.
constexpr int kMaxReportImages = 9;
constexpr int kMaxReportDescription = 200;
// Of what was picked, the files that still fit after `current` images, in the picked order.
QStringList keepPicked(int current, const QStringList& picked);

// The answer preview's strip: the thumbnails shown (the first three at most) and the count written on the
// last one ("+N"; 0 for none).
struct AnswerStrip {
  int shown = 0;
  int more = 0;
  bool operator==(const AnswerStrip&) const = default;
};
AnswerStrip answerStrip(int attachments);

// The previews of a question, a circle post and an answer from their page records: empty until loaded (for an
// answer, until both the question and the answer are).
using QuestionDetailValue = provider::AsyncValue<bl::question_answer::QuestionDetail::StatePtr>;
using CircleDetailValue = provider::AsyncValue<bl::circle::CircleDetail::StatePtr>;
using AnswerDetailValue = provider::AsyncValue<bl::question_answer::AnswerDetail::StatePtr>;
QVariantMap questionPreview(const QuestionDetailValue& question);
QVariantMap circlePostPreview(const CircleDetailValue& post);
QVariantMap answerPreview(const QuestionDetailValue& question, const AnswerDetailValue& answer);

// The public web site's address the agreement links are built on; a setting with the service's site as default.
QString& reportSiteUrl();
QString agreementUrl();
QString privacyUrl();

// The report form of one opening: the reasons, the choice, the images, the words and the submission.
class ReportForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("ReportForm comes from the report openers")
  Q_PROPERTY(QString title READ title CONSTANT FINAL)
  Q_PROPERTY(QVariantMap preview READ preview NOTIFY previewChanged FINAL)
  // "loading", "failed" (the reasons could not be read or there are none) or "ready".
  Q_PROPERTY(QString reasonsState READ reasonsState NOTIFY reasonsChanged FINAL)
  // [{id, text}] in the service's order.
  Q_PROPERTY(QVariantList reasons READ reasons NOTIFY reasonsChanged FINAL)
  Q_PROPERTY(qint64 selectedReasonId READ selectedReasonId NOTIFY selectionChanged FINAL)
  Q_PROPERTY(bool hasReason READ hasReason NOTIFY selectionChanged FINAL)
  Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged FINAL)
  // Local file addresses, in display (and upload) order.
  Q_PROPERTY(QStringList images READ images NOTIFY imagesChanged FINAL)
  Q_PROPERTY(bool canAddImages READ canAddImages NOTIFY imagesChanged FINAL)
  Q_PROPERTY(int pickLimit READ pickLimit NOTIFY imagesChanged FINAL)
  Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged FINAL)
  Q_PROPERTY(int maxDescription READ maxDescription CONSTANT FINAL)
 public:
  using Submit = std::function<QCoro::Task<>(int64_t reasonId, std::string description,
                                             std::vector<std::string> attachments)>;
  ReportForm(QString title, QVariantMap preview, Submit submit, QObject* parent = nullptr);
  ~ReportForm() override;

  QString title() const { return title_; }
  QVariantMap preview() const { return preview_; }
  void setPreview(QVariantMap preview);
  QString reasonsState() const { return reasonsState_; }
  QVariantList reasons() const { return reasons_; }
  qint64 selectedReasonId() const { return selected_.value_or(0); }
  bool hasReason() const { return selected_.has_value(); }
  QString description() const { return description_; }
  // Longer text is cut at the limit.
  void setDescription(const QString& text);
  QStringList images() const { return images_; }
  bool canAddImages() const { return images_.size() < kMaxReportImages; }
  int pickLimit() const { return kMaxReportImages - int(images_.size()); }
  bool submitting() const { return submitting_; }
  int maxDescription() const { return kMaxReportDescription; }

  Q_INVOKABLE void loadReasons();
  // A reason that is not listed is ignored; choosing the chosen one keeps it.
  Q_INVOKABLE void selectReason(qint64 id);
  // File addresses or paths from the picker; those beyond the limit are dropped.
  Q_INVOKABLE void addPicked(const QStringList& files);
  // The add tile: the program's picker adds what it answers; false when none is installed.
  Q_INVOKABLE bool pickImages();
  Q_INVOKABLE void removeImage(int index);
  Q_INVOKABLE void moveImage(int from, int to);
  // Uploads, then hands everything to the opener; closes on success.
  Q_INVOKABLE void submit();
  // The answer preview's strip: how many thumbnails, and the count on the last one.
  Q_INVOKABLE QVariantMap strip() const;
  // The gallery on all the answer's attachments at `index`; nothing while the answer is being sent.
  Q_INVOKABLE void openGallery(int index) const;
  Q_INVOKABLE void openAgreement() const;
  Q_INVOKABLE void openPrivacy() const;

 signals:
  void previewChanged();
  void reasonsChanged();
  void selectionChanged();
  void descriptionChanged();
  void imagesChanged();
  void submittingChanged();
  // The report was accepted: the form closes.
  void finished();

 private:
  QCoro::Task<> runLoad();
  QCoro::Task<> runSubmit();
  QString title_;
  QVariantMap preview_;
  Submit submit_;
  QString reasonsState_ = QStringLiteral("loading");
  QVariantList reasons_;
  std::optional<qint64> selected_;
  QString description_;
  QStringList images_;
  bool submitting_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Opens the post gallery on the addresses at an index; set by the gallery's owner.
std::function<void(const QStringList& attachments, int index)>& reportGalleryOpener();

// The evidence picker: picture files, several when `multiple`, none when cancelled; set by the program.
std::function<QCoro::Task<QStringList>(bool multiple)>& reportImagePicker();

// The address a tap on a link of the form goes to; the link chain by default.
std::function<void(const QString& url)>& reportLinkOpener();

// The openers. Each completes when its form has closed.
QCoro::Task<> showReportUserSheet(std::string userId);
QCoro::Task<> showReportGroupChatSheet(std::string channelId);
QCoro::Task<> showReportCommunitySheet(std::string communityId);
QCoro::Task<> showReportQuestionSheet(bool isQuestion, models::PostModel post);
QCoro::Task<> showReportAnswerSheet(std::string channelId, std::string communityId, std::string questionId,
                                    std::string answerId, std::string userId);
QCoro::Task<> showReportMessageSheet(std::string channelId, std::string communityId, models::MessagePtr message);

// The form shown in the dialog route; completes when it closed.
QCoro::Task<> showReportForm(ReportTarget target, QString title, QVariantMap preview);

// The openers for QML screens and menus.
class ReportSheet : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE void reportUser(const QString& userId) const;
  Q_INVOKABLE void reportGroupChat(const QString& channelId) const;
  Q_INVOKABLE void reportCommunity(const QString& communityId) const;
};

}  // namespace korvella::report
