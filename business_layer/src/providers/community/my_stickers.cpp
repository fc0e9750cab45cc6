/*
 * Holds the sticker list sorted by position, highest first, and changes it in step with the
 * service. Each change takes the shared lock, reads the current list as a snapshot, and builds the
 * next state from that snapshot rather than editing in place. Adding and removing show their
 * result before the request and go back to the snapshot on failure; moving waits for the request
 * first. Since every wait can outlast the notifier, the mounted token is checked before its state
 * is touched again.
 */
#include "business_layer/src/providers/community/my_stickers.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <unordered_set>

#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/community/periphery_support.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/emoji_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::AsyncNotifierProvider<MyStickers> myStickersProvider{"myStickersProvider"};

namespace {

// Bytes in memory win over the path, so a picked file that carries its content is measured without
// touching the disk.
int64_t fileSize(const PickedFile& file) {
  if (file.bytes) return file.bytes->size();
  return QFileInfo(file.path).size();
}

}  // namespace

QCoro::Task<MyStickerList> MyStickers::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  const api::StickerApi api(dal::dio());
  MyStickerList list = co_await dal::maybeError(api.getStickers());
  // Puts the highest position at the front, which addSticker and moveToTop read as the current
  // maximum; equal positions keep the order the service sent.
  std::stable_sort(list.begin(), list.end(),
                   [](const models::MySticker& a, const models::MySticker& b) { return a.position > b.position; });
  co_return list;
}

QCoro::Task<MyStickerList> MyStickers::current() {
  // The lambda captures nothing because it is a temporary, gone while its coroutine may still be
  // suspended; the container is passed as a parameter instead.
  return [](provider::Container& c) -> QCoro::Task<MyStickerList> {
    co_return co_await provider::futureOf(c, myStickersProvider);
  }(ref().container());
}

QCoro::Task<> MyStickers::addSticker(PickedFile file) {
  // Checked before the lock and any request, so an oversized file fails without waiting; exactly
  // 2097152 bytes still passes, and the text says 2MB.
  if (fileSize(file) > kMaxFileBytes)
    throw UserFacingError(l10n::tr().fileSizeMustNotExceed(QString::number(kMaxFileBytes / (1024 * 1024)) + "MB"));
  const provider::MountedToken token = ref().mounted();
  // The copied pointer keeps the lock alive in this frame even if the notifier goes while waiting;
  // declared before the guard, it is also destroyed after it.
  auto lock = changes_;
  auto guard = co_await lock->acquire();
  if (!token) co_return;
  const MyStickerList before = co_await current();
  if (!token) co_return;
  if (before.size() >= kMaxStickers) throw UserFacingError(l10n::tr().emojiLimitReached());
  // One above the front: with a first position of 7 the new sticker gets 8, and an empty list
  // starts at 0.
  const int64_t position = before.empty() ? 0 : before.front().position + 1;

  models::MySticker placeholder;
  placeholder.image = file.path.toStdString();
  // A random id stands in until the service returns the real record, so the placeholder does not
  // share an id with a held sticker.
  placeholder.stickerId = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  placeholder.position = position;
  MyStickerList shown = before;
  shown.insert(shown.begin(), placeholder);
  setData(std::move(shown));

  std::optional<models::MySticker> added;
  // Failures are kept rather than thrown at once, so that the list is settled first and the caller
  // hears of it afterwards.
  std::optional<QString> failure;
  try {
    const QString key = co_await UriFutureX::removeCdnPrefix(FileUploader::uploadXFile(file, UploadPath::attachment));
    const api::StickerApi api(dal::dio());
    added = co_await dal::maybeError(api.addSticker(key.toStdString(), position));
  } catch (const dal::HttpBusinessError& e) {
    failure = e.message;
  } catch (const std::exception& e) {
    log::info(std::string("adding a sticker failed: ") + e.what());
    failure = l10n::tr().networkException();
  }
  if (token) {
    // Starting from the snapshot drops the placeholder in both outcomes: success puts the
    // service's record in its place, failure leaves the old list.
    MyStickerList next = before;
    if (added) next.insert(next.begin(), *added);
    setData(std::move(next));
  }
  if (failure) throw UserFacingError(*failure);
}

QCoro::Task<> MyStickers::moveToTop(std::vector<std::string> ids) {
  const provider::MountedToken token = ref().mounted();
  auto lock = changes_;
  auto guard = co_await lock->acquire();
  if (!token) co_return;
  const MyStickerList before = co_await current();
  if (!token) co_return;
  // With a top of 10 and three ids, the positions become 13, 12 and 11, all above the stickers
  // that stay.
  const int64_t top = before.empty() ? 0 : before.front().position;
  const auto n = static_cast<int64_t>(ids.size());
  std::vector<models::MyStickerReorderItem> items;
  for (int64_t i = 0; i < n; ++i) {
    models::MyStickerReorderItem item;
    item.stickerId = ids[static_cast<size_t>(i)];
    // Above the current first, the first chosen highest: the list sorts highest first.
    item.position = top + n - i;
    items.push_back(std::move(item));
  }
  const api::StickerApi api(dal::dio());
  co_await toastErrorStatus(api.reorderEmoji(items));
  if (!token) co_return;
  MyStickerList moved;
  for (size_t i = 0; i < ids.size(); ++i) {
    const std::string& id = ids[i];
    auto it = std::find_if(before.begin(), before.end(), [&](const models::MySticker& s) { return s.stickerId == id; });
    if (it == before.end()) throw std::invalid_argument("sticker " + id + " is not in the collection");
    moved.push_back(*it);
    // The next move starts from the new first one's position.
    moved.back().position = items[i].position;
  }
  // The others follow in their old order with their old, lower positions, so the list stays sorted
  // without another sort.
  const std::unordered_set<std::string> chosen(ids.begin(), ids.end());
  for (const auto& s : before)
    if (!chosen.contains(s.stickerId)) moved.push_back(s);
  setData(std::move(moved));
}

QCoro::Task<> MyStickers::removeEmojis(std::vector<std::string> ids) {
  const provider::MountedToken token = ref().mounted();
  auto lock = changes_;
  auto guard = co_await lock->acquire();
  if (!token) co_return;
  const MyStickerList before = co_await current();
  if (!token) co_return;
  const std::unordered_set<std::string> chosen(ids.begin(), ids.end());
  MyStickerList kept;
  for (const auto& s : before)
    if (!chosen.contains(s.stickerId)) kept.push_back(s);
  setData(std::move(kept));
  std::string joined;
  // The ids travel as one string: "a" and "b" become "a,b", with no comma at either end.
  for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
  try {
    const api::StickerApi api(dal::dio());
    co_await toastErrorStatus(api.deleteEmoji(joined));
  } catch (...) {
    // The lock is still held here, so no other change made through these methods can be
    // overwritten by the snapshot.
    if (token) setData(before);
    throw;
  }
}

}  // namespace korvella::bl
