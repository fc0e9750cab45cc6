// The signed-in part of the home screen: what it starts once a user is signed in, the stores it keeps alive
// while that user stays, and what it closes at sign-out.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "provider/src/provider.h"

namespace korvella::global_events {
struct GlobalProcessors;
}

namespace korvella::home {

// The closing steps of a sign-out, in their order. Each runs whatever failed before it, so the stores are
// always closed; unset steps are skipped.
struct HomeDisposalSteps {
  std::function<void()> clearTray;
  std::function<void()> destroySocket;
  // A send's bookkeeping still waiting for its frame, written before the stores close.
  std::function<void()> runWaitingWrites;
  std::function<QCoro::Task<>()> closeBoxes;
  std::function<QCoro::Task<>()> closeDatabase;
  std::function<QCoro::Task<>()> closeWalletDatabase;
};
// The process's tray, socket, boxes, user database and wallet database (through the account hook).
HomeDisposalSteps defaultDisposalSteps();
QCoro::Task<> disposeHomePage(HomeDisposalSteps steps);

// Started when the home screen appears for a signed-in user; ends with it.
class HomeSession {
 public:
  explicit HomeSession(provider::Container& container);
  ~HomeSession();
  HomeSession(const HomeSession&) = delete;
  HomeSession& operator=(const HomeSession&) = delete;

 private:
  std::vector<provider::Subscription> kept_;
  std::unique_ptr<global_events::GlobalProcessors> processors_;
};

}  // namespace korvella::home
