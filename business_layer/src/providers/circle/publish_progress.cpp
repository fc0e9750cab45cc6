#include "business_layer/src/providers/circle/publish_progress.h"

#include <charconv>

#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/question_answer/question_detail.h"
#include "business_layer/src/storage/image_utils.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/circle_api.h"
#include "data_access_layer/src/api/question_answer_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/content/question.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<PublishProgress, std::string> publishProgressProvider{"publishProgressProvider"};

namespace {

std::map<std::string, std::unique_ptr<provider::ObservableValue<bool>>>& showMap() {
  static std::map<std::string, std::unique_ptr<provider::ObservableValue<bool>>> map;
  return map;
}

std::string describe(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return x.what();
  } catch (...) {
    return "unknown error";
  }
}

// The cover of a post whose first attachment is a video: its thumbnail as an image.
AttachmentPtr videoCover(const models::AttachmentStruct& video) {
  if (!video.thumbnail || video.thumbnail->empty()) throw std::runtime_error("the video has no thumbnail address");
  auto cover = std::make_shared<models::AttachmentStruct>();
  cover->contentType = "image/jpg";
  cover->size = video.thumbnailSize.value_or(0);
  cover->uploadedFilename = *video.thumbnail;
  cover->width = video.width;
  cover->height = video.height;
  cover->localFile = video.localThumbnail;
  return cover;
}

AttachmentPtr coverOf(const std::vector<AttachmentPtr>& attachments) {
  const AttachmentPtr& first = attachments.front();
  return attachment_ext::isVideo(*first) ? videoCover(*first) : first;
}

std::string attachmentsText(const std::vector<AttachmentPtr>& attachments) {
  Json list = Json::array();
  for (const auto& a : attachments) list.push_back(a->toJson());
  return list.dump();
}

int mediaOperations(const models::PostModel& post) {
  if (!post.contentDelta) return 0;
  int n = 0;
  for (const auto& op : post.contentDelta->operations())
    if (OperationExtension::isImage(op) || OperationExtension::isVideo(op)) ++n;
  return n;
}

}  // namespace

PublishTimings& PublishProgress::timings() {
  static PublishTimings t;
  return t;
}

PublishProgress::PublishProgress(std::string channelId) : channelId_(std::move(channelId)), draftKey_(channelId_) {
  QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
  closeTimer_.setSingleShot(true);
  QObject::connect(&closeTimer_, &QTimer::timeout, [this] { closeSelf(); });
}

PublishProgress::~PublishProgress() { *alive_ = false; }

namespace {

// The post of a draft; fails without one.
QCoro::Task<models::PostPtr> draftPost(provider::Container& container, std::string key) {
  const std::optional<DraftRow> row = co_await provider::futureOf(container, draftProvider(key));
  const std::optional<Json> draft = draftContentMap(row);
  log::info("d-aze draft: " + key + " " + (draft ? draft->dump() : std::string("null")));
  if (!draft) throw std::runtime_error("no draft for " + key);
  Json merged{{"post_id", ""}};
  for (auto it = draft->begin(); it != draft->end(); ++it) merged[it.key()] = it.value();
  // A question's draft names its id "thread_id": without it a retried edit would publish a second question.
  if (merged["post_id"] == "" && merged.contains("thread_id") && merged["thread_id"].is_string())
    merged["post_id"] = merged["thread_id"];
  models::PostPtr post = models::PostModel::fromJson(merged);
  co_await ImageUtils::restoreDraftAttachments(post);
  co_return post;
}

PublishProgressPtr freshState(std::string draftKey, models::PostPtr post) {
  auto state = std::make_shared<PublishProgressState>();
  state->draftKey = std::move(draftKey);
  state->postModel = std::move(post);
  return state;
}

}  // namespace

QCoro::Task<PublishProgressPtr> PublishProgress::build(provider::Ref& ref) {
  keepAliveLink_.close();
  keepAliveLink_ = ref.keepAlive();
  const std::weak_ptr<bool> alive = alive_;
  const std::string key = channelId_;
  try {
    models::PostPtr post = co_await draftPost(ref.container(), key);
    co_return freshState(key, std::move(post));
  } catch (...) {
    // Not kept alive: once unwatched it goes, and the next use reads the draft again.
    if (!alive.expired()) keepAliveLink_.close();
    throw;
  }
}

