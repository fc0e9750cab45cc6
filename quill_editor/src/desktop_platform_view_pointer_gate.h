// The one process-wide gate that overlays hold while they cover an embedded browser view. While it is held the
// editor view switches pointer input in its page off, and, unless every holder said otherwise, takes the focus
// away from the page; a click that still reaches the browser area comes back through notifyOutsidePointer and
// goes to the listeners, so the overlays can close. Holds are counted: every acquire needs one release with the
// same blockFocus; a release without a hold is ignored. UI thread only.
#pragma once

#include <QtCore/QObject>
#include <QtQml/QJSValue>

#include <cstdint>
#include <functional>
#include <vector>

namespace korvella::quill {

class DesktopPlatformViewPointerGate : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool pointerBlocked READ pointerBlocked NOTIFY pointerBlockedChanged FINAL)
  Q_PROPERTY(bool focusBlocked READ focusBlocked NOTIFY focusBlockedChanged FINAL)
  Q_PROPERTY(int holdCount READ holdCount NOTIFY pointerBlockedChanged FINAL)
 public:
  // Listeners are compared by this id: adding the same id twice keeps one entry.
  using ListenerId = std::uintptr_t;

  static DesktopPlatformViewPointerGate* instance();

  bool pointerBlocked() const { return pointerBlocked_; }
  bool focusBlocked() const { return focusBlocked_; }
  int holdCount() const { return holds_; }
  int focusHoldCount() const { return focusHolds_; }

  Q_INVOKABLE void acquire(bool blockFocus = true);
  Q_INVOKABLE void release(bool blockFocus = true);
  // Publishes the unblocked state once more (true, then false) for a page that missed it; nothing while held.
  Q_INVOKABLE void reapply();
  // A click reached the browser area: every listener runs, in the order added, only while the gate is held.
  Q_INVOKABLE void notifyOutsidePointer();

  void addOutsidePointerListener(ListenerId id, std::function<void()> callback);
  void removeOutsidePointerListener(ListenerId id);
  // The same for a script's function: the same function is kept once.
  Q_INVOKABLE void addOutsidePointerListener(const QJSValue& callback);
  Q_INVOKABLE void removeOutsidePointerListener(const QJSValue& callback);

 signals:
  void pointerBlockedChanged(bool blocked);
  void focusBlockedChanged(bool blocked);

 private:
  explicit DesktopPlatformViewPointerGate(QObject* parent = nullptr) : QObject(parent) {}
  void setPointerBlocked(bool value);
  void setFocusBlocked(bool value);

  struct Listener {
    ListenerId id;
    std::function<void()> callback;
    QJSValue script;  // set for a script's listener, whose id is 0
  };
  int holds_ = 0;
  int focusHolds_ = 0;
  bool pointerBlocked_ = false;
  bool focusBlocked_ = false;
  std::vector<Listener> listeners_;
};

}  // namespace korvella::quill
