// The host's handle on one load of the editor page. Each method sends one protocol command with a fresh id
// ("rt_" + wall-clock microseconds + "_" + type + "_" + a per-controller counter), waits at most 10 s for the
// page's ready event and at most 10 s for the response with that id, and fails with RichTextEditorException
// (the page's failure, not ready, timed out, disposed), with ProtocolEncodeException before anything is sent
// when the command breaks the protocol, or with the transport's own error. The page's events are republished
// on broadcast streams. A controller never outlives its page load; disposing it fails what is still pending
// and closes every stream.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <qcoro/qcorotask.h>

#include "quill_editor/controller/broadcast_stream.h"
#include "quill_editor/controller/editor_timers.h"
#include "quill_editor/controller/rich_text_transport.h"
#include "quill_editor/protocol/messages.h"

namespace korvella::quill {

class RichTextEditorException : public std::runtime_error {
 public:
  RichTextEditorException(ProtocolErrorCode code, std::string message, std::optional<std::string> id = std::nullopt);
  ProtocolErrorCode code() const { return code_; }
  const std::string& message() const { return message_; }
  // The request id of the failed response; none when the controller raised it itself.
  const std::optional<std::string>& id() const { return id_; }
  // "RichTextEditorException(ProtocolErrorCode.commandFailed, <message>, id: <id or null>)"
  std::string toString() const;

 private:
  ProtocolErrorCode code_;
  std::string message_;
  std::optional<std::string> id_;
};

// "0:00:10.000000": hours, minutes, seconds and microseconds.
std::string durationText(std::chrono::microseconds duration);

template <class E>
using EventStream = BroadcastStream<std::shared_ptr<const E>>;

class RichTextEditorController {
 public:
  using WakeCallback = std::function<QCoro::Task<>(bool keepTitle)>;
  struct Options {
    // Empty: QTimer.
    std::shared_ptr<EditorTimers> timers;
    // Microseconds since the Unix epoch for request ids; empty: the system clock.
    std::function<int64_t()> wallClockMicros;
  };
  static constexpr std::chrono::milliseconds kTimeout{10000};

  // Listens to the transport's inbound texts at once; sends nothing.
  RichTextEditorController(RichTextTransport& transport, WakeCallback wake);
  RichTextEditorController(RichTextTransport& transport, WakeCallback wake, Options options);
  ~RichTextEditorController();
  RichTextEditorController(const RichTextEditorController&) = delete;
  RichTextEditorController& operator=(const RichTextEditorController&) = delete;

  bool isReady() const;
  bool isDisposed() const;
  // The state of the latest state_change event; none before the first.
  const std::optional<ProtocolEditorState>& lastEditorState() const;

  EventStream<ProtocolEvent>& onEvent();
  EventStream<ChangeEvent>& onChange();
  EventStream<StateChangeEvent>& onState();
  EventStream<SelectionChangeEvent>& onSelectionChange();
  EventStream<RequestCloseEvent>& onRequestClose();
  EventStream<RequestEmojiEvent>& onRequestEmoji();
  EventStream<RequestMentionEvent>& onRequestMention();
  EventStream<RequestChannelEvent>& onRequestChannel();
  EventStream<RequestImageEvent>& onRequestImage();
  EventStream<RequestPasteMediaEvent>& onRequestPasteMedia();

  QCoro::Task<> focus();
  QCoro::Task<> blur();
  QCoro::Task<> setSnapshot(RichTextSnapshot snapshot);
  // Fails with invalidPayload when the page's success carries no snapshot (an answer of another type).
  QCoro::Task<RichTextSnapshot> getSnapshot();
  QCoro::Task<std::optional<ProtocolSelection>> getSelection();
  QCoro::Task<> setSelection(ProtocolSelection selection);
  QCoro::Task<std::optional<ProtocolCaretRect>> getCaretRect();
  // Without a selection the page inserts at its own caret.
  QCoro::Task<> insertChannel(std::string displayText, std::string id,
                              std::optional<ProtocolSelection> selection = std::nullopt);
  // sign: "!" for a user, "&" for a role.
  QCoro::Task<> insertMention(std::string displayText, std::string id, std::string sign,
                              std::optional<ProtocolSelection> selection = std::nullopt);
  QCoro::Task<> insertEmoji(std::string emojiId);
  QCoro::Task<> insertImage(std::string src, std::string width, std::string height, std::string mimeType,
                            int64_t fileSize, std::optional<ProtocolSelection> selection = std::nullopt);
  QCoro::Task<> insertVideo(std::string src, std::string width, std::string height, std::string mimeType,
                            int64_t fileSize, std::optional<int64_t> duration = std::nullopt,
                            std::optional<ProtocolSelection> selection = std::nullopt,
                            std::optional<std::string> poster = std::nullopt);
  QCoro::Task<> insertDivider(std::optional<ProtocolSelection> selection = std::nullopt);
  QCoro::Task<> openLinkForm();
  QCoro::Task<> indent();
  QCoro::Task<> outdent();
  QCoro::Task<> toggleInlineFormat(ProtocolInlineFormat format);
  QCoro::Task<> toggleBlockFormatHeader(ProtocolHeaderLevel level);
  QCoro::Task<> toggleBlockFormatList(ProtocolListType type);
  QCoro::Task<> toggleBlockFormatBlockquote();

  // Wakes the page's editing session; sends no command. Nothing once disposed.
  QCoro::Task<> wakeEditingSession(bool keepTitle = false);

  // Fails every pending command ("Controller disposed before response."), closes the ten streams and stops
  // listening to the transport (which stays with its owner). A second call does nothing.
  QCoro::Task<> dispose();

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace korvella::quill
