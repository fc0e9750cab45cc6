/*
 * Hands protocol texts to the web-view host and feeds page messages that pass the checks into the
 * inbound stream.
 */
#include "quill_editor/controller/rich_text_transport.h"

#include "extensions/src/logger.h"

namespace korvella::quill {

// As a coroutine, it delivers the throw when the task is awaited, not at the call.
QCoro::Task<> HostedRichTextTransport::send(std::string text) {
  if (disposed_) throw StateError("HostedRichTextTransport has been disposed.");
  co_await host_.deliverProtocol(std::move(text));
}

QCoro::Task<> HostedRichTextTransport::wakeEditingSession(bool keepTitle) {
  if (disposed_) co_return;
  co_await host_.wakeEditingSession(keepTitle);
}

void HostedRichTextTransport::handleRawBridgeMessage(std::string_view raw) {
  if (disposed_ || inbound_.isClosed()) return;
  // Tested before decoding, so an oversized envelope is never parsed.
  if (raw.size() > kMaxBridgeEnvelopeBytes) {
    log::warning("HostedRichTextTransport: dropped an envelope of " + std::to_string(raw.size()) + " bytes");
    return;
  }
  if (auto payload = capability_.decodeAndValidate(raw)) inbound_.add(*payload);
}

void HostedRichTextTransport::dispose() {
  if (disposed_) return;
  disposed_ = true;
  inbound_.close();
}

}  // namespace korvella::quill
