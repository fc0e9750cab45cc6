/*
 * Turns a form's loose value map into a feedback report and sends it, and keeps the page state
 * around that. The origin comes from the route on top of the root router or from the desktop view,
 * is carried on to the form's route by choose(), and meets the form's values in feedbackBody().
 * submit() hands copies of both to a coroutine that awaits submitFeedback() and, on success, pops
 * the feedback pages before it signals. Picking and submitting go on after the call that started
 * them returns, so each checks that its form or model still exists before touching it.
 */
#include "app/pages/settings/src/feedback_models.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include "app/routes/generated/app_routes.h"
#include "app/utils/permissions/media_input.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/user/feedback_reasons.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/report_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "power_form/src/form/power_form_state.h"
#include "router/src/router.h"

namespace korvella::settings {

namespace {

// An empty route parameter counts as absent, so the body then carries no target or user instead of
// an empty string.
std::optional<std::string> nonEmpty(const std::optional<QString>& s) {
  if (!s || s->isEmpty()) return std::nullopt;
  return s->toStdString();
}

QString localPath(const QString& file) {
  const QUrl url(file);
  return url.isLocalFile() ? url.toLocalFile() : file;
}

}  // namespace

std::optional<QStringList> feedbackPictures(const QVariantMap& values) {
  const auto it = values.constFind(QStringLiteral("attachments"));
  if (it == values.cend() || !it->isValid() || it->isNull()) return std::nullopt;
  QStringList files;
  for (const QVariant& v : it->toList()) files << localPath(v.toString());
  return files;
}

bool feedbackValid(const QVariantMap& values) {
  const QString content = values.value(QStringLiteral("content")).toString();
  // The limits are inclusive: 200 characters pass, 201 do not. QString::size() counts UTF-16
  // units, so most emoji use up two. Nothing is trimmed, so a description of spaces alone passes.
  return !content.isEmpty() && content.size() <= kMaxFeedbackContent &&
         values.value(QStringLiteral("mobile")).toString().size() <= kMaxFeedbackContact &&
         feedbackPictures(values).value_or(QStringList{}).size() <= kMaxFeedbackImages;
}

// Takes the uploaded addresses separately because the form's own "attachments" are local paths.
// Checks no limits; feedbackValid() does that.
models::FeedbackBody feedbackBody(const FeedbackOrigin& origin, const QVariantMap& values,
                                  std::optional<std::vector<std::string>> addresses) {
  models::FeedbackBody body;
  body.content = values.value(QStringLiteral("content")).toString().toStdString();
  body.reasonId = origin.reasonId;
  body.fromPage = origin.source;
  body.targetId = origin.targetId;
  body.userId = origin.userId;
  const QVariant mobile = values.value(QStringLiteral("mobile"));
  if (mobile.isValid() && !mobile.isNull()) body.mobile = mobile.toString().toStdString();
  body.attachments = std::move(addresses);
  return body;
}

// Hands out a reference to one function-local static, so a function assigned through it serves
// every later submission until it is replaced again.
FeedbackUploader& feedbackUploader() {
  static FeedbackUploader upload = [](QString file) -> QCoro::Task<QString> {
    bl::PickedFile picked;
    picked.path = std::move(file);
    QCoro::Task<QUrl> upload = bl::FileUploader::uploadXFile(std::move(picked), bl::UploadPath::attachment);
    const QUrl address = co_await std::move(upload);
    co_return address.toString();
  };
  return upload;
}

// Both parameters are taken by value: the coroutine suspends during the uploads, and references to
// a caller's objects could dangle by then.
QCoro::Task<> submitFeedback(FeedbackOrigin origin, QVariantMap values) {
  std::optional<std::vector<std::string>> addresses;
  if (const auto pictures = feedbackPictures(values)) {
    // Every upload starts at once; the addresses keep the order shown.
    std::vector<QCoro::Task<QString>> pending;
    for (const QString& file : *pictures) pending.push_back(feedbackUploader()(file));
    // Set before the first address arrives, so an emptied picture field still yields an empty list
    // and not nullopt.
    addresses.emplace();
    // Awaited in list order, so address i belongs to picture i even if a later upload finishes
    // first. A failed upload throws out of this loop, and the post below is not reached.
    for (auto& task : pending) addresses->push_back((co_await std::move(task)).toStdString());
  }
  const models::FeedbackBody body = feedbackBody(origin, values, std::move(addresses));
  const api::ReportApi api(dal::dio());
  co_await bl::toastErrorStatus(api.feedback(body));
}

// ---- the reasons ----

FeedbackReasons::FeedbackReasons(QObject* parent) : QObject(parent) {
  provider::Container* c = provider::Container::root();
  if (!c) {
    // Without a container no subscription will ever clear the initial true, so it is cleared here.
    loading_ = false;
    return;
  }
  using Value = provider::AsyncValue<std::vector<models::FeedbackReason>>;
  const auto show = [this](const Value& v) {
    loading_ = v.isLoading();
    QVariantList list;
    // A state with an error shows no reasons, even if it still holds a value.
    if (v.hasValue() && !v.hasError())
      for (const auto& r : v.value())
        list.append(QVariantMap{{"id", qint64(r.id)}, {"text", QString::fromStdString(r.text)}});
    reasons_ = list;
    emit changed();
  };
  // The callback keeps `this` through `show`, so the subscription is held in a member and ends
  // with the object.
  sub_ = c->listen(bl::feedbackReasonProvider, [show](const auto*, const Value& next) { show(next); }, true);
}

// ---- the pages ----

bool FeedbackPageModel::canSubmit(const QVariantMap& values) { return feedbackValid(values); }

// Pops from the top until another kind of page shows: settings, type page, form becomes settings
// after two pops. The top is looked up again on each pass because every pop changes it.
void FeedbackPageModel::closePages() {
  auto* router = utils::rootRouter();
  if (!router) return;
  const auto feedbackOnTop = [router] {
    // canPop() also ends the loop when a feedback page is the last one left; without it the loop
    // could go on with nothing to pop.
    if (router->configuration().empty() || !router->canPop()) return false;
    const std::any& top = router->configuration().back().match.route;
    return std::any_cast<routes::FeedbackFormRoute>(&top) || std::any_cast<routes::FeedbackTypeSelectRoute>(&top) ||
           std::any_cast<routes::FeedbackDialogRoute>(&top);
  };
  while (feedbackOnTop()) router->pop();
}

FeedbackPageModel::FeedbackPageModel(QObject* parent) : QObject(parent) { readRoute(); }

// A submission still running holds its own reference to this flag, so it can read false after the
// model is gone.
FeedbackPageModel::~FeedbackPageModel() { *alive_ = false; }

// With no feedback route on top, the earlier origin stays and no signal is sent. The type page and
// the dialog carry no reason, so their id is 0 and the text is cleared.
void FeedbackPageModel::readRoute() {
  auto* router = utils::rootRouter();
  if (!router || router->configuration().empty()) return;
  const std::any& top = router->configuration().back().match.route;
  if (const auto* type = std::any_cast<routes::FeedbackTypeSelectRoute>(&top)) {
    origin_ = {0, type->feedbackSource, nonEmpty(type->targetId), nonEmpty(type->userId)};
    reasonText_.clear();
  } else if (const auto* dialog = std::any_cast<routes::FeedbackDialogRoute>(&top)) {
    origin_ = {0, dialog->feedbackSource, nonEmpty(dialog->targetId), nonEmpty(dialog->userId)};
    reasonText_.clear();
  } else if (const auto* form = std::any_cast<routes::FeedbackFormRoute>(&top)) {
    origin_ = {form->feedbackReasonId, form->feedbackSource, nonEmpty(form->targetId), nonEmpty(form->userId)};
    reasonText_ = form->feedbackReasonText;
  } else {
    return;
  }
  emit routeChanged();
}

void FeedbackPageModel::useOrigin(qint64 reasonId, const QString& reasonText, const QString& source) {
  origin_ = {reasonId,
             models::feedbackSourceFromName(source.toStdString()).value_or(models::FeedbackSource::profilePage),
             origin_.targetId, origin_.userId};
  reasonText_ = reasonText;
  emit routeChanged();
}

QString FeedbackPageModel::source() const {
  return QString::fromLatin1(models::feedbackSourceName(origin_.source));
}

void FeedbackPageModel::choose(qint64 id, const QString& text) const {
  routes::FeedbackFormRoute route;
  route.feedbackReasonId = id;
  route.feedbackReasonText = text;
  route.feedbackSource = origin_.source;
  if (origin_.targetId) route.targetId = QString::fromStdString(*origin_.targetId);
  if (origin_.userId) route.userId = QString::fromStdString(*origin_.userId);
  if (auto* router = utils::rootRouter()) router->pushLocation(route.location());
}

void FeedbackPageModel::pickInto(power_form::PowerFormState* form) {
  if (!form) return;
  const QStringList present = feedbackPictures(form->values()).value_or(QStringList{});
  const int room = kMaxFeedbackImages - int(present.size());
  if (room <= 0) return;
  // The lambda captures nothing: its closure dies at the end of this statement while the coroutine
  // may still be suspended, whereas parameters live in the coroutine's own frame.
  [](QPointer<power_form::PowerFormState> form, int room) -> QCoro::Task<> {
    std::vector<app::permissions::PickedFile> picked = co_await app::permissions::ImagePickingX::pickMultiImage2(room);
    if (!form || picked.empty()) co_return;
    // What the form holds now: the pick may have taken a while.
    QVariantList list = form->getFieldValue(QStringLiteral("attachments")).toList();
    for (const auto& f : picked) {
      // `room` was counted before the picker opened, so the limit is checked again. With 7
      // pictures at first, room is 2; if the form holds 8 by now, only one is appended.
      if (list.size() >= kMaxFeedbackImages) break;
      list.append(f.path);
    }
    form->setFieldValue(QStringLiteral("attachments"), list);
  }(form, room);
}

void FeedbackPageModel::submit(power_form::PowerFormState* form) {
  if (!form || submitting_) return;
  // Set before the coroutine starts, so a second tap while one is in flight returns at the check
  // above.
  submitting_ = true;
  emit submittingChanged();
  [](FeedbackPageModel* self, std::shared_ptr<bool> alive, FeedbackOrigin origin, QVariantMap values) -> QCoro::Task<> {
    bool ok = false;
    try {
      co_await submitFeedback(std::move(origin), std::move(values));
      ok = true;
    } catch (const std::exception& e) {
      // A refusal was toasted; a failed upload sent nothing. The form keeps everything either way.
      log::info(std::string("feedback not sent: ") + e.what());
    }
    // Must come before any use of `self`, which may have been destroyed during the await.
    if (!*alive) co_return;
    // Cleared after a failure too, so the form can be sent again.
    self->submitting_ = false;
    emit self->submittingChanged();
    if (!ok) co_return;
    self->closePages();
    emit self->submitted();
  }(this, alive_, origin_, form->values());
}

}  // namespace korvella::settings
