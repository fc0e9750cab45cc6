/*
 * Builds the pages of a swipeable picture and video gallery and runs the chat gallery that feeds
 * it one message's attachments. Pure functions in mobile_gallery decide layout, buttons and menus,
 * and the two QObject classes hold state and call them. Two numberings run through the code: an
 * item's index in the media list and its page number, joined by paged_. Any change of media, key
 * or start index goes through rebuild(), which resets all state held per page before it signals
 * QML and starts the current video. Files and videos load in coroutines, which check after a wait
 * that the gallery still exists before they touch it.
 */
#include "app/components/media/src/common_gallery.h"

#include <QtCore/QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/components/media/src/desktop_gallery.h"
#include "app/components/media/src/media_gallery.h"
#include "app/components/media/src/media_saver.h"
#include "app/components/media/src/photo_hero.h"
#include "app/components/sheets/send/src/send_sheet.h"
#include "app/hooks/hooks.h"
#include "app/routes/generated/app_routes.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "business_layer/src/storage/image_utils.h"
#include "extensions/src/bounded_json.h"

namespace korvella::components {

namespace mobile_gallery {

namespace {
// A missing or non-numeric value reads as 0, which the callers below treat as an unknown size.
double sizeOf(const QVariantMap& media, const char* key) { return media.value(QLatin1String(key)).toDouble(); }
}  // namespace

// Returns media indices, not a filtered list: with items 0 to 3 and an unusable address at 1 the
// result is {0, 2, 3}, so page 1 shows item 2.
std::vector<int> pagedMedia(const QVariantList& medias) {
  std::vector<int> out;
  for (int i = 0; i < medias.size(); ++i) {
    const QVariantMap m = medias[i].toMap();
    const QString url = m.value(QStringLiteral("url")).toString();
    // A picked file shows even before its upload has an address.
    const bool local = !m.value(QStringLiteral("file")).toString().isEmpty();
    // StrictMode makes a malformed address invalid, where the default mode would try to repair it.
    const QUrl parsed(url, QUrl::StrictMode);
    if (local || (!url.isEmpty() && parsed.isValid())) out.push_back(i);
  }
  return out;
}

bool isSixteenNine(const QVariantMap& media) {
  const double w = sizeOf(media, "width"), h = sizeOf(media, "height");
  // An unknown size counts as not landscape, so such a picture gets no rotate button; this also
  // avoids a division by zero.
  if (w <= 0 || h <= 0) return false;
  return w / h >= 1.2;
}

QStringList galleryActions(const QVariantMap& media, bool encrypted) {
  QStringList out;
  // An empty map means there is no current page; it must not pass for a picture just because
  // isVideo is missing.
  const bool image = !media.isEmpty() && !media.value(QStringLiteral("isVideo")).toBool();
  if (image && !encrypted) out << QStringLiteral("edit");
  if (image && isSixteenNine(media)) out << QStringLiteral("rotate");
  out << QStringLiteral("more");
  return out;
}

// Half the screen less half the current thumbnail lets the first and last thumbnails reach the
// centre. The floor of 16 takes over on screens narrower than 80.
double thumbnailSideInset(double screenWidth) { return std::max((screenWidth - kThumbCurrent) / 2, 16.0); }

// Works out the offset that centres the current thumbnail. With width 360, 5 thumbnails and
// current 2, the inset is 156, the target 156 + 56 + 24 - 180 = 56 and the maximum 144 + 16 + 312
// - 360 = 112, so the strip scrolls to 56.
double thumbnailScrollTarget(double screenWidth, int count, int current) {
  if (count <= 0) return 0;
  const double inset = thumbnailSideInset(screenWidth);
  // One thumbnail is twice as wide as the others, so the widths add up to count + 1 small ones.
  // The sum must follow kThumbCurrent staying at 2 * kThumbOther.
  const double maximum =
      std::max(0.0, kThumbOther * (count + 1) + kThumbGap * std::max(count - 1, 0) + 2 * inset - screenWidth);
  // The added kThumbOther is half the current thumbnail's width, which moves the target from its
  // left edge to its middle.
  const double target = inset + (kThumbOther + kThumbGap) * current + kThumbOther - screenWidth / 2;
  return std::clamp(target, 0.0, maximum);
}

// A 400 x 200 picture after one turn counts as 200 x 400, and on a 300 x 300 screen it is fitted
// to 150 x 300. An item of unknown size takes the whole screen.
QSizeF pageBox(const QVariantMap& media, int quarterTurns, QSizeF screen, bool fitToScreen) {
  const double w = sizeOf(media, "width"), h = sizeOf(media, "height");
  if (w <= 0 || h <= 0) return screen;
  // Only odd turns swap the sides. The count keeps growing with each rotation, so parity is tested
  // rather than single values.
  const bool odd = quarterTurns % 2 != 0;
  QSizeF turned = odd ? QSizeF(h, w) : QSizeF(w, h);
  // Only shrinks: a picture smaller than the screen keeps its stored size.
  if (fitToScreen && (turned.width() > screen.width() || turned.height() > screen.height()))
    turned = turned.scaled(screen, Qt::KeepAspectRatio);
  return turned;
}

// An empty room id counts as no call, just like a missing one.
double videoVolume(const std::optional<std::string>& roomId) { return roomId && !roomId->empty() ? 0.0 : 1.0; }

// On a 400 x 800 screen a drag of (0, 320) gives r = 320 / 640 = 0.5, scale 0.5 and translation
// (100, 520). An upward drag makes r negative, and the clamp then keeps the scale at 1.
DragStep dragDownStep(QPointF offset, QSizeF screen) {
  const double h = screen.height() > 0 ? screen.height() : 1;
  const double r = std::min(offset.y() / (0.8 * h), 1.0);
  const double s = std::clamp(1 - r, 0.0, 1.0);
  // Content scaled about its top left corner would drift from its centre; adding half the lost
  // size makes the centre move by exactly the drag's offset.
  return {s, offset + QPointF(screen.width() / 2, screen.height() / 2) * (1 - s)};
}

bool dragMayStart(double y, double top, double bottom) { return y >= top && y <= bottom; }

QString lowQualityAddress(const QString& url, QSizeF size) {
  if (url.isEmpty() || (size.width() <= 0 && size.height() <= 0)) return {};
  // NaN stands for a side left free, so one given side is enough. Note that the height is passed
  // before the width.
  const double none = std::numeric_limits<double>::quiet_NaN();
  return bl::ImageUtils::getCdnUrl(url, size.height() > 0 ? size.height() : none,
                                   size.width() > 0 ? size.width() : none);
}

ImGallerySettings imGallerySettings(bool sticker, bool landscape) {
  if (sticker) return {QSizeF(160, 160), false, 1.0, 2.5};
  const double side = landscape ? 320 : 240;
  // The empty scale limits reach QML as 0 through minScale() and maxScale(), meaning the page's
  // own limits apply.
  return {QSizeF(side, side), true, std::nullopt, std::nullopt};
}

// With a key and an encrypted conversation only "locate" is left. act() compares against these
// same strings, so change both together.
QStringList imGalleryMenu(bool hasKey, bool encryptedConversation) {
  QStringList out;
  if (!hasKey) out << QStringLiteral("save");
  if (!encryptedConversation) out << QStringLiteral("forward");
  out << QStringLiteral("locate");
  return out;
}

}  // namespace mobile_gallery

// ---- the common gallery ---------------------------------------------------------------------------------

namespace {
// The route of the page with this key on the hooks' router, when it is an R.
template <class R>
const R* routeOfPage(const QString& key) {
  // The result points into the router's entry, so callers copy what they need at once. The pointer
  // form of any_cast gives null for a route of another type instead of throwing.
  router::Router* router = hooks::hookRouter();
  if (!router || key.isEmpty()) return nullptr;
  for (const auto& entry : router->configuration())
    if (entry.pageKey == key) return std::any_cast<R>(&entry.match.route);
  return nullptr;
}
}  // namespace

// Reads the room once for the starting volume, then follows it, so a call that begins or ends
// while the gallery is open mutes or unmutes the current video. Without a container no room is
// known and videos play at full volume.
CommonGalleryState::CommonGalleryState(QObject* parent) : QObject(parent) {
  if (auto* root = provider::Container::root()) {
    roomId_ = root->read(bl::currentRoomIdProvider);
    room_ = root->listen(bl::currentRoomIdProvider,
                         [this](const std::optional<std::string>*, const std::optional<std::string>& next) {
                           // Must be stored first: both the signal's readers and applyVolume()
                           // work out the volume from roomId_.
                           roomId_ = next;
                           emit volumeChanged();
                           applyVolume();
                         });
  }
}

// Has to happen here, because the QObject destructor would delete the controllers while they are
// still children of this object.
CommonGalleryState::~CommonGalleryState() { disposeVideos(); }

void CommonGalleryState::disposeVideos() {
  // Unparented, so a pending fetch ends and its player goes with the controller.
  for (auto& video : videos_)
    if (video) {
      video->setParent(nullptr);
      video->startDispose();
    }
  // The entries are QPointers, so clearing them deletes no controller.
  videos_.clear();
}

void CommonGalleryState::setMedias(const QVariantList& medias) {
  // An equal list is ignored so that a repeated binding does not reset turns and videos; with no
  // pages yet it is still let through.
  if (medias == medias_ && !paged_.empty()) return;
  medias_ = medias;
  rebuild();
}

void CommonGalleryState::setBase64Key(const QString& key) {
  if (key == key_) return;
  key_ = key;
  rebuild();
}

void CommonGalleryState::setInitIndex(int index) {
  if (index == initIndex_) return;
  initIndex_ = index;
  rebuild();
}

void CommonGalleryState::setPageKey(const QString& key) {
  // A key whose page is not a gallery route is stored for popRoute(), but leaves the media and
  // callbacks as they were.
  if (key == pageKey_) return;
  pageKey_ = key;
  if (const auto* r = routeOfPage<routes::GalleryRoute>(key)) {
    showMenu_ = r->extra.showMenu;
    onChangeIndex_ = r->extra.onChangeIndex;
    initIndex_ = r->initIndex;
    medias_ = r->extra.medias;
    lowQualityOf_ = r->extra.existingLowQualityImageCdnSize;
    rebuild();
  }
}

void CommonGalleryState::componentComplete() {
  // Must be cleared before the call, since rebuild() returns at once while it is set. That is how
  // the setters can run in any order during creation and still cause a single build.
  building_ = false;
  rebuild();
}

// Starts every page afresh: turns go to 0, old controllers are disposed and both file maps are
// emptied, since they are keyed by page number and the numbers may now mean other items.
void CommonGalleryState::rebuild() {
  if (building_) return;
  disposeVideos();
  paged_ = mobile_gallery::pagedMedia(medias_);
  // turns_ and videos_ run parallel to paged_; the bounds checks elsewhere count on all three
  // having the same length.
  turns_.assign(paged_.size(), 0);
  videos_.assign(paged_.size(), nullptr);
  sources_.clear();
  placeholders_.clear();
  const std::optional<QString> secret = key_.isEmpty() ? std::nullopt : std::optional<QString>(key_);
  for (std::size_t p = 0; p < paged_.size(); ++p) {
    const QVariantMap m = medias_[paged_[p]].toMap();
    // Pictures keep a null entry, so a page number indexes videos_ directly.
    if (!m.value(QStringLiteral("isVideo")).toBool()) continue;
    const QString file = m.value(QStringLiteral("file")).toString();
    // A picked file that no longer exists falls back to the address. Only the network controller
    // gets the key.
    videos_[p] = !file.isEmpty() && QFileInfo::exists(file)
                     ? bl::CachedVideoPlayerController::file(file, this)
                     : bl::CachedVideoPlayerController::networkUrl(QUrl(m.value(QStringLiteral("url")).toString()),
                                                                   secret, this);
  }
  // initIndex_ is a media index. With paged_ {0, 2, 3}, a start index of 2 opens page 1, and 1,
  // which has no page, opens page 0.
  const int first = pageOfMedia(initIndex_);
  index_ = first < 0 ? 0 : first;
  // Emitted only once every member is consistent, as bindings read pages, turns and videos
  // straight from these signals.
  emit pagesChanged();
  emit currentChanged();
  emit turnsChanged();
  emit sourcesChanged();
  (void)playVideoAt(index_);
}

QVariantList CommonGalleryState::pages() const {
  QVariantList out;
  for (int i : paged_) {
    QVariantMap m = medias_[i].toMap();
    // Lets QML get from a page back to its item; the map is a copy, so medias_ itself gains no
    // such entry.
    m.insert(QStringLiteral("media"), i);
    out.append(m);
  }
  return out;
}

QVariantMap CommonGalleryState::current() const {
  // There may be no pages at all while index_ is 0. Callers take the empty map as "nothing shown".
  if (index_ < 0 || std::size_t(index_) >= paged_.size()) return {};
  return medias_[paged_[std::size_t(index_)]].toMap();
}

QStringList CommonGalleryState::actions() const { return mobile_gallery::galleryActions(current(), !key_.isEmpty()); }

int CommonGalleryState::pageOfMedia(int mediaIndex) const {
  const auto it = std::find(paged_.begin(), paged_.end(), mediaIndex);
  return it == paged_.end() ? -1 : int(it - paged_.begin());
}

int CommonGalleryState::quarterTurns(int page) const {
  // A page out of range counts as unturned, so a delegate asking about a page that has just gone
  // gets a harmless value.
  return page >= 0 && std::size_t(page) < turns_.size() ? turns_[std::size_t(page)] : 0;
}

void CommonGalleryState::rotate() {
  // A non-empty current() also proves that index_ is within turns_, which the increment below
  // relies on.
  if (current().isEmpty() || current().value(QStringLiteral("isVideo")).toBool()) return;
  // The count grows without wrapping, so every turn animates clockwise.
  ++turns_[std::size_t(index_)];
  emit turnsChanged();
}

QSizeF CommonGalleryState::box(int page, QSizeF screen, bool fitToScreen) const {
  if (page < 0 || std::size_t(page) >= paged_.size()) return screen;
  return mobile_gallery::pageBox(medias_[paged_[std::size_t(page)]].toMap(), quarterTurns(page), screen, fitToScreen);
}

double CommonGalleryState::thumbnailTarget(double screenWidth) const {
  return mobile_gallery::thumbnailScrollTarget(screenWidth, int(paged_.size()), index_);
}

QObject* CommonGalleryState::videoAt(int page) const {
  return page >= 0 && std::size_t(page) < videos_.size() ? videos_[std::size_t(page)].data() : nullptr;
}

void CommonGalleryState::pageChanged(int page) {
  // Ignoring the page already shown keeps its video from being started again and the opener from
  // being told twice.
  if (page < 0 || std::size_t(page) >= paged_.size() || page == index_) return;
  // Set before playVideoAt(), which compares its page with index_ after loading to decide between
  // play and pause.
  index_ = page;
  emit currentChanged();
  // The opener knows nothing of pages, so it is given the media index.
  if (onChangeIndex_) onChangeIndex_(paged_[std::size_t(page)]);
  (void)playVideoAt(page);
}

// Pauses the other videos first, then sets the volume, loads and plays this one, so sound from two
// pages does not overlap. Everything held across a co_await is a QPointer, because the gallery or
// a controller can go away during the wait.
QCoro::Task<> CommonGalleryState::playVideoAt(int page) {
  QPointer<CommonGalleryState> self(this);
  // Collected before the first wait: a rebuild during a pause replaces videos_ and would upset a
  // loop running over it.
  std::vector<QPointer<bl::CachedVideoPlayerController>> others;
  for (std::size_t i = 0; i < videos_.size(); ++i)
    if (int(i) != page && videos_[i]) others.push_back(videos_[i]);
  for (auto& other : others)
    if (other) co_await other->pause();
  // Checked after the pauses, since videos_ may have changed meanwhile. A picture's page has a
  // null entry and ends here, with the other videos paused.
  if (!self || page < 0 || std::size_t(page) >= videos_.size() || !videos_[std::size_t(page)]) co_return;
  QPointer<bl::CachedVideoPlayerController> video = videos_[std::size_t(page)];
  // Set before playback, so a video opened during a call does not start with sound.
  co_await video->setVolume(volume());
  if (!video) co_return;
  co_await video->initialize();
  if (!video) co_return;
  // A page change during the wait leaves this video paused.
  if (!self || page != self->index_) {
    co_await video->pause();
  } else {
    co_await video->play();
  }
}

void CommonGalleryState::applyVolume() {
  // Only the current video needs it; the others get the volume in playVideoAt() when their page is
  // shown. The cast gives null on a picture's page.
  if (auto* video = qobject_cast<bl::CachedVideoPlayerController*>(currentVideo())) video->startSetVolume(volume());
}

// Returns an empty address while the fetch runs. sourcesChanged then tells QML to ask again, and
// the second call finds the file in the map.
QUrl CommonGalleryState::imageSource(int page) {
  if (page < 0 || std::size_t(page) >= paged_.size()) return {};
  const QVariantMap m = medias_[paged_[std::size_t(page)]].toMap();
  if (m.value(QStringLiteral("isVideo")).toBool()) return {};
  const QString file = m.value(QStringLiteral("file")).toString();
  if (!file.isEmpty() && QFileInfo::exists(file)) return QUrl::fromLocalFile(file);
  return cachedSource(page, m.value(QStringLiteral("url")).toString(), false);
}

QUrl CommonGalleryState::placeholderSource(int page) {
  if (page < 0 || std::size_t(page) >= paged_.size()) return {};
  const QVariantMap m = medias_[paged_[std::size_t(page)]].toMap();
  const QString file = m.value(QStringLiteral("file")).toString();
  // A picked file on disk shows at once, so it needs no placeholder.
  if (m.value(QStringLiteral("isVideo")).toBool() || (!file.isEmpty() && QFileInfo::exists(file))) return {};
  // The opener's function wins over lowQuality_. When it gives no size for an item, the empty size
  // leads to an empty address and thus no placeholder.
  const QSizeF size = lowQualityOf_ ? lowQualityOf_(m).value_or(QSizeF()) : lowQuality_;
  const QString address = mobile_gallery::lowQualityAddress(m.value(QStringLiteral("url")).toString(), size);
  return address.isEmpty() ? QUrl() : cachedSource(page, address, true);
}

void CommonGalleryState::setLowQualitySize(QSizeF size) {
  if (size == lowQuality_) return;
  lowQuality_ = size;
  // The files found so far belong to the old size; cachedSource() would go on returning them.
  placeholders_.clear();
  emit pagesChanged();
}

QUrl CommonGalleryState::cachedSource(int page, const QString& url, bool placeholder) {
  std::map<int, QUrl>& known = placeholder ? placeholders_ : sources_;
  const auto it = known.find(page);
  if (it != known.end()) return it->second;
  // The empty entry marks the page as asked for, so a binding evaluated again during the fetch
  // does not start another one. A fetch that finds nothing leaves it in place until the map is
  // cleared.
  known[page] = QUrl();
  (void)fetchSource(page, url, placeholder);
  // A file already in the cache is there at once.
  return known[page];
}

// The address is taken by value because the coroutine outlives the caller's string.
QCoro::Task<> CommonGalleryState::fetchSource(int page, QString url, bool placeholder) {
  QPointer<CommonGalleryState> self(this);
  const QString key = key_;
  const QString path = co_await gallery::cachedImageFile(url, key);
  // A file fetched under a key that has since been replaced is dropped.
  if (!self || path.isEmpty() || key != self->key_) co_return;
  (placeholder ? self->placeholders_ : self->sources_)[page] = QUrl::fromLocalFile(path);
  // Told later: the fetch may end inside the binding that asked for it.
  QMetaObject::invokeMethod(self, &CommonGalleryState::sourcesChanged, Qt::QueuedConnection);
}

void CommonGalleryState::tapped() {
  const QVariantMap m = current();
  if (m.isEmpty()) return;
  // Closing is left to QML through the signal, as this object may be embedded without a route page
  // of its own.
  if (!m.value(QStringLiteral("isVideo")).toBool()) {
    emit closeRequested();
    return;
  }
  auto* video = qobject_cast<bl::CachedVideoPlayerController*>(currentVideo());
  if (!video) return;
  if (video->value().playing) {
    video->startPause();
  } else {
    video->startPlay();
  }
}

void CommonGalleryState::hideOverlay() {
  // Goes one way: nothing in this class shows the overlay again.
  if (!showOverlay_) return;
  showOverlay_ = false;
  emit showOverlayChanged();
}

QVariantMap CommonGalleryState::dragStep(QPointF offset, QSizeF screen) const {
  const auto step = mobile_gallery::dragDownStep(offset, screen);
  return {{"scale", step.scale}, {"x", step.translation.x()}, {"y", step.translation.y()}};
}

void CommonGalleryState::popRoute() const {
  // popRoutePage() takes an empty key to mean whichever page is on top, so a gallery without a
  // route must not call it.
  if (!pageKey_.isEmpty()) popRoutePage(pageKey_);
}

void CommonGalleryState::more() {
  if (index_ < 0 || std::size_t(index_) >= paged_.size()) return;
  const int media = paged_[std::size_t(index_)];
  // A route's opener may bring its own menu; otherwise QML shows one. Both are given the media
  // index, not the page.
  if (showMenu_) {
    showMenu_(media);
  } else {
    emit moreRequested(media);
  }
}

void CommonGalleryState::editImage() {
  const QVariantMap m = current();
  // The same rule as in galleryActions(): no editing of videos or of media that have a key.
  if (m.isEmpty() || m.value(QStringLiteral("isVideo")).toBool() || !key_.isEmpty()) return;
  (void)openEditor(m.value(QStringLiteral("file")).toString(), m.value(QStringLiteral("url")).toString());
}

QCoro::Task<> CommonGalleryState::openEditor(QString file, QString url) {
  QPointer<CommonGalleryState> self(this);
  // The editor opens only local copies in the app's own folders: the picked file, else the media cache's.
  if (file.isEmpty()) file = co_await gallery::cachedImageFile(url, QString());
  // Looked up after the wait, so the push goes to the router current at that time.
  router::Router* router = hooks::hookRouter();
  if (!self || !router) co_return;
  const QString target = file.isEmpty() ? url : file;
  if (target.isEmpty()) co_return;
  const routes::EditImageRoute route{target, QStringLiteral("share")};
  router->pushLocation(route.location(), route.extraValue());
}

// ---- the chat attachment gallery ------------------------------------------------------------------------

void ImGalleryModel::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  if (const auto* r = routeOfPage<routes::ImGalleryRoute>(key))
    setMessage(r->extra.message, r->extra.base64Key, r->initIndex, r->heroPrefix.value_or(QString()));
}

