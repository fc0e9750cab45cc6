// The media engine as the page's tests drive it: joins and leaves recorded in order, and a leave that can be
// held open to look at the page while the room is still closing.
#pragma once

#include <QtCore/QTimer>

#include <chrono>
#include <string>
#include <vector>

#include <qcoro/qcorotimer.h>

#include "app/utils/call/video_room.h"

namespace korvella::dm_page::testing {

class ScriptedCallEngine final : public call::CallEngine {
 public:
  QCoro::Task<> join(const call::VideoRoomSceneRequest& request, call::Json, call::Json) override {
    events.push_back("join " + request.channelId.toStdString() + (request.cameraOn ? " camera" : " no-camera") +
                     (request.microphoneOn ? " microphone" : " no-microphone"));
    co_return;
  }
  QCoro::Task<> leave(const call::HangupRequest& request) override {
    while (holdLeave) {
      QTimer timer;
      timer.setSingleShot(true);
      timer.start(std::chrono::milliseconds(10));
      co_await qCoro(timer).waitForTimeout();
    }
    events.push_back("leave " + request.targetChannelId);
    leaves.push_back(request);
  }
  QCoro::Task<> deafen(bool) override { co_return; }
  QCoro::Task<> ring(const std::string&, std::vector<std::string>) override { co_return; }

  std::vector<std::string> events;
  std::vector<call::HangupRequest> leaves;
  bool holdLeave = false;
};

}  // namespace korvella::dm_page::testing
