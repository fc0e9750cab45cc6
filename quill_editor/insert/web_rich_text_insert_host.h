// Links one editor page to the application's pickers: notices a typed "@" or "#", opens the member or channel
// picker (a caret menu on the desktop, a sheet elsewhere), inserts what was picked in place of the trigger and
// query, inserts emoji and picked media, and gives the keyboard focus back to the page. The pickers themselves
// are the screens' business, behind `InsertHostPickers`.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQuick/QQuickItem>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "quill_editor/controller/broadcast_stream.h"
#include "quill_editor/controller/rich_text_editor_controller.h"
#include "quill_editor/mapping/rich_text_delta_mapper.h"
#include "quill_editor/mapping/trigger_match.h"
#include "quill_editor/media/media_resource_registry.h"

namespace korvella::quill {

// Where a desktop caret menu goes, in window coordinates.
struct WebDesktopMenuPlacement {
  std::optional<QRectF> anchorRect;  // the caret; none when the page gave no caret rectangle
  std::optional<QSizeF> editorSize;
  QPointF offset;  // the view's left edge, just below the caret line
};

QPointF resolveWebTriggerMenuOffset(const ProtocolCaretRect& caret, QPointF origin);
QRectF resolveWebTriggerAnchorRect(const ProtocolCaretRect& caret, QPointF origin);

struct PickedMention {
  QString id;
  QString displayText;
  QString sign;  // "!" user, "&" role
};
struct PickedChannel {
  QString id;
  QString name;
};

// What the screens open for the host. Each call ends when its picker closes.
class InsertHostPickers {
 public:
  virtual ~InsertHostPickers() = default;
  virtual QCoro::Task<> openDesktopMemberMenu(WebDesktopMenuPlacement placement, WebTriggerSource source) = 0;
  virtual QCoro::Task<> openDesktopChannelMenu(WebDesktopMenuPlacement placement, WebTriggerSource source) = 0;
  // The emoji panel in a desktop menu (454 wide, at most 360 high, above or below as it fits), the web view's
  // focus not blocked; `insert` takes a chosen emoji's id.
  virtual QCoro::Task<> openDesktopEmojiMenu(WebDesktopMenuPlacement placement,
                                             std::function<QCoro::Task<>(QString emojiId)> insert) = 0;
  // Mobile sheets: the picks in insertion order.
  virtual QCoro::Task<std::vector<PickedMention>> pickMentions() = 0;
  virtual QCoro::Task<std::vector<PickedChannel>> pickChannels() = 0;
  // The role's shown name ("everyone" for an everyone role), or none.
  virtual std::optional<QString> roleDisplayText(const QString& roleId) = 0;
};

struct PreparedRichTextMedia {
  QString path;
  QString width = QStringLiteral("0");
  QString height = QStringLiteral("0");
  QString mimeType;
  int64_t fileSize = 0;             // bytes of the inserted file
  std::optional<int64_t> duration;  // videos
  std::optional<QString> posterPath;
};

// Compresses an image (1080 px unless `original`) and measures it; the size is the inserted file's.
QCoro::Task<PreparedRichTextMedia> prepareRichTextImage(QString path, bool original);
// Measures a video and takes its poster; an unreadable one gives "0", "0", 0 and no poster. Never compressed.
QCoro::Task<PreparedRichTextMedia> prepareRichTextVideo(QString path, bool original);

// Registers a stored or given local path only when it lies inside the editor's own media folder; anything else
// gets no token, so the editor never serves nor the send uploads a file the user did not pick.
LocalPathToTokenResolver mediaFolderTokenResolver(MediaResourceRegistry* registry, QString mediaFolder);

class WebRichTextInsertHost {
 public:
  struct Options {
    QString channelId;
    std::optional<QString> communityId;
    bool desktop = true;
    std::function<bool()> mounted;
    InsertHostPickers* pickers = nullptr;
    QPointer<QQuickItem> webView;  // measured for menu placement, and given the keyboard focus
    // Picked files are copied here (made 0700) and registered from the copy.
    QString mediaFolder;
    std::function<void(bool empty)> onDocumentEmptyChanged;
  };

