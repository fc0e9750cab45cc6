// The window side of the call over the whole screen: a maximised window is first un-maximised and goes full
// screen 100 ms later; leaving, once, restores it as it was.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QWindow>
#include <QtQuick/QQuickItem>

#include <functional>
#include <memory>

#include "video_room/src/domain/call_clock.h"

namespace korvella::call {

class FullScreenWindow : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The page whose window goes full screen.
  Q_PROPERTY(QQuickItem* page READ page WRITE setPage NOTIFY pageChanged FINAL)
  Q_PROPERTY(bool exited READ exited NOTIFY exitedChanged FINAL)
 public:
  explicit FullScreenWindow(QObject* parent = nullptr);
  ~FullScreenWindow() override;

  QQuickItem* page() const { return page_; }
  void setPage(QQuickItem* page);
  bool exited() const { return exited_; }

  // Once per page: un-maximise when needed, wait, then full screen unless the page has already left.
  Q_INVOKABLE void enter();
  // The first call restores the window and, with `closePage`, pops the page; later calls do nothing.
  Q_INVOKABLE void exit(bool closePage = true);

  // Tests move time themselves.
  static std::shared_ptr<video_room::CallClock>& clock();

 signals:
  void pageChanged();
  void exitedChanged();

 private:
  QWindow* window() const;
  void setCallFlag(bool fullScreen);

  QPointer<QQuickItem> page_;
  QPointer<QWindow> window_;
  bool entered_ = false;
  bool exited_ = false;
  bool wasMaximised_ = false;
  std::unique_ptr<video_room::CallTimer> wait_;
};

}  // namespace korvella::call
