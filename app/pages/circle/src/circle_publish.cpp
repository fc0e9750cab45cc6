/*
 * Runs the publish button of a circle and the banner of a publication under way. Both use one id
 * as the key for the publishing flag, and the same id finds the draft for the button and the
 * progress for the banner. The button's press runs as a coroutine that refuses while a publication
 * is running, resumes a kept draft, asks for a type or opens the editor. The banner subscribes to
 * the progress only while the flag is on and draws from its own copy of the last state.
 */
#include "app/pages/circle/src/circle_publish.h"

#include <cmath>

#include "app/pages/circle/src/circle_detail_models.h"
#include "app/utils/post/file_picking.h"
#include "app/utils/post/post_navigation.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/storage/image_utils.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::circle {

// A draft of nothing but spaces or line breaks counts as none.
bool draftIsKept(const std::optional<std::string>& content) {
  return content && !QString::fromStdString(*content).trimmed().isEmpty();
}

QString publishBannerText(std::optional<bool> success, bool isQuestion) {
  const auto& t = l10n::tr();
  // An unset success equals neither true nor false, so it passes both tests and gets the running
  // text.
  if (success == true) return t.circlePublishSuccess();
  // A failed or stopped publication keeps its post as the draft; saying it is still running would mislead.
  if (success == false) return t.circlePublishFailed();
  return isQuestion ? t.circlePublishQuestionRunning() : t.circlePublishRunning();
}

// ---- PublishFlagWatch

void PublishFlagWatch::watch(const std::string& key, std::function<void()> changed) {
  // Leaves the old key first, so one watch never holds two listeners. The listener is not called
  // for the flag's present state; the caller has to look at that itself after this returns.
  stop();
  key_ = key;
  if (key_.empty()) return;
  id_ = bl::publishProgressShow(key_).addListener(std::move(changed));
}

void PublishFlagWatch::stop() {
  // Removal needs the key under which the listener was added, so it comes before the key is
  // cleared. A second stop() finds an empty key and does nothing.
  if (!key_.empty() && id_) bl::publishProgressShow(key_).removeListener(id_);
  key_.clear();
  id_ = 0;
}

// ---- CirclePublishButton

CirclePublishButton::Ports& CirclePublishButton::ports() {
  static Ports p;
  return p;
}

CirclePublishButton::CirclePublishButton(QObject* parent) : QObject(parent) {}
// Running coroutines hold a weak pointer to alive_. It expires when the button's members are
// destroyed, which is how they learn to stop after a wait.
CirclePublishButton::~CirclePublishButton() { *alive_ = false; }

void CirclePublishButton::setCircleId(const QString& id) {
  const std::string next = id.toStdString();
  if (next == circleId_) return;
  circleId_ = next;
  emit keyChanged();
  rewatch();
}

void CirclePublishButton::rewatch() {
  draftSub_ = {};
  hasDraft_ = false;
  flag_.watch(circleId_, [this] { emit stateChanged(); });
  auto* root = provider::Container::root();
  if (root && !circleId_.empty()) {
    const auto family = bl::draftProvider(circleId_);
    const auto take = [this](const auto& value) {
      // Loading and errors count as no draft.
      const bool kept = value.hasValue() && value.value() && draftIsKept(value.value()->content);
      // Draft values that do not change the answer send no signal, so typing more into a kept
      // draft does not refresh the button.
      if (kept == hasDraft_) return;
      hasDraft_ = kept;
      emit stateChanged();
    };
    draftSub_ = root->listen(family, [take](const auto*, const auto& value) { take(value); });
    take(root->read(family));
  }
  // Sent even if hasDraft_ came out as before, since the flag now belongs to another circle.
  emit stateChanged();
}

models::CircleParamBean CirclePublishButton::bean() const {
  models::CircleParamBean b;
  b.circleId = circleId_;
  b.communityId = communityId_.toStdString();
  if (!topicId_.isEmpty()) {
    models::TopicModel topic;
    topic.topicId = topicId_.toStdString();
    topic.name = topicName_.toStdString();
    b.topic = topic;
  }
  // Follows from the topic set just above: a button with a topic id publishes from the topic page,
  // one without from the home list.
  b.fromPageType = b.topic ? models::CirclePageType::topic : models::CirclePageType::homeList;
  return b;
}

