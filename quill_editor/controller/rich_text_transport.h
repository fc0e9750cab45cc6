// The channel between the editor controller and one load of the editor page. Outbound: protocol texts
// delivered to the page and the page's wake-up call. Inbound: the protocol text of every page message that
// passed the bridge's per-load capability check, undecoded.
#pragma once

#include <stdexcept>
#include <string>

#include <qcoro/qcorotask.h>

#include "quill_editor/bridge/bridge_capability.h"
#include "quill_editor/controller/broadcast_stream.h"

namespace korvella::quill {

// A call on an object in the wrong state (disposed, not yet created).
class StateError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class RichTextTransport {
 public:
  virtual ~RichTextTransport() = default;
  virtual QCoro::Task<> send(std::string text) = 0;
  virtual QCoro::Task<> wakeEditingSession(bool keepTitle = false) = 0;
  virtual BroadcastStream<std::string>& inbound() = 0;
  virtual void dispose() = 0;
};

// What the embedded browser's host does for the transport.
class RichTextWebViewHost {
 public:
  virtual ~RichTextWebViewHost() = default;
  // Hands one protocol text to the page's delivery function.
  virtual QCoro::Task<> deliverProtocol(std::string text) = 0;
  virtual QCoro::Task<> wakeEditingSession(bool keepTitle) = 0;
};

// The transport of one load over a web-view host. Page messages pass the load's capability check before they
// reach the inbound stream.
class HostedRichTextTransport final : public RichTextTransport {
 public:
  HostedRichTextTransport(RichTextWebViewHost& host, BridgeCapability capability)
      : host_(host), capability_(std::move(capability)) {}

  // Throws StateError("HostedRichTextTransport has been disposed.") after dispose.
  QCoro::Task<> send(std::string text) override;
  // Nothing after dispose.
  QCoro::Task<> wakeEditingSession(bool keepTitle = false) override;
  BroadcastStream<std::string>& inbound() override { return inbound_; }
  // One raw envelope as the page posted it; anything but a valid envelope of this load is dropped.
  void handleRawBridgeMessage(std::string_view raw);
  const BridgeCapability& capability() const { return capability_; }
  void dispose() override;
  bool isDisposed() const { return disposed_; }

 private:
  RichTextWebViewHost& host_;
  BridgeCapability capability_;
  BroadcastStream<std::string> inbound_;
  bool disposed_ = false;
};

}  // namespace korvella::quill
