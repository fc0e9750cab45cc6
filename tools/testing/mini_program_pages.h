// The demo mini programs' pages on a loopback service started on first use, for the QML tests that load them in
// the real browser engine.
#pragma once

#include <memory>

#include <QtCore/QString>

#include "host/src/mini_program/mini_program_channels.h"
#include "tools/fake_service/fake_service.h"
#include "tools/fake_service/routes_mini_programs.h"

namespace korvella::testing {

class MiniProgramPages {
 public:
  // The engine must be set up before the application object: call it from a static initialiser.
  static bool prepareBrowser() {
    host::mini_program::prepareMiniProgramBrowserForTests();
    return true;
  }
  QString base() {
    if (!service_) {
      service_ = std::make_unique<fake::FakeService>();
      fake::installMiniProgramPages(*service_);
      service_->start();
    }
    return service_->httpUrl().toString();
  }
  const fake::FakeService* service() const { return service_.get(); }

 private:
  std::unique_ptr<fake::FakeService> service_;
};

}  // namespace korvella::testing
