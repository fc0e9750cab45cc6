/*
 * Connects the handler table to the event socket and contains what the handlers throw. While
 * socketProvider is alive, each row has one listener that forwards payloads to its entry, and
 * disposal cancels them. Errors thrown at once and errors from a handler's task end in the same
 * log function, named by command. Parsers are registered separately, on the class and not on a
 * connection.
 */
#include "business_layer/src/providers/socket/socket_provider.h"

#include <memory>
#include <string>

#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/socket/socket_commands.h"
#include "extensions/src/logger.h"
#include "ws/src/socket_connection.h"

namespace korvella::bl {

namespace socket_detail {

void logUncaught(ws::SocketMessageCommand command, std::exception_ptr error) {
  const std::string where = "Uncaught error in the socket handler of command " + std::to_string(code(command));
  try {
    // Rethrowing gives access to the text inside the exception_ptr; a thrown value not derived
    // from std::exception is logged by its command alone.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    log::error(where + ": " + e.what());
  } catch (...) {
    log::error(where);
  }
}

QCoro::Task<> watchHandler(ws::SocketMessageCommand command, ws::ProtoMessage payload, QCoro::Task<> work) {
  try {
    co_await std::move(work);
  } catch (...) {
    logUncaught(command, std::current_exception());
  }
  (void)payload;  // held until the handler is done with it
}

}  // namespace socket_detail

void subscribeSocketRows(provider::Ref& ref, ws::SocketConnection& connection,
                         const std::vector<SocketHandlerRow>& rows) {
  for (const auto& row : rows) {
    // The entry is captured by reference, so `rows` must stay in place. The shared pointer hands
    // the subscription over to the disposal callback.
    auto subscription = std::make_shared<ws::Subscription>(connection.listenByCommand(
        row.command, [&ref, &entry = row.entry](const ws::SocketPayload& payload) { entry(ref, payload); }));
    ref.onDispose([subscription] { subscription->cancel(); });
  }
}

const provider::Provider<ws::SocketConnection*> socketConnectionProvider{
    "socketConnectionProvider", [](provider::Ref&) { return &ws::SocketConnection::instance(); },
    provider::Lifetime::keepAlive};

const provider::Provider<ws::SocketConnection*> socketProvider{
    "socketProvider", [](provider::Ref& ref) {
      ws::SocketConnection* connection = ref.watch(socketConnectionProvider);
      subscribeSocketRows(ref, *connection, socketHandlerTable());
      // Whatever its payload, a client-id frame means the service is ready for us.
      auto ready = std::make_shared<ws::Subscription>(connection->listenByCommand(
          ws::SocketMessageCommand::clientId,
          [](const ws::SocketPayload&) { GlobalEvents::instance().fire<GlobalEventReady>(); }));
      ref.onDispose([ready] { ready->cancel(); });
      return connection;
    }};

void registerProtocolBufferParsers() {
  for (const auto& row : socketDecoderTable())
    ws::SocketConnection::registerProtocolBufferParser(row.command, row.decode);
}

}  // namespace korvella::bl