// Called by setPageKey() with the route's values. All members are set before changed() is emitted,
// because every property shares that one signal.
void ImGalleryModel::setMessage(models::MessageStruct message, QString base64Key, int initIndex, QString heroPrefix) {
  medias_ = galleryMedia(bl::message_struct_x::medias(message));
  if (message.type == models::MessageType::richText)
    for (int i = 0; i < medias_.size(); ++i) {
      QVariantMap m = medias_[i].toMap();
      m.insert(QStringLiteral("id"), richTextMediaId(QString::number(message.messageId), i));
      medias_[i] = m;
    }
  message_ = std::move(message);
  key_ = std::move(base64Key);
  initIndex_ = initIndex;
  heroPrefix_ = std::move(heroPrefix);
  emit changed();
}

bool ImGalleryModel::sticker() const { return message_ && bl::message_struct_x::isSticker(*message_); }

mobile_gallery::ImGallerySettings ImGalleryModel::settings() const {
  return mobile_gallery::imGallerySettings(sticker(), router::platform().isLandscape());
}

bool ImGalleryModel::encryptedConversation() const {
  auto* root = provider::Container::root();
  // Without a container or a message, and likewise for a channel the provider does not know, the
  // answer is false.
  if (!root || !message_) return false;
  const auto& dm = root->read(bl::dmProvider(message_->channelId));
  return dm && dm->type == models::ChannelType::crypto;
}

