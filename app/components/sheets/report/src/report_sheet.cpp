#include "app/components/sheets/report/src/report_sheet.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/utils/src/url_launcher.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/utils/api_future.h"
#include "extensions/src/logger.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/api/report_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"

namespace korvella::report {

using models::ReportBody;
using models::ReportType;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A local file from the picker: a file URL or a plain path.
QString localPath(const QString& file) {
  const QUrl url(file);
  return url.isLocalFile() ? url.toLocalFile() : file;
}

std::optional<models::UserStruct> userRecord(const std::string& id) {
  if (id.empty()) return std::nullopt;
  auto* root = provider::Container::root();
  if (!root) return std::nullopt;
  return root->read(bl::userProvider(id));
}

QVariantMap authorPreview(const models::UserStruct& u) {
  return {{"authorName", q(u.nickname.empty() ? u.username : u.nickname)}, {"authorAvatar", q(u.avatar)}};
}

}  // namespace

ReportTarget userTarget(const std::string& userId, bool bot) {
  ReportTarget t;
  t.body.targetId = userId;
  t.body.targetType = bot ? ReportType::app : ReportType::user;
  return t;
}

ReportTarget groupChatTarget(const std::string& channelId) {
  ReportTarget t;
  t.body.targetId = channelId;
  t.body.channelId = channelId;
  t.body.targetType = ReportType::groupChat;
  return t;
}

ReportTarget communityTarget(const std::string& communityId) {
  ReportTarget t;
  t.body.communityId = communityId;
  t.body.targetId = communityId;
  t.body.targetType = ReportType::community;
  return t;
}

ReportTarget postTarget(const models::PostModel& post, bool isQuestion) {
  ReportTarget t;
  t.body.communityId = post.communityId;
  t.body.targetUserId = post.author.userId;
  t.body.targetId = post.postId;
  t.body.channelId = post.channelId;
  t.body.targetType = isQuestion ? ReportType::question : ReportType::post;
  return t;
}

ReportTarget answerTarget(const std::string& channelId, const std::string& communityId, const std::string& answerId,
                          const std::string& userId) {
  ReportTarget t;
  t.body.communityId = communityId;
  t.body.targetUserId = userId;
  t.body.targetId = answerId;
  t.body.channelId = channelId;
  t.body.targetType = ReportType::answer;
  return t;
}

ReportTarget messageTarget(const std::string& channelId, const std::string& communityId, models::MessagePtr message) {
  ReportTarget t;
  if (!communityId.empty() && communityId != "dm") t.body.communityId = communityId;
  if (message) {
    t.body.targetUserId = message->author;
    t.body.targetId = std::to_string(message->messageId);
    t.body.channelId = message->channelId.empty() ? channelId : message->channelId;
  } else {
    t.body.channelId = channelId;
  }
  t.body.targetType = ReportType::message;
  t.message = std::move(message);
  return t;
}

ReportBody reportBody(const ReportTarget& target, int64_t reasonId, const std::string& description,
                      std::vector<std::string> attachments) {
  ReportBody body = target.body;
  body.reasonId = reasonId;
  body.attachments = std::move(attachments);
  if (target.message) {
    api::TipsOffContentBody content{target.message, description};
    body.content = content.toJson().dump();
  } else {
    body.content = description;
  }
  return body;
}

QStringList keepPicked(int current, const QStringList& picked) {
  const int room = std::max(0, kMaxReportImages - current);
  return picked.mid(0, room);
}

namespace {
QVariantMap postPreview(const models::PostModel& post, const char* kind) {
  QVariantMap preview = authorPreview(post.author);
  preview.insert("kind", kind);
  preview.insert("title", q(post.title.value_or("")));
  if (post.cover) preview.insert("cover", q(post.cover->uploadedFilename));
  return preview;
}

// The loaded record; none while loading, after a failure or for missing content.
template <class V>
auto loadedModel(const V& value) -> decltype(&*value.value()->model) {
  if (value.kind() != V::Kind::data || !value.value() || !value.value()->model) return nullptr;
  return &*value.value()->model;
}
}  // namespace