void CirclePublishButton::press(const QString& postType, bool portrait) {
  // A name other than "image" or "richText" leaves the type unset, which makes pressed() ask for
  // one unless a draft decides.
  std::optional<models::PostAttachmentType> type;
  if (postType == QLatin1String("image")) type = models::PostAttachmentType::image;
  if (postType == QLatin1String("richText")) type = models::PostAttachmentType::richText;
  circleDetached(pressed(type, portrait), "d-aze publish button error: ");
}

namespace {

void openEditor(models::CircleParamBean bean, std::optional<models::PostAttachmentType> postType) {
  if (const auto& open = CirclePublishButton::ports().openEditor) {
    open(std::move(bean), postType);
    return;
  }
  app::post::OpenPublishOptions options;
  options.model = bean.postModel;
  options.postType = postType;
  options.medias = bean.medias;
  options.selectOriginal = bean.selectOriginal;
  options.topic = bean.topic;
  circleDetached(
      [](models::CircleParamBean b, app::post::OpenPublishOptions o) -> QCoro::Task<> {
        // The bean and options are passed as parameters because a coroutine keeps its parameters
        // in its own frame. Captures would live in the temporary lambda and be gone once the
        // coroutine resumed after a wait.
        co_await app::post::openPublish(b.circleId.value_or(""), b.communityId.value_or(""), b.fromPageType, std::move(o));
      }(std::move(bean), std::move(options)),
      "d-aze openPublish error: ");
}

QCoro::Task<std::vector<models::AttachmentPtr>> pickMedia(std::string circleId) {
  if (const auto& pick = CirclePublishButton::ports().pickMedia) co_return co_await pick(std::move(circleId));
  auto [picked, original] = co_await app::post::openMedia(std::move(circleId), {});
  (void)original;
  co_return picked;
}

}  // namespace

QCoro::Task<> CirclePublishButton::pressed(std::optional<models::PostAttachmentType> postType, bool portrait) {
  // Taken before the first wait. After each co_await the button may be gone, so this is tested
  // before any member is used again.
  const std::weak_ptr<bool> alive = alive_;
  if (bl::hasPostPublishing(circleId_)) {
    const QString text = l10n::tr().circlePublishBusy();
    if (ports().infoToast) {
      ports().infoToast(text);
    } else {
      design::Toast::instance()->info(text);
    }
    co_return;
  }
  auto* root = provider::Container::root();
  if (!root) co_return;
  // Built before the waits, so the circle, community and topic are those of the moment of the
  // press, even if the properties change meanwhile.
  models::CircleParamBean b = bean();
  const std::optional<bl::DraftRow> row = co_await provider::futureOf(*root, bl::draftProvider(circleId_));
  if (alive.expired()) co_return;
  // A draft takes precedence over the type pressed: asking for an image while a rich-text draft is
  // held opens that draft with its own type.
  if (const auto map = bl::draftContentMap(row)) {
    // A new post's draft may carry no id yet.
    nlohmann::ordered_json merged{{"post_id", ""}};
    // The draft's fields overwrite the preset one: a draft with post_id "7" keeps "7", one without
    // it gets "".
    for (auto it = map->begin(); it != map->end(); ++it) merged[it.key()] = it.value();
    models::PostPtr post = models::PostModel::fromJson(merged);
    co_await bl::ImageUtils::restoreDraftAttachments(post);
    if (alive.expired()) co_return;
    // Read before the post is moved into the bean, as the pointer is empty afterwards.
    const auto type = post->postType;
    b.postModel = std::move(post);
    openEditor(std::move(b), type);
    co_return;
  }
  if (!postType) {
    emit typeChoiceRequested();
    co_return;
  }
  if (*postType == models::PostAttachmentType::richText) {
    openEditor(std::move(b), postType);
    co_return;
  }
  // The media list is set but empty here, unlike the rich-text case above, where it stays unset.
  if (!portrait) {
    // The desktop editor starts with its upload dialog.
    b.medias = std::vector<models::AttachmentPtr>{};
    openEditor(std::move(b), postType);
    co_return;
  }
  const std::vector<models::AttachmentPtr> picked = co_await pickMedia(circleId_);
  // Backing out of the picker gives an empty list, and no editor opens. The same holds below when
  // the check leaves no media.
  if (alive.expired() || picked.empty()) co_return;
  const auto checked = app::post::checkMedias(picked);
  if (!checked || checked->empty()) co_return;
  b.medias = *checked;
  // Original quality only when the user asks for it, not because the picker offered it.
  openEditor(std::move(b), postType);
}

