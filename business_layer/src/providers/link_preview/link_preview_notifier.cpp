/*
 * Supplies the preview of one link, showing a stored copy first and fetching in the background
 * when that copy is missing or stale. build() restores the copy under the link's canonical key and
 * registers an observer that writes later values back; revalidate() publishes what the fetch
 * brings. Meanwhile, global events can change a shown circle post or refetch a shown invite.
 * Callbacks and coroutines here may outlive the notifier, so they check a mounted token before
 * they touch its state.
 */
#include "business_layer/src/providers/link_preview/link_preview_notifier.h"

#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/group_chat_operate_type.h"
#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/repositories/link_preview_repository.h"
#include "business_layer/src/utils/small_utils.h"
#include "extensions/src/logger.h"
#include "provider/src/microtask.h"
#include "provider/src/persistence.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<LinkPreviewNotifier, QUrl> linkPreviewProvider{"linkPreviewProvider"};

namespace {

// A link without a preview is stored as "null"; decode() finds no JSON object there and returns
// nullopt, so the value survives the round trip.
std::string encode(const std::optional<LinkPreviewData>& preview) {
  return preview ? preview->toJson().dump() : "null";
}

provider::PersistOptions persistOptions() {
  return {std::string(LinkPreviewNotifier::kDestroyKey), LinkPreviewNotifier::kKeptFor};
}

// A failed read is logged and treated like a missing row, so broken storage costs a fetch and not
// the preview. A row with another destroy key or past its expiry is deleted, so it is not examined
// again.
QCoro::Task<std::optional<LinkPreviewData>> restore(StoragePtr storage, std::string key) {
  std::optional<provider::StoredState> row;
  try {
    row = co_await storage->read(key);
  } catch (const std::exception& e) {
    log::info(std::string("persist read failed: ") + e.what());
  }
  if (!row) co_return std::nullopt;
  if (row->destroyKey != persistOptions().destroyKey || row->expireAt < storage->nowMs()) {
    co_await provider::detail::persistRemove(storage, key);
    co_return std::nullopt;
  }
  co_return LinkPreviewNotifier::decode(row->json);
}

}  // namespace

std::optional<LinkPreviewData> LinkPreviewNotifier::decode(const std::string& text) {
  try {
    const Json json = Json::parse(text);
    if (!json.is_object()) return std::nullopt;
    return LinkPreviewData::fromJson(json);
  } catch (const std::exception& e) {
    log::warning(std::string("Failed to decode LinkPreviewData: ") + e.what());
  }
  return std::nullopt;
}

// A different kind of preview counts as changed before the contents are compared.
bool LinkPreviewNotifier::hasDataChanged(const LinkPreviewData& old, const LinkPreviewData& fresh) {
  return old.value().index() != fresh.value().index() || !(old == fresh);
}

QCoro::Task<std::optional<LinkPreviewData>> LinkPreviewNotifier::build(provider::Ref& ref) {
  // Everything that needs the ref happens before the first suspension.
  cacheFor(ref, std::chrono::seconds(60));
  const auto identity = LinkIdentity::fromUri(link_);
  const std::string key = identity->canonicalStorageKey().toStdString();
  repository_ = ref.read(linkPreviewRepositoryProvider);
  const provider::MountedToken token = ref.mounted();
  auto storageWait = provider::futureOf(ref.container(), storageProvider);
  // The event listener captures `this`, so it must be cancelled when the notifier is disposed.
  ref.onDispose([this] { subscription_.cancel(); });
  setupEventListeners(identity, token);

  const StoragePtr storage = co_await std::move(storageWait);
  if (!token) co_return std::nullopt;
  if (storage) {
    // Loading and error states are skipped, so a failed fetch does not overwrite the stored copy.
    ref.observe(linkPreviewProvider(link_), [storage, key](const auto*, const auto& next) {
      if (next.isLoading() || next.hasError()) return;
      (void)provider::detail::persistWrite(storage, key, encode(next.value()), persistOptions());
    });
  }
  std::optional<LinkPreviewData> restored;
  if (storage) restored = co_await restore(storage, key);
  if (!token) co_return std::nullopt;
  if (restored && !restored->shouldRevalidate(linkPreviewNow())) co_return restored;
  // Started after this build has delivered its value, so the fetch's result comes last.
  provider::microtask::post([this, link = link_, restored, token] {
    if (token) (void)revalidate(link, restored, token);
  });
  co_return restored;
}

QCoro::Task<void> LinkPreviewNotifier::revalidate(QUrl link, std::optional<LinkPreviewData> previous,
                                                  provider::MountedToken token) {
  // A local copy, because the notifier and its member may be gone when the fetch resumes.
  const auto repository = repository_;
  try {
    std::optional<LinkPreviewData> fetched = co_await repository->fetchRemote(link);
    // An empty result leaves the shown state as it is.
    if (!token || !fetched) co_return;
    // Unchanged data is published again with a new cache time, which shouldRevalidate() can then
    // judge on the next build.
    if (previous && !hasDataChanged(*previous, *fetched))
      setData(previous->updateCachedAt(linkPreviewNow()));
    else
      setData(std::move(fetched));
  } catch (const std::exception& e) {
    log::warning("LinkPreview background revalidate failed for " + link.toString().toStdString() + ": " + e.what());
    // An error is shown only when there is no earlier preview; otherwise the old one stays
    // visible.
    if (!previous && token) setState(State::error(std::current_exception()));
  }
}

void LinkPreviewNotifier::setupEventListeners(const std::shared_ptr<const LinkIdentity>& identity,
                                              provider::MountedToken token) {
  if (const auto* post = dynamic_cast<const CirclePostLinkIdentity*>(identity.get())) {
    const std::string postId = post->postId.toStdString();
    subscription_ = GlobalEvents::instance().listen<GlobalEventCircleOperate>(
        [this, token, postId](const GlobalEventCircleOperate& e) {
          if (!token || !state().hasValue() || !state().value()) return;
          // The event's own post id wins; the id inside its post is the fallback, and an event
          // with neither is ignored.
          std::string id = e.postId ? *e.postId : (e.post ? e.post->postId : std::string());
          if (id.empty() || id != postId) return;
          const auto* shown = state().value()->as<CirclePostPreviewData>();
          if (!shown || shown->postId != postId) return;
          // Edits a copy and publishes it whole, so listeners and the storage observer see the
          // change. An update without a post keeps the shown one.
          CirclePostPreviewData next = *shown;
          if (e.operation == OperateType::delete_)
            next.isDeleted = true;
          else if (e.operation == OperateType::update)
            next.post = e.post ? e.post : shown->post;
          else
            return;
          setData(LinkPreviewData(std::move(next)));
        });
  } else if (dynamic_cast<const InviteLinkIdentity*>(identity.get())) {
    subscription_ = GlobalEvents::instance().listen<GlobalEventGroupChatOperate>(
        [this, token, link = identity->uri](const GlobalEventGroupChatOperate& e) {
          // Only an invite already on display for the same channel is refetched, and it is passed
          // on as the previous value, so a failed fetch keeps it.
          if (!token || !state().hasValue() || !state().value()) return;
          const auto* shown = state().value()->as<InvitePreviewData>();
          if (!shown || !shown->data || !shown->data->groupChannel ||
              shown->data->groupChannel->channelId != e.channelId)
            return;
          (void)revalidate(link, state().value(), token);
        });
  }
}

}  // namespace korvella::bl
