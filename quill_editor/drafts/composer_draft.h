// What the rich-text composer page shows at first and how it wakes: the given content or the stored draft
// (deleted when it cannot be read or shown), clearing, applying a body once the page is ready with the caret
// at the end, and the recovery of the editor's focus after the window or the application was left.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQuick/QQuickItem>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/message_parts.h"
#include "quill_editor/controller/rich_text_editor_controller.h"
#include "quill_editor/mapping/rich_text_delta_mapper.h"
#include "quill_editor/media/media_resource_registry.h"

namespace korvella::quill {

// The stored draft of one key: its text, or none.
class ComposerDraftStore {
 public:
  virtual ~ComposerDraftStore() = default;
  virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
  virtual QCoro::Task<> remove(QString key) = 0;
};

enum class ComposerLifecycle { resumed, inactive, paused, hidden };

// The UTF-16 length of the text inserts plus 1 for every other insert.
int64_t webSnapshotLength(const RichTextSnapshot& snapshot);

class RichTextComposerDraft {
 public:
  struct Options {
    QString channelId;
    std::optional<QString> communityId;
    ComposerDraftStore* store = nullptr;
    std::function<bool()> mounted;
    QPointer<QQuickItem> webView;
    MentionDisplayTextResolver mentionDisplayText;
    ChannelDisplayTextResolver channelDisplayText;
    // Stored paths get tokens only through this (the editor's own media folder).
    LocalPathToTokenResolver localPathToToken;
    // Flushes the page's draft writer (not awaited by the lifecycle step).
    std::function<QCoro::Task<>()> flushDrafts;
  };

  explicit RichTextComposerDraft(Options options);
  ~RichTextComposerDraft();

  QString draftKey() const { return QStringLiteral("rt-") + options_.channelId; }
  void setController(RichTextEditorController* controller) { controller_ = controller; }
  void setMediaRegistry(MediaResourceRegistry* registry) { registry_ = registry; }
  // How a stored draft's local paths become the registry's tokens again; without it they are left out.
  void setLocalPathToToken(LocalPathToTokenResolver resolver) { options_.localPathToToken = std::move(resolver); }
  // A new editor view (after Retry) takes the recovery's focus moves.
  void setWebView(QQuickItem* view) { options_.webView = view; }
  // The page reported ready: a pending body is shown now.
  QCoro::Task<> onReady();
  bool ready() const { return ready_; }

  // The given content (editing a sent message) or the stored draft.
  QCoro::Task<> getDraft(std::optional<models::RichTextContent> given = std::nullopt);
  void clear();
  QCoro::Task<> applyBodyDelta(models::RichTextDelta delta, std::optional<QString> title);
  RichTextSnapshot toWebSnapshot(const models::RichTextDelta& delta, std::optional<QString> title) const;
  QCoro::Task<> moveWebCursorToDocumentEnd();

  // Title focus as the page reports it.
  void setTitleFocused(bool focused) { titleFocused_ = focused; }
  bool titleFocused() const { return titleFocused_; }
  void onLifecycle(ComposerLifecycle state);
  QCoro::Task<> recoverWebEditorAfterHostInterrupt();
  bool recovering() const { return recovering_; }

  const std::optional<models::RichTextDelta>& pendingBody() const { return pendingBody_; }
  const std::optional<RichTextSnapshot>& webSnapshot() const { return webSnapshot_; }

 private:
  QCoro::Task<> showPending();
  bool mounted() const { return *alive_ && (!options_.mounted || options_.mounted()); }

  Options options_;
  RichTextEditorController* controller_ = nullptr;
  MediaResourceRegistry* registry_ = nullptr;
  std::optional<RichTextSnapshot> webSnapshot_;
  std::optional<models::RichTextDelta> pendingBody_;
  std::optional<QString> pendingTitle_;
  bool ready_ = false;
  bool recovering_ = false;
  bool titleFocused_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::quill