QCoro::Task<PublishProgressPtr> PublishProgress::built(std::optional<std::string> draftKey) {
  // A closed publication still watched by a screen: the next one starts afresh instead of being dropped.
  if ((state().hasError() && !state().isLoading()) || closed_) ref().invalidateSelf();
  closed_ = false;
  if (!draftKey || *draftKey == channelId_) {
    draftKey_ = channelId_;
    co_return co_await provider::futureOf(ref().container(), publishProgressProvider(channelId_));
  }
  // An edit kept under its own key: the channel's own draft may be missing or another post.
  const std::weak_ptr<bool> alive = alive_;
  PublishProgressPtr current;
  try {
    current = co_await provider::futureOf(ref().container(), publishProgressProvider(channelId_));
  } catch (...) {
  }
  if (alive.expired()) throw std::runtime_error("publication state disposed");
  if (current && current->progress != 0) co_return current;
  models::PostPtr post = co_await draftPost(ref().container(), *draftKey);
  if (alive.expired()) throw std::runtime_error("publication state disposed");
  draftKey_ = *draftKey;
  keepAliveLink_.close();
  keepAliveLink_ = ref().keepAlive();
  PublishProgressPtr state = freshState(*draftKey, std::move(post));
  setData(state);
  co_return state;
}

double PublishProgress::getAddProgress() const {
  if (!state().hasValue() || !state().value()) return 0;
  const double p = state().value()->progress;
  const double r = double(uploadFileNum_ + 1) / double(fileNum_);
  if (p + 0.01 > 1) return 0;
  if (p + 0.001 >= r) return 0;
  return r >= 1 ? r / 200 : (1 - r) / 50;
}

void PublishProgress::tick() {
  if (!state().hasValue() || !state().value()) return;
  PublishProgressState& s = *state().value();
  s.progress = std::min(1.0, s.progress + getAddProgress());
  refresh();
}

void PublishProgress::refresh() { notifyListeners(); }

PublishProgressPtr PublishProgress::begin(std::optional<std::string> topicId, bool storeTopic) {
  PublishProgressPtr s = state().valueOrNull().value_or(nullptr);
  if (!s) return nullptr;
  if (storeTopic) s->topicId = std::move(topicId);
  // Under way or ended: a second start changes nothing more.
  if (s->progress != 0) {
    refresh();
    return nullptr;
  }
  ended_ = false;
  s->progress = std::min(1.0, s->progress + getAddProgress());
  refresh();
  timer_.start(timings().tick);
  return s;
}

void PublishProgress::setFileNum(const std::vector<AttachmentPtr>& attachments, int extra) {
  uploadFileNum_ = 0;
  if (attachments.empty()) throw std::runtime_error("a post to publish needs an attachment");
  fileNum_ = int(attachments.size()) + (attachment_ext::isVideo(*attachments.front()) ? 1 : 0) + 1 + extra;
  cancelToken_ = std::make_shared<dal::CancelToken>();
}

dal::RequestOptions PublishProgress::cancellable() const {
  dal::RequestOptions options;
  options.cancelToken = cancelToken_;
  return options;
}

QCoro::Task<> PublishProgress::uploadAttachments(std::vector<AttachmentPtr> attachments, bool original) {
  const std::weak_ptr<bool> alive = alive_;
  co_await FileUploader::uploadFiles(
      std::move(attachments), cancelToken_,
      [this, alive](int done) {
        if (!alive.expired()) uploadFileNum_ = done;
      },
      original);
}

