/*
 * Sends launch requests over a method channel and keeps the one process-wide launcher that callers
 * fetch by pointer.
 */
#include "app/utils/src/url_launcher.h"

#include "engine/src/method_channel.h"

namespace korvella::utils {

namespace {

class ChannelUrlLauncher final : public UrlLauncher {
 public:
  explicit ChannelUrlLauncher(engine::Messenger* messenger)
      : channel_(messenger, QStringLiteral("korvella/url_launcher"), engine::Messenger::Side::app) {}
  QCoro::Task<bool> launch(QUrl url) override {
    engine::ChannelMap args{{QStringLiteral("url"), engine::ChannelValue(url.toString(QUrl::FullyEncoded))}};
    const engine::ChannelValue answer = co_await channel_.call(QStringLiteral("launch"), engine::ChannelValue(args));
    // The pointer is tested before it is read, so an answer without a bool counts as not opened.
    const bool* ok = answer.get<bool>();
    co_return ok&&* ok;
  }

 private:
  engine::MethodChannel channel_;
};

std::shared_ptr<UrlLauncher>& current() {
  static std::shared_ptr<UrlLauncher> launcher;
  return launcher;
}

}  // namespace

std::shared_ptr<UrlLauncher> makeChannelUrlLauncher(engine::Messenger* messenger) {
  return std::make_shared<ChannelUrlLauncher>(messenger);
}

void setUrlLauncher(std::shared_ptr<UrlLauncher> launcher) { current() = std::move(launcher); }
// The pointer does not own the launcher: after setUrlLauncher replaces it, the old one lives only
// while someone else shares it.
UrlLauncher* urlLauncher() { return current().get(); }

}  // namespace korvella::utils