// The entries depend on the message alone, so the index is unused. Labels are translated, while
// the value stays fixed for act() to match.
QVariantList ImGalleryModel::menu(int) const {
  QVariantList out;
  const auto& tr = l10n::tr();
  for (const QString& entry : mobile_gallery::imGalleryMenu(!key_.isEmpty(), encryptedConversation())) {
    const QString label = entry == QLatin1String("save")      ? tr.gallerySave()
                          : entry == QLatin1String("forward") ? tr.galleryForward()
                                                              : tr.locateToMessage();
    out.append(QVariantMap{{"label", label}, {"value", entry}});
  }
  return out;
}

// Finds the attachment by content: the item carries its attachment as JSON text, which is parsed
// and compared with each of the message's own. Of two equal attachments the first is returned, and
// no match gives null.
models::AttachmentPtr ImGalleryModel::attachmentAt(const models::MessageStruct& message, const QVariantList& medias,
                                                   int mediaIndex) {
  if (mediaIndex < 0 || mediaIndex >= medias.size()) return nullptr;
  // Taken again from the message, so exactly the page shown is sent.
  // A rich-text message's attachments are read from its document with fresh ids each time: those are left out.
  const bool richText = message.type == models::MessageType::richText;
  // Takes its argument by value, so dropping the id alters only a copy. Both sides go through it,
  // otherwise fresh rich-text ids would make every comparison fail.
  const auto shape = [richText](Json json) {
    if (richText && json.is_object()) json.erase("id");
    return json;
  };
  const Json shown = shape(
      json::parseBounded(medias[mediaIndex].toMap().value(QStringLiteral("attachment")).toString().toStdString()));
  if (shown.is_discarded()) return nullptr;
  for (const auto& a : bl::message_struct_x::medias(message))
    if (a && shape(a->toJson()) == shown) return a;
  return nullptr;
}