QVariantMap questionPreview(const QuestionDetailValue& question) {
  const auto* post = loadedModel(question);
  return post ? postPreview(*post, "question") : QVariantMap{};
}

QVariantMap circlePostPreview(const CircleDetailValue& post) {
  const auto* model = loadedModel(post);
  return model ? postPreview(*model, "post") : QVariantMap{};
}

QVariantMap answerPreview(const QuestionDetailValue& question, const AnswerDetailValue& answer) {
  const auto* asked = loadedModel(question);
  const auto* loaded = loadedModel(answer);
  if (!asked || !loaded) return {};
  const models::CommentModel& a = *loaded;
  QVariantMap preview = authorPreview(a.author);
  preview.insert("kind", "answer");
  preview.insert("title", q(asked->title.value_or("")));
  preview.insert("text", q(a.content));
  QVariantList attachments;
  for (const auto& m : a.attachments.value_or(std::vector<models::AttachmentPtr>{}))
    if (m) attachments << q(m->uploadedFilename);
  preview.insert("attachments", attachments);
  preview.insert("sending", a.sendStatus == models::SendStatus::sending);
  return preview;
}

AnswerStrip answerStrip(int attachments) {
  const int n = std::max(0, attachments);
  return {std::min(n, 3), n > 3 ? n - 3 : 0};
}

QString& reportSiteUrl() {
  static QString url = QStringLiteral("https://www.korvella.com");
  return url;
}

namespace {
QString siteJoin(const QString& path) {
  QString base = reportSiteUrl();
  while (base.endsWith('/')) base.chop(1);
  return base + path;
}
}  // namespace

QString agreementUrl() { return siteJoin(QStringLiteral("/docs/agreement")); }
QString privacyUrl() { return siteJoin(QStringLiteral("/docs/privacy")); }

std::function<void(const QString&)>& reportLinkOpener() {
  static std::function<void(const QString&)> opener = [](const QString& url) {
    auto* launcher = utils::urlLauncher();
    if (!launcher) return;
    [](utils::UrlLauncher* l, QUrl u) -> QCoro::Task<> {
      try {
        co_await l->launch(std::move(u));
      } catch (const std::exception& e) {
        log::info(std::string("report link not opened: ") + e.what());
      }
    }(launcher, QUrl(url));
  };
  return opener;
}

// ---- the form ----

ReportForm::ReportForm(QString title, QVariantMap preview, Submit submit, QObject* parent)
    : QObject(parent), title_(std::move(title)), preview_(std::move(preview)), submit_(std::move(submit)) {}

ReportForm::~ReportForm() { *alive_ = false; }

void ReportForm::setPreview(QVariantMap preview) {
  preview_ = std::move(preview);
  emit previewChanged();
}

void ReportForm::setDescription(const QString& text) {
  const QString cut = text.left(kMaxReportDescription);
  if (cut == description_) return;
  description_ = cut;
  emit descriptionChanged();
}

void ReportForm::loadReasons() {
  reasonsState_ = QStringLiteral("loading");
  emit reasonsChanged();
  runLoad();
}

QCoro::Task<> ReportForm::runLoad() {
  auto alive = alive_;
  QVariantList list;
  bool failed = false;
  try {
    const api::MessageApi api(dal::dio());
    auto result = co_await api.reportsReasons();
    if (!result.status || !result.data) failed = true;
    else
      for (const auto& r : *result.data)
        list.append(QVariantMap{{"id", qint64(r.id)}, {"text", q(r.text)}});
  } catch (const std::exception& e) {
    log::info(std::string("report reasons not loaded: ") + e.what());
    failed = true;
  }
  if (!*alive) co_return;
  reasons_ = list;
  reasonsState_ = failed || list.isEmpty() ? QStringLiteral("failed") : QStringLiteral("ready");
  emit reasonsChanged();
}

