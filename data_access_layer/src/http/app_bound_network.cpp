#include "data_access_layer/src/http/app_bound_network.h"

#include <QtCore/QCoreApplication>
#include <QtNetwork/QNetworkAccessManager>

#include <set>
#include <vector>

namespace korvella::dal {

namespace {

// Never destroyed: the statics that hold a manager may be destroyed after it at exit.
std::set<AppBoundNetwork*>& open() {
  static auto* networks = new std::set<AppBoundNetwork*>;
  return *networks;
}

}  // namespace

AppBoundNetwork::AppBoundNetwork(std::function<void()> onClosed)
    : manager_(std::make_unique<QNetworkAccessManager>()), onClosed_(std::move(onClosed)) {
  open().insert(this);
  // Post routines run in ~QCoreApplication while the instance still exists; once run they are forgotten, so the
  // next manager registers it again (once: it closes them all).
  qRemovePostRoutine(closeAll);
  qAddPostRoutine(closeAll);
}

AppBoundNetwork::~AppBoundNetwork() { open().erase(this); }

void AppBoundNetwork::closeAll() {
  // A reply's destruction may end the owner of another network: only those still open are closed.
  const std::vector<AppBoundNetwork*> networks(open().begin(), open().end());
  for (AppBoundNetwork* n : networks) {
    if (!open().contains(n) || !n->manager_) continue;
    std::unique_ptr<QNetworkAccessManager> closing = std::move(n->manager_);
    closing.reset();
    if (open().contains(n) && n->onClosed_) n->onClosed_();
  }
}

}  // namespace korvella::dal
