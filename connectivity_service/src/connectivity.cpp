/*
 * Turns a network flag and a socket flag into one status, which changes only when a single-shot
 * timer fires or at sign-out. A flag change or a return to the foreground runs update, which picks
 * a delay and starts the timer; fire then reads the flags afresh. The pending timer and the
 * first-timer flag belong to the process, not to one notifier.
 */
#include "connectivity_service/src/connectivity.h"

#include <QtCore/QPointer>

#include "tray/src/app_lifecycle.h"

namespace korvella::connectivity {

using namespace std::chrono;

namespace {
// Module values: they outlive any one notifier. The timer is a child of the notifier that started it, so it goes
// with that notifier (at sign-out); the guarded pointer then reads as none for the next one.
struct Pending {
  QPointer<QTimer> timer;
  milliseconds delay{0};
};
Pending pending;
bool noTimerFiredYet = true;

void cancelPending() {
  if (pending.timer) {
    pending.timer->stop();
    // Deferred because fire calls this from within the timer's own timeout signal.
    pending.timer->deleteLater();
  }
  pending = {};
}
}  // namespace

void Connectivity::resetFirstTimerForTests() {
  cancelPending();
  noTimerFiredYet = true;
}

Connectivity::Connectivity(ws::ObservableFlag& network, ws::ObservableFlag& socket, ConnectivityDelays delays,
                           QObject* parent)
    : QObject(parent), network_(network), socket_(socket), delays_(delays),
      status_(network.value() ? ConnectivityStatus::everythingGoesWell : ConnectivityStatus::noNetwork) {
  // The service records a resume before our handler reads it.
  lifecycle::AppLifecycleService::instance();
  connect(&network_, &ws::ObservableFlag::changed, this, &Connectivity::update);
  connect(&socket_, &ws::ObservableFlag::changed, this, &Connectivity::update);
  lifecycle_ = connect(&lifecycle::AppLifecycleBinding::instance(), &lifecycle::AppLifecycleBinding::stateChanged,
                       this, [this](lifecycle::AppLifecycleState s) {
                         if (s == lifecycle::AppLifecycleState::resumed) update();
                       });
}

Connectivity::~Connectivity() { disconnect(lifecycle_); }

void Connectivity::update() {
  const bool net = network_.value(), sock = socket_.value();
  // Comes before the foreground check, so a healed drop is cancelled in the background too; only
  // new timers are barred there.
  if (net && sock) cancelPending();
  if (!lifecycle::AppLifecycleService::instance().isInForeground()) return;
  const milliseconds delay = !net ? 0ms : !sock ? (noTimerFiredYet ? delays_.firstSocketWait : delays_.socketWait) : 0ms;
  // An equal or shorter wait stays. With 2000 ms pending, a lost network asks for 0 ms and
  // replaces it; with 0 ms pending, a lost socket changes nothing.
  if (pending.timer && pending.delay <= delay) return;
  cancelPending();
  auto* timer = new QTimer(this);
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, this, &Connectivity::fire);
  pending = {timer, delay};
  timer->start(delay);
}

void Connectivity::fire() {
  noTimerFiredYet = false;
  cancelPending();
  if (!network_.value())
    setStatus(ConnectivityStatus::noNetwork);
  else if (!socket_.value())
    setStatus(ConnectivityStatus::socketConnecting);
  else
    setStatus(ConnectivityStatus::everythingGoesWell);
}

void Connectivity::onLogout() {
  setStatus(ConnectivityStatus::everythingGoesWell);
  cancelPending();
}

void Connectivity::setStatus(ConnectivityStatus s) {
  if (status_ == s) return;
  status_ = s;
  emit statusChanged();
}

}  // namespace korvella::connectivity