void ReportForm::selectReason(qint64 id) {
  bool listed = false;
  for (const auto& r : reasons_) listed = listed || r.toMap().value("id").toLongLong() == id;
  if (!listed || selected_ == id) return;
  selected_ = id;
  emit selectionChanged();
}

void ReportForm::addPicked(const QStringList& files) {
  QStringList kept;
  for (const auto& f : keepPicked(int(images_.size()), files)) kept << localPath(f);
  if (kept.isEmpty()) return;
  images_ += kept;
  emit imagesChanged();
}

std::function<QCoro::Task<QStringList>(bool)>& reportImagePicker() {
  static std::function<QCoro::Task<QStringList>(bool)> picker;
  return picker;
}

bool ReportForm::pickImages() {
  if (!reportImagePicker() || !canAddImages()) return bool(reportImagePicker());
  [](QPointer<ReportForm> self, int room) -> QCoro::Task<> {
    const QStringList files = co_await reportImagePicker()(room > 1);
    if (self) self->addPicked(files);
  }(this, pickLimit());
  return true;
}

void ReportForm::removeImage(int index) {
  if (index < 0 || index >= images_.size()) return;
  images_.removeAt(index);
  emit imagesChanged();
}

void ReportForm::moveImage(int from, int to) {
  if (from < 0 || from >= images_.size() || to < 0 || to >= images_.size() || from == to) return;
  images_.move(from, to);
  emit imagesChanged();
}

void ReportForm::submit() {
  if (submitting_ || !selected_) return;
  runSubmit();
}

QCoro::Task<> ReportForm::runSubmit() {
  auto alive = alive_;
  submitting_ = true;
  emit submittingChanged();
  const int64_t reason = *selected_;
  const std::string words = description_.toStdString();
  std::vector<std::string> addresses;
  bool uploaded = true;
  if (!images_.isEmpty()) {
    std::vector<std::shared_ptr<models::AttachmentStruct>> attachments;
    for (const auto& path : images_) {
      auto a = std::make_shared<models::AttachmentStruct>();
      a->localFile = path;
      a->filename = QFileInfo(path).fileName().toStdString();
      a->contentType = "image/" + QFileInfo(path).suffix().toLower().toStdString();
      attachments.push_back(a);
    }
    try {
      co_await bl::FileUploader::uploadFiles(attachments);
      for (const auto& a : attachments)
        if (!a->uploadedFilename.empty()) addresses.push_back(a->uploadedFilename);
    } catch (const std::exception& e) {
      log::info(std::string("report images not uploaded: ") + e.what());
      uploaded = false;
    }
  }
  if (!uploaded) {
    if (*alive) {
      if (auto* t = design::Toast::instance()) t->error(l10n::tr().reportUploadFailed());
      submitting_ = false;
      emit submittingChanged();
    }
    co_return;
  }
  bool ok = false;
  try {
    co_await submit_(reason, words, std::move(addresses));
    ok = true;
  } catch (const std::exception&) {
    // The opener's call has shown the service's message; everything entered stays.
  }
  if (!*alive) co_return;
  if (ok) {
    selected_.reset();
    description_.clear();
    images_.clear();
    emit selectionChanged();
    emit descriptionChanged();
    emit imagesChanged();
    if (auto* t = design::Toast::instance()) t->success(l10n::tr().reportSubmitted());
  }
  submitting_ = false;
  emit submittingChanged();
  if (ok) emit finished();
}

std::function<void(const QStringList&, int)>& reportGalleryOpener() {
  static std::function<void(const QStringList&, int)> opener;
  return opener;
}

QVariantMap ReportForm::strip() const {
  const AnswerStrip s = answerStrip(int(preview_.value("attachments").toList().size()));
  return {{"shown", s.shown}, {"more", s.more}};
}

