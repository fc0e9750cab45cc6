// The "@" and "#" trigger under the caret, shared by the editor's insert host and the message input's caret
// menus, and the plain-text view of an editor document that positions are counted in.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "quill_editor/controller/broadcast_stream.h"

#include "quill_editor/protocol/protocol_types.h"

namespace korvella::quill {

struct ActiveTriggerMatch {
  QString trigger;
  QString query;
  int start = -1;  // the trigger's position
  int end = -1;    // the caret
  bool operator==(const ActiveTriggerMatch&) const = default;
};

// `textBeforeCaret` ends at the caret.
std::optional<ActiveTriggerMatch> findActiveTriggerMatchInText(const QString& textBeforeCaret, int caret,
                                                               const QStringList& triggers);

// Text inserts as they are, U+FFFC for every embed: positions here are document positions.
QString plainTextOfOperations(const Json& operations);

// The text put at `position`, replacing `replaceLength` positions; the title is not carried over.
RichTextSnapshot insertPlainTextInSnapshot(const RichTextSnapshot& snapshot, int replaceLength, int position,
                                           const QString& text);

// Whether `after` is `before` with one "@" or "#" typed (or typed over one character).
bool isSingleTriggerInsertion(const QString& before, const QString& after);

// The editor's side of a desktop caret menu.
struct WebTriggerSource {
  std::function<std::optional<ActiveTriggerMatch>(const QString& trigger)> findMatch;
  BroadcastStream<bool>* changed = nullptr;  // fires on every document or selection move
  std::function<QCoro::Task<>(QString displayText, QString id, ActiveTriggerMatch match, QString sign)> insertMention;
  std::function<QCoro::Task<>(QString displayText, QString id, ActiveTriggerMatch match)> insertChannel;
  std::function<QCoro::Task<>()> restore;
};

// Follows the document's plain text and selection between page events, and notices a single typed trigger.
class WebTriggerEventTracker {
 public:
  const QString& text() const { return text_; }
  int64_t documentVersion() const { return version_; }
  bool pendingTrigger() const { return pending_; }
  void clearPending() { pending_ = false; }

  void seedSnapshot(const QString& text);
  // Arms the trigger check when exactly one "@" or "#" went in (also in place of one character).
  bool updateSnapshot(const QString& text);
  void updateSelection(const std::optional<ProtocolSelection>& selection);
  // The stored selection while it belongs to the current document.
  std::optional<ProtocolSelection> currentSelection() const;

 private:
  QString text_;
  std::optional<ProtocolSelection> selection_;
  int64_t version_ = 0;
  int64_t selectionVersion_ = 0;
  bool pending_ = false;
};

}  // namespace korvella::quill