  explicit WebRichTextInsertHost(Options options);
  ~WebRichTextInsertHost();
  WebRichTextInsertHost(const WebRichTextInsertHost&) = delete;
  WebRichTextInsertHost& operator=(const WebRichTextInsertHost&) = delete;

  void setMediaRegistry(MediaResourceRegistry* registry) { registry_ = registry; }
  void attach(RichTextEditorController& controller);
  void rebind(RichTextEditorController& controller);
  void dispose();

  void rememberSelection(ProtocolSelection selection);
  QCoro::Task<> requestMention(std::optional<ProtocolSelection> selection = std::nullopt);
  QCoro::Task<> requestChannel(std::optional<ProtocolSelection> selection = std::nullopt);
  // Desktop only: the emoji menu at the caret.
  QCoro::Task<> requestEmoji(std::optional<ProtocolSelection> selection = std::nullopt);
  QCoro::Task<> insertEmoji(QString emojiId);
  // The first file at the remembered selection, the rest at the page's caret, one after another.
  QCoro::Task<> insertMedias(QStringList paths, bool original);
  QCoro::Task<> restoreEditorFocus();

  WebDesktopMenuPlacement placementWithoutCaret() const;
  QCoro::Task<WebDesktopMenuPlacement> resolveDesktopMenuPlacement();
  bool menuOpen() const { return menuOpen_; }
  const std::optional<ProtocolSelection>& selection() const { return selection_; }
  const WebTriggerEventTracker& tracker() const { return tracker_; }
  BroadcastStream<bool>& changes() { return changes_; }

  static QString plainTextForWebSnapshot(const RichTextSnapshot& snapshot, const MediaResourceRegistry* registry);

 private:
  struct Binding;
  void bind(RichTextEditorController& controller);
  void unbind();
  bool isCurrent(uint64_t generation) const;
  void onChange(const RichTextSnapshot& snapshot);
  void onSelection(const std::optional<ProtocolSelection>& selection);
  QCoro::Task<> refreshSelectionForLiveMenu(uint64_t generation);
  void scheduleTriggerCheck();
  QCoro::Task<> checkTrigger(uint64_t generation);
  QCoro::Task<> seed(uint64_t generation);
  QCoro::Task<> desktopMenu(QString trigger, bool ensureTrigger);
  template <class T>
  QCoro::Task<std::optional<T>> withMenuOpen(QCoro::Task<T> sheet);
  QCoro::Task<> mobileMentions(ProtocolSelection range);
  QCoro::Task<> mobileChannels(ProtocolSelection range);
  QCoro::Task<> ensureWebTriggerChar(QString trigger);
  std::optional<ActiveTriggerMatch> findWebTrigger(const ProtocolSelection& selection,
                                                   const QStringList& triggers) const;
  WebTriggerSource buildTriggerSource();
  QCoro::Task<> restoreAfterTriggerSelect();
  QCoro::Task<> insertMedia(QString path, std::optional<ProtocolSelection> selection, bool original);
  QString mediaCopy(const QString& path) const;
  QString roleDisplayText(const QString& id) const;
  bool mounted() const { return !options_.mounted || options_.mounted(); }

  Options options_;
  RichTextEditorController* controller_ = nullptr;
  MediaResourceRegistry* registry_ = nullptr;
  std::unique_ptr<Binding> binding_;
  uint64_t generation_ = 0;
  bool menuOpen_ = false;
  bool checkScheduled_ = false;
  std::optional<QString> lastTriggerKey_;
  std::optional<RichTextSnapshot> snapshot_;
  std::optional<ProtocolSelection> selection_;
  WebTriggerEventTracker tracker_;
  BroadcastStream<bool> changes_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::quill
