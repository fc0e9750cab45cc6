// How one handled command is subscribed: the entry checks the payload's
// message type before its handler sees it, and no failure of a handler (or of
// the work it leaves running) escapes into the event loop.
#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <qcoro/qcorotask.h>

#include "provider/src/provider.h"
#include "ws/src/socket_connection.h"

namespace korvella::bl {

using SocketEntry = std::function<void(provider::Ref& ref, const ws::SocketPayload& payload)>;

// The full name of a payload message, asked for only when needed: naming a
// message builds the descriptors of its whole file, which neither decoding
// nor dispatching needs.
using PayloadTypeName = std::string_view (*)();

template <class M>
std::string_view payloadTypeName() {
  return M::descriptor()->full_name();
}

struct SocketHandlerRow {
  ws::SocketMessageCommand command;
  PayloadTypeName payloadType;  // full name of the payload message
  SocketEntry entry;
};

namespace socket_detail {
void logUncaught(ws::SocketMessageCommand command, std::exception_ptr error);
// Keeps the payload alive until the handler's work ends and logs its failure.
QCoro::Task<> watchHandler(ws::SocketMessageCommand command, ws::ProtoMessage payload, QCoro::Task<> work);
}  // namespace socket_detail

// A row whose handler takes (Ref&, const M&) and returns nothing or a task
// that nobody awaits. The payload stays alive until that task ends; the Ref
// does not outlive the socket provider, so a handler that waits takes
// ref.mounted() first and checks it before touching ref again.
template <class M, class F>
SocketHandlerRow socketRow(ws::SocketMessageCommand command, F handler) {
  SocketEntry entry = [command, handler = std::move(handler)](provider::Ref& ref, const ws::SocketPayload& payload) {
    const auto* held = std::get_if<ws::ProtoMessage>(&payload);
    if (!held || !*held) return;
    const auto& base = **held;
    if (typeid(base) != typeid(M)) return;
    const M& message = static_cast<const M&>(base);
    try {
      if constexpr (std::is_same_v<std::invoke_result_t<const F&, provider::Ref&, const M&>, QCoro::Task<>>)
        socket_detail::watchHandler(command, *held, handler(ref, message));
      else
        handler(ref, message);
    } catch (...) {
      socket_detail::logUncaught(command, std::current_exception());
    }
  };
  return {command, &payloadTypeName<M>, std::move(entry)};
}

// A row that checks the payload's type and does nothing more.
template <class M>
SocketHandlerRow ignoredSocketRow(ws::SocketMessageCommand command) {
  return socketRow<M>(command, [](provider::Ref&, const M&) {});
}

// Subscribes every row on `connection`; the subscriptions end when the
// provider of `ref` is disposed or rebuilt. `rows` must outlive them.
void subscribeSocketRows(provider::Ref& ref, ws::SocketConnection& connection,
                         const std::vector<SocketHandlerRow>& rows);

}  // namespace korvella::bl
