// A deleted channel or a left community that holds the user's call: the call is hung up, and a deletion from
// the service also takes the user back home.
#pragma once

#include <QtCore/QObject>

#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "app/global_events/src/call_processors.h"
#include "business_layer/src/global_events/global_events.h"

namespace korvella::home {

struct DeletedChannelCall {
  bool hangUp = false;
  bool backHome = false;
  bool operator==(const DeletedChannelCall&) const = default;
};

// `room`: the current call's channel; `roomCommunity`: its community while the channel store holds it.
DeletedChannelCall deletedChannelCall(const GlobalEventDeleteChannel& event, const std::optional<std::string>& room,
                                      const std::optional<std::string>& roomCommunity);

struct DeletedChannelPorts {
  std::function<std::optional<std::string>()> currentRoom;
  std::function<std::optional<std::string>(const std::string& channelId)> communityOf;  // none: not held
  std::function<QCoro::Task<>(global_events::HangupRequest)> systemHangUp;
  std::function<void()> backHome;
};

// Listens until `context` goes.
GlobalEventSubscription listenDeletedChannelCall(QObject* context, DeletedChannelPorts ports = {});

}  // namespace korvella::home
