// Feedback: the issue types from the shared reasons provider, the form's rules, the body it sends and the
// sending (pictures uploaded first; nothing is sent when one fails).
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

#include "data_access_layer/src/models/report_bodies.h"
#include "power_form/src/form/power_form_state.h"
#include "provider/src/provider.h"

namespace korvella::settings {

constexpr int kMaxFeedbackImages = 9;
constexpr int kMaxFeedbackContent = 200;
constexpr int kMaxFeedbackContact = 100;

// Where a feedback comes from and what it names; the parts every sent body shares.
struct FeedbackOrigin {
  int64_t reasonId = 0;
  models::FeedbackSource source = models::FeedbackSource::profilePage;
  std::optional<std::string> targetId;
  std::optional<std::string> userId;
};

// The form's values as the body reads them: "attachments" stays absent until the picture field was touched
// (an emptied list is sent as an empty list), "mobile" is left out only when absent.
models::FeedbackBody feedbackBody(const FeedbackOrigin& origin, const QVariantMap& values,
                                  std::optional<std::vector<std::string>> addresses);
bool feedbackValid(const QVariantMap& values);
// The local files of the form's "attachments" value in the order shown; nothing when the field is absent.
std::optional<QStringList> feedbackPictures(const QVariantMap& values);

// Uploads every picture of `values` to the attachments folder, then posts the body; a refusal is toasted.
// Fails before anything is sent when an upload fails.
using FeedbackUploader = std::function<QCoro::Task<QString>(QString file)>;
FeedbackUploader& feedbackUploader();
QCoro::Task<> submitFeedback(FeedbackOrigin origin, QVariantMap values);

// The issue types of one showing: watches the shared provider while it lives.
class FeedbackReasons : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
  // [{id, text}] in the service's order; empty when the fetch failed.
  Q_PROPERTY(QVariantList reasons READ reasons NOTIFY changed FINAL)
 public:
  explicit FeedbackReasons(QObject* parent = nullptr);
  bool loading() const { return loading_; }
  QVariantList reasons() const { return reasons_; }

 signals:
  void changed();

 private:
  provider::Subscription sub_;
  bool loading_ = true;
  QVariantList reasons_;
};

// The phone's two feedback pages: the route's values, picking pictures into the form and the submission.
class FeedbackPageModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qint64 reasonId READ reasonId NOTIFY routeChanged FINAL)
  Q_PROPERTY(QString reasonText READ reasonText NOTIFY routeChanged FINAL)
  // The origin's name ("profilePage", "communityBanned", ...).
  Q_PROPERTY(QString source READ source NOTIFY routeChanged FINAL)
  Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged FINAL)
  Q_PROPERTY(int maxImages READ maxImages CONSTANT FINAL)
 public:
  explicit FeedbackPageModel(QObject* parent = nullptr);
  ~FeedbackPageModel() override;

  qint64 reasonId() const { return origin_.reasonId; }
  QString reasonText() const { return reasonText_; }
  QString source() const;
  bool submitting() const { return submitting_; }
  int maxImages() const { return kMaxFeedbackImages; }

  // Reads the values of the feedback route on top of the root router.
  Q_INVOKABLE void readRoute();
  // The desktop view's values, which no route carries: its source and the chosen type. The target and user a
  // route gave stay.
  Q_INVOKABLE void useOrigin(qint64 reasonId, const QString& reasonText, const QString& source);
  // The type page's choice: opens the form with the page's source, user and target.
  Q_INVOKABLE void choose(qint64 id, const QString& text) const;
  // Picks at most `room` pictures and appends them to the form's "attachments" in the picked order.
  Q_INVOKABLE void pickInto(korvella::power_form::PowerFormState* form);
  // Sends the form's values; on success closes the form page and the type page below it, then `submitted`.
  Q_INVOKABLE void submit(korvella::power_form::PowerFormState* form);
  // "Submit" is enabled: a description of any characters within the limits.
  Q_INVOKABLE static bool canSubmit(const QVariantMap& values);

 signals:
  void routeChanged();
  void submittingChanged();
  void submitted();

 private:
  void closePages();
  FeedbackOrigin origin_;
  QString reasonText_;
  bool submitting_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::settings