// ---- CirclePublishBanner

CirclePublishBanner::CirclePublishBanner(QObject* parent) : QObject(parent) {}
CirclePublishBanner::~CirclePublishBanner() = default;

void CirclePublishBanner::setChannelId(const QString& id) {
  const std::string next = id.toStdString();
  if (next == channelId_) return;
  channelId_ = next;
  emit keyChanged();
  rewatch();
}

void CirclePublishBanner::rewatch() {
  // The callback covers later changes of the flag; the direct call picks up a publication that is
  // already running.
  flag_.watch(channelId_, [this] { follow(); });
  follow();
}

void CirclePublishBanner::follow() {
  sub_ = {};
  // Without this, a banner moved to another channel or switched off would go on showing the
  // previous publication.
  copy_.reset();
  auto* root = provider::Container::root();
  // The state is read only while the banner shows: building it reads the draft.
  if (root && !channelId_.empty() && flag_.on()) {
    // Gives the banner a state to show at once, holding just the key, until the provider delivers
    // a real one.
    copy_ = bl::PublishProgressState{.draftKey = channelId_};
    sub_ = root->listen(bl::publishProgressProvider(channelId_), [this](const auto*, const auto&) { take(); });
    take();
  }
  emit changed();
}

void CirclePublishBanner::take() {
  auto* root = provider::Container::root();
  if (!root) return;
  const auto value = root->read(bl::publishProgressProvider(channelId_));
  // A loading, failed or empty value leaves the last copy in place, so the banner does not go
  // blank between updates.
  if (value.hasValue() && value.value()) copy_ = *value.value();
  emit changed();
}

QString CirclePublishBanner::percentText() const {
  // Rounds to the nearest whole percent: a progress of 0.456 shows 46%, and 0.996 already shows
  // 100%.
  return QString::number(int(std::lround(progress() * 100))) + QLatin1Char('%');
}

namespace {
// The post's own cover wins over its first attachment. The result points into the state passed in,
// so it must not be kept beyond the next change of copy_.
const models::AttachmentStruct* coverOf(const std::optional<bl::PublishProgressState>& s) {
  if (!s || !s->postModel) return nullptr;
  if (s->postModel->cover) return s->postModel->cover.get();
  const auto& a = s->postModel->attachments;
  return a && !a->empty() && a->front() ? a->front().get() : nullptr;
}
}  // namespace

QString CirclePublishBanner::coverFile() const {
  const auto* c = coverOf(copy_);
  return c ? c->localFile.value_or(QString()) : QString();
}

QString CirclePublishBanner::coverUrl() const {
  const auto* c = coverOf(copy_);
  // A cover without an uploaded name has no address yet; coverFile() may still offer its local
  // file.
  if (!c || c->uploadedFilename.empty()) return {};
  return bl::FileUploader::getFileUrl(QString::fromStdString(c->uploadedFilename));
}

void CirclePublishBanner::stop() {
  auto* root = provider::Container::root();
  // Only a publication without a result can be stopped; once isSuccess is set, either way, the
  // call does nothing.
  if (!root || channelId_.empty() || !copy_ || copy_->isSuccess.has_value()) return;
  root->notifier(bl::publishProgressProvider(channelId_)).stopPublish();
}

}  // namespace korvella::circle