void ImGalleryModel::act(const QString& value, int mediaIndex) {
  if (mediaIndex < 0 || mediaIndex >= medias_.size() || !message_) return;
  const QVariantMap m = medias_[mediaIndex].toMap();
  if (value == QLatin1String("save")) {
    VideoDownloadManager::instance()->saveMediaWithProgress(m.value(QStringLiteral("isVideo")).toBool(),
                                                            m.value(QStringLiteral("url")).toString());
  } else if (value == QLatin1String("forward")) {
    const models::AttachmentPtr chosen = attachmentAt(*message_, medias_, mediaIndex);
    // Nothing is forwarded when the item cannot be matched to the message.
    if (!chosen || !provider::Container::root()) return;
    (void)showForwardMessageSheet(this, *provider::Container::root(), std::vector<models::AttachmentPtr>{chosen},
                                  models::MessageType::text);
  } else if (value == QLatin1String("locate")) {
    // The gallery only hands back this result; scrolling to the message is left to the chat that
    // receives it.
    close(QString::fromLatin1(kLocateToMessage));
  }
}

void ImGalleryModel::close(const QString& result) {
  // An empty string becomes an invalid QVariant, so the opener can tell a plain close from one
  // with a result.
  popRoutePage(pageKey_, result.isEmpty() ? QVariant() : QVariant(result));
}

void popRoutePage(const QString& pageKey, const QVariant& result) {
  router::Router* router = hooks::hookRouter();
  if (!router || router->configuration().empty()) return;
  // A page that is covered by another is left alone; popping here would remove the page above it
  // instead.
  if (!pageKey.isEmpty() && router->configuration().back().pageKey != pageKey) return;
  router->pop(result);
}

}  // namespace korvella::components
