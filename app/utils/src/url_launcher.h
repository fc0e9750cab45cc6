// Opening web addresses outside the application: one interface, the host's url_launcher channel behind it,
// and a recording one for tests.
#pragma once

#include <memory>

#include <QtCore/QUrl>

#include <qcoro/qcorotask.h>

namespace korvella::engine {
class Messenger;
}

namespace korvella::utils {

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // True when the address was handed to the desktop; failures throw.
  virtual QCoro::Task<bool> launch(QUrl url) = 0;
};

// Over the host's "korvella/url_launcher" channel.
std::shared_ptr<UrlLauncher> makeChannelUrlLauncher(engine::Messenger* messenger);

// The launcher in use; start-up installs the channel one, tests a recording one. None until set.
void setUrlLauncher(std::shared_ptr<UrlLauncher> launcher);
UrlLauncher* urlLauncher();

}  // namespace korvella::utils