QCoro::Task<std::string> PublishProgress::uploadRichText(const models::PostModel& post,
                                                         SourceResolver resolveLocalFile) {
  if (!post.contentDelta) co_return post.content;
  const std::weak_ptr<bool> alive = alive_;
  const StorageCancelToken token = cancelToken_;
  auto one = [this, alive, resolveLocalFile, token](DeltaOperation op) -> QCoro::Task<DeltaOperation> {
    const bool media = OperationExtension::isImage(op) || OperationExtension::isVideo(op);
    DeltaOperation sent = co_await OperationExtension::uploadFiles(std::move(op), resolveLocalFile, std::nullopt, token);
    if (media && !alive.expired()) ++uploadFileNum_;
    co_return sent;
  };
  // Started together, collected in document order.
  std::vector<QCoro::Task<DeltaOperation>> pending;
  for (const auto& op : post.contentDelta->operations()) pending.push_back(one(op));
  Json ops = Json::array();
  std::exception_ptr failure;
  for (auto& task : pending) {
    try {
      ops.push_back(co_await std::move(task));
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
  co_return DeltaExtension::trimBlankLines(models::RichTextDelta::fromJson(ops)).toJson().dump();
}

QCoro::Task<> PublishProgress::saveDraft(std::string json) {
  try {
    co_await provider::globalRef().notifier(draftProvider(draftKey_)).upsert(std::move(json));
  } catch (const std::exception& e) {
    log::error(std::string("d-aze saveDraft error: ") + e.what());
  }
}

QCoro::Task<> PublishProgress::removeDraft() {
  co_await provider::globalRef().notifier(draftProvider(draftKey_)).remove();
}

QCoro::Task<> PublishProgress::startPublish(std::optional<std::string> topicId, SourceResolver resolveLocalFile,
                                           std::optional<std::string> draftKey) {
  log::info("circle publish topicId " + topicId.value_or("null"));
  const std::weak_ptr<bool> alive = alive_;
  co_await built(std::move(draftKey));
  if (alive.expired()) co_return;
  const PublishProgressPtr s = begin(std::move(topicId), true);
  if (!s) co_return;
  const std::string key = channelId_;
  const models::PostPtr post = s->postModel;
  models::PostPtr copy;
  std::exception_ptr failure;
  try {
    if (!post) throw std::runtime_error("no post to publish");
    const std::vector<AttachmentPtr> attachments = post->attachments.value_or(std::vector<AttachmentPtr>{});
    const bool isEdit = !QString::fromStdString(post->postId).trimmed().isEmpty();
    const bool richText = post->postType == models::PostAttachmentType::richText;
    setFileNum(attachments, richText ? mediaOperations(*post) : 0);
    log::info("circle publish fileNum: " + std::to_string(fileNum_) + " " +
              (post->selectOriginal.value_or(false) ? "true" : "false"));
    co_await uploadAttachments(attachments, post->selectOriginal.value_or(false));
    if (alive.expired()) co_return;
    const std::string content = richText ? co_await uploadRichText(*post, resolveLocalFile) : post->content;
    if (alive.expired()) co_return;
    const AttachmentPtr cover = coverOf(attachments);
    const std::optional<std::string> topic = post->topic ? std::optional(post->topic->topicId) : std::nullopt;
    models::PostModel::Changes changes;
    changes.content = content;
    changes.cover = cover;
    changes.topicId = topic;
    copy = post->copyWith(changes);

    models::SendPostBody body;
    body.title = post->title;
    body.content = content;
    body.postType = std::string(models::postAttachmentTypeName(post->postType));
    body.cover = cover->toJson().dump();
    body.attachments = attachmentsText(attachments);
    body.display = models::postVisibleCode(post->display);
    body.topicId = topic ? topic : isEdit ? std::optional<std::string>("0") : std::nullopt;
    body.mentions = post->mentions;
    body.mentionRoles = post->mentionRoles;

    const api::CircleApi api(dal::dio());
    if (isEdit) {
      co_await toastErrorStatus(api.editPost(key, post->postId, body, cancellable()));
      GlobalEvents::instance().fire(GlobalEventCircleOperate{
          .postId = copy->postId, .post = copy, .operation = OperateType::update, .channelId = key});
    } else {
      const models::PostPtr sent = co_await toastError(api.sendPost(key, body, cancellable()));
      GlobalEvents::instance().fire(GlobalEventCircleOperate{
          .postId = sent ? sent->postId : copy->postId, .post = copy, .operation = OperateType::add, .channelId = key});
      if (!alive.expired() && sent) updateChannel(sent->postId);
    }
    if (alive.expired()) co_return;
    co_await removeDraft();
    if (alive.expired()) co_return;
    s->postModel = copy;
    endPublish(true);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure || alive.expired()) co_return;
  const Json json = (copy ? copy : post) ? (copy ? copy : post)->toJson() : Json::object();
  log::error("circle publish error: " + json.dump() + " " + describe(failure));
  endPublish(false);
  co_await saveDraft(json.dump());
}

QCoro::Task<> PublishProgress::startQuestionPublish(std::optional<std::string> draftKey) {
  const std::weak_ptr<bool> alive = alive_;
  co_await built(std::move(draftKey));
  if (alive.expired()) co_return;
  const PublishProgressPtr s = begin(std::nullopt, false);
  if (!s) co_return;
  const std::string key = channelId_;
  models::QuestionPostPtr question;
  std::exception_ptr failure;
  try {
    if (!s->postModel) throw std::runtime_error("no question to publish");
    question = models::QuestionPostModel::copyToQuestion(*s->postModel);
    s->postModel = question;
    const std::vector<AttachmentPtr> attachments = question->attachments.value_or(std::vector<AttachmentPtr>{});
    const bool isEdit = !QString::fromStdString(question->postId).trimmed().isEmpty();
    AttachmentPtr cover;
    if (!attachments.empty()) {
      setFileNum(attachments, 0);
      log::info("question startPublish fileNum: " + std::to_string(fileNum_));
      co_await uploadAttachments(attachments, question->selectOriginal.value_or(false));
      if (alive.expired()) co_return;
      cover = coverOf(attachments);
    }
    if (!cancelToken_) cancelToken_ = std::make_shared<dal::CancelToken>();

    models::QuestionSendBody body;
    body.title = question->title;
    body.content = question->content;
    body.cover = cover ? cover->toJson().dump() : std::string();
    body.attachments = attachmentsText(attachments);
    body.display = models::postVisibleCode(question->display);
    body.hasVideo = !attachments.empty() && attachment_ext::isVideo(*attachments.front()) ? 1 : 0;
    body.mentions = question->mentions;
    body.mentionRoles = question->mentionRoles;

    const api::QuestionAnswerApi api(dal::dio());
    if (isEdit) {
      co_await toastErrorStatus(api.editPost(key, question->postId, body, cancellable()));
      if (alive.expired()) co_return;
      const question_answer::QuestionDetailKey detail{key, question->postId};
      if (provider::globalRef().exists(question_answer::questionDetailProvider(detail)))
        co_await provider::globalRef().notifier(question_answer::questionDetailProvider(detail)).refreshAllData();
    } else {
      log::info("question sendQuestion " + body.toString());
      cancelToken_ = std::make_shared<dal::CancelToken>();
      const models::QuestionAnswerSend sent = co_await toastError(api.sendQuestion(key, body, cancellable()));
      GlobalEvents::instance().fire(GlobalEventCircleOperate{
          .postId = sent.threadId, .post = question, .operation = OperateType::add, .channelId = key});
      if (!alive.expired()) updateChannel(sent.threadId.value_or(""));
    }
    if (alive.expired()) co_return;
    co_await removeDraft();
    if (alive.expired()) co_return;
    endPublish(true);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure || alive.expired()) co_return;
  const Json json = question ? question->toJson() : s->postModel ? s->postModel->toJson() : Json::object();
  log::error("question publish error: " + json.dump() + " " + describe(failure));
  endPublish(false);
  co_await saveDraft(json.dump());
}

void PublishProgress::stopPublish() {
  const PublishProgressPtr s = state().valueOrNull().value_or(nullptr);
  const std::optional<bool> success = s ? s->isSuccess : std::nullopt;
  log::info(std::string("d-aze stopPublish：") + (success ? (*success ? "true" : "false") : "null"));
  if (!s || success || ended_) return;
  if (cancelToken_) cancelToken_->cancel();
  log::info("d-aze stopPublish");
  endPublish(false);
}

void PublishProgress::endPublish(bool success) {
  if (ended_) return;
  ended_ = true;
  timer_.stop();
  const PublishProgressPtr s = state().valueOrNull().value_or(nullptr);
  if (!s) return;
  if (success) s->progress = 1.0;
  s->isSuccess = success;
  refresh();
  GlobalEvents::instance().fire(GlobalEventCirclePublish{.progress = s});
  closeTimer_.start(success ? timings().closeAfterSuccess : timings().closeAfterFailure);
}

void PublishProgress::closeSelf() {
  log::info("closeSelf");
  closed_ = true;
  timer_.stop();
  togglePublishProgress(channelId_, false);
  keepAliveLink_.close();
}

void PublishProgress::updateChannel(const std::string& postId) {
  int64_t id = 0;
  const auto [end, error] = std::from_chars(postId.data(), postId.data() + postId.size(), id);
  if (error != std::errc() || end != postId.data() + postId.size()) id = 0;
  auto& readState = provider::globalRef().notifier(readStateProvider(channelId_));
  SetReadStateArgs args;
  args.readId = id;
  args.immediateSync = true;
  readState.setReadState(args);
  (void)LastMessageId::set(channelId_, id);
}

provider::ObservableValue<bool>& publishProgressShow(const std::string& key) {
  auto& slot = showMap()[key];
  if (!slot) slot = std::make_unique<provider::ObservableValue<bool>>(false);
  return *slot;
}

void togglePublishProgress(const std::string& key, bool value) {
  auto& slot = showMap()[key];
  if (!slot) {
    slot = std::make_unique<provider::ObservableValue<bool>>(value);
    return;
  }
  slot->setValue(value);
}

bool hasPostPublishing(const std::string& key) {
  const auto it = showMap().find(key);
  return it != showMap().end() && it->second->value();
}

std::string publishEditKey(const std::string& channelId, const std::string& postId) {
  return channelId + "_edit_" + postId;
}

}  // namespace korvella::bl