void ReportForm::openGallery(int index) const {
  if (preview_.value("sending").toBool() || !reportGalleryOpener()) return;
  QStringList all;
  for (const auto& a : preview_.value("attachments").toList()) all << a.toString();
  if (index < 0 || index >= all.size()) return;
  reportGalleryOpener()(all, index);
}

void ReportForm::openAgreement() const {
  if (reportLinkOpener()) reportLinkOpener()(agreementUrl());
}

void ReportForm::openPrivacy() const {
  if (reportLinkOpener()) reportLinkOpener()(privacyUrl());
}

// ---- opening ----

namespace {
// Sends the report through the toasting wrapper: a refusal shows the service's message and raises.
ReportForm::Submit reportSender(ReportTarget target) {
  return [target](int64_t reasonId, std::string description, std::vector<std::string> attachments) -> QCoro::Task<> {
    return [](ReportBody body) -> QCoro::Task<> {
      const api::ReportApi api(dal::dio());
      co_await bl::toastErrorStatus(api.report(body));
    }(reportBody(target, reasonId, description, std::move(attachments)));
  };
}
}  // namespace

namespace {
QCoro::Task<> presentForm(std::unique_ptr<ReportForm> form);
}  // namespace

QCoro::Task<> showReportForm(ReportTarget target, QString title, QVariantMap preview) {
  co_await presentForm(std::make_unique<ReportForm>(title, std::move(preview), reportSender(std::move(target))));
}

namespace {
QCoro::Task<> presentForm(std::unique_ptr<ReportForm> form) {
  const QString title = form->title();
  form->loadReasons();
  components::DialogRouteOptions options;
  QVariantMap dialog{
      {QStringLiteral("childSource"), QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Components/ReportFormView.qml"))},
      {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("form"), QVariant::fromValue<QObject*>(form.get())}}},
      {QStringLiteral("width"), components::dialogWidth(components::DialogWidthType::xLarge)},
      {QStringLiteral("maxHeight"), 700},
      {QStringLiteral("padding"), QVariantMap{{"left", 0}, {"top", 28}, {"right", 0}, {"bottom", 24}}}};
  if (!title.isEmpty()) dialog.insert(QStringLiteral("title"), QVariantMap{{QStringLiteral("title"), title}});
  options.dialog = std::move(dialog);
  auto shown = components::showDialogRoute(std::move(options));
  co_await std::move(shown);
  form.release()->deleteLater();
}
}  // namespace

QCoro::Task<> showReportUserSheet(std::string userId) {
  const auto user = userRecord(userId);
  const bool bot = user && user->bot;
  QVariantMap preview;
  if (user) {
    preview = {{"kind", bot ? "bot" : "user"},
               {"name", q(bot && user->nickname.empty() ? user->username : user->nickname)},
               {"username", bot ? QString() : q(user->username)},
               {"avatar", q(user->avatar)}};
  }
  const auto& tr = l10n::tr();
  // Named first: a conditional inside a co_await expression miscompiles with GCC 12.
  const QString title = bot ? tr.reportTitleApp() : tr.reportTitleUser();
  co_await showReportForm(userTarget(userId, bot), title, preview);
}

QCoro::Task<> showReportGroupChatSheet(std::string channelId) {
  QVariantMap preview;
  if (auto* root = provider::Container::root())
    if (const auto dm = root->read(bl::dmProvider(channelId)))
      preview = {{"kind", "group"}, {"name", q(dm->name.value_or(""))}, {"avatar", q(dm->icon.value_or(""))}};
  co_await showReportForm(groupChatTarget(channelId), l10n::tr().reportTitleGroupChat(), preview);
}

QCoro::Task<> showReportCommunitySheet(std::string communityId) {
  QVariantMap preview;
  if (auto* root = provider::Container::root())
    if (const auto c = root->read(bl::communityProvider(bl::CommunityKey{communityId})))
      preview = {{"kind", "community"}, {"name", q(c->name)}, {"avatar", q(c->icon)}};
  co_await showReportForm(communityTarget(communityId), l10n::tr().reportTitleCommunity(), preview);
}

