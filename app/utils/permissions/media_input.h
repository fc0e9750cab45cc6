// Media input helpers: picking several images after the photo permission, and leaving the headphones-muted
// state of a voice room when the microphone is switched on.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/utils/permissions/image_cropping.h"

namespace korvella::provider {
class Container;
}

namespace korvella::app::permissions {

struct ImagePickingPorts {
  // The open-file dialog for up to `limit` images; empty when cancelled. One image goes through
  // croppingPorts().pickImage.
  std::function<QCoro::Task<std::vector<PickedFile>>(int limit)> pickImages;
  // The media compression; unset: the program's own (original kept).
  std::function<QCoro::Task<PickedFile>(PickedFile)> compress;
};
ImagePickingPorts& imagePickingPorts();

class ImagePickingX {
 public:
  // The picked images, compressed together, in the order picked; empty without the photo permission.
  static QCoro::Task<std::vector<PickedFile>> pickMultiImage2(int maxImages);
};

// What these helpers need of the current call session. Until the call engine lands the installed session
// reports "not joined".
class VoiceCallSession {
 public:
  virtual ~VoiceCallSession() = default;
  virtual bool joined() const = 0;
  virtual QCoro::Task<> deafenMe(bool deafen) = 0;
  static VoiceCallSession& current();
  // Null puts the stand-in back.
  static void install(std::shared_ptr<VoiceCallSession> session);
};

// Nothing when the headphones are not muted. Otherwise the preference goes off, then the voice channel's
// capability is sent with audio 3; a failure of that puts the preference back and is raised. In a joined
// call the user is undeafened last.
QCoro::Task<> unmuteHeadphoneOnMicrophoneOn(std::string channelId, provider::Container& container);

}  // namespace korvella::app::permissions