QCoro::Task<> showReportQuestionSheet(bool isQuestion, models::PostModel post) {
  const auto& tr = l10n::tr();
  // Named first: a conditional inside a co_await expression miscompiles with GCC 12.
  const QString title = isQuestion ? tr.reportTitleQuestion() : tr.reportTitlePost();
  auto form = std::make_unique<ReportForm>(title, QVariantMap{}, reportSender(postTarget(post, isQuestion)));
  ReportForm* shown = form.get();
  std::optional<provider::Subscription> watch;
  // The preview follows the shared record: nothing until it loaded, and every later change.
  if (auto* root = provider::Container::root()) {
    if (isQuestion)
      watch.emplace(root->listen(
          bl::question_answer::questionDetailProvider({post.channelId, post.postId}),
          [shown](const auto*, const auto& next) { shown->setPreview(questionPreview(next)); }, true));
    else
      watch.emplace(root->listen(
          bl::circle::circleDetailProvider({post.channelId, post.postId}),
          [shown](const auto*, const auto& next) { shown->setPreview(circlePostPreview(next)); }, true));
  }
  co_await presentForm(std::move(form));
}

QCoro::Task<> showReportAnswerSheet(std::string channelId, std::string communityId, std::string questionId,
                                    std::string answerId, std::string userId) {
  auto form = std::make_unique<ReportForm>(l10n::tr().reportTitleAnswer(), QVariantMap{},
                                           reportSender(answerTarget(channelId, communityId, answerId, userId)));
  ReportForm* shown = form.get();
  std::optional<provider::Subscription> watchQuestion, watchAnswer;
  if (auto* root = provider::Container::root()) {
    const bl::question_answer::QuestionDetailKey questionKey{channelId, questionId};
    const bl::question_answer::AnswerDetailKey answerKey{channelId, questionId, answerId};
    const std::function<void()> refresh = [shown, root, questionKey, answerKey] {
      shown->setPreview(answerPreview(root->read(bl::question_answer::questionDetailProvider(questionKey)),
                                      root->read(bl::question_answer::answerDetailProvider(answerKey))));
    };
    watchQuestion.emplace(
        root->listen(bl::question_answer::questionDetailProvider(questionKey), [refresh](const auto*, const auto&) { refresh(); }));
    watchAnswer.emplace(
        root->listen(bl::question_answer::answerDetailProvider(answerKey), [refresh](const auto*, const auto&) { refresh(); }));
    refresh();
  }
  co_await presentForm(std::move(form));
}

QCoro::Task<> showReportMessageSheet(std::string channelId, std::string communityId, models::MessagePtr message) {
  QVariantMap preview;
  if (message) {
    preview = {{"kind", "message"},
               {"text", q(message->content)},
               {"time", message->time.toLocalTime().toString(QStringLiteral("HH:mm"))}};
    if (const auto author = userRecord(message->author)) {
      preview.insert("name", q(author->nickname.empty() ? author->username : author->nickname));
      preview.insert("avatar", q(author->avatar));
    } else {
      preview.insert("name", q(message->author));
    }
  }
  co_await showReportForm(messageTarget(channelId, communityId, std::move(message)), l10n::tr().reportTitleMessage(),
                          preview);
}

namespace {
void run(QCoro::Task<> task) {
  [](QCoro::Task<> t) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (const std::exception& e) {
      log::info(std::string("report sheet: ") + e.what());
    }
  }(std::move(task));
}
}  // namespace

void ReportSheet::reportUser(const QString& userId) const { run(showReportUserSheet(userId.toStdString())); }
void ReportSheet::reportGroupChat(const QString& channelId) const {
  run(showReportGroupChatSheet(channelId.toStdString()));
}
void ReportSheet::reportCommunity(const QString& communityId) const {
  run(showReportCommunitySheet(communityId.toStdString()));
}

}  // namespace korvella::report
