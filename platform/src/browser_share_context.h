// The browser engine draws through contexts shared with Qt Quick's, through Qt's global share context. Qt makes a
// context of its own for that when asked before the application object exists; it draws nothing and holds about
// 3 MiB of driver heap. The program instead lets the main window's own context be the share context once its
// scene graph starts, and makes one of its own only when an engine starts before any window drew.
//
// Every change happens on the main thread or on a render thread while the main thread waits for it (a scene
// graph starts, and its context goes, inside a synchronisation with the main thread), so no lock is needed.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtGui/QOpenGLContext>

// Qt's own setter (QtGui exports it; the browser engine reads the context back through it).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace korvella::platform {

// A context that goes stops being the share context: no later context may share with it.
inline void useAsBrowserShareContext(QOpenGLContext* context) {
  qt_gl_set_global_share_context(context);
  QObject::connect(
      context, &QOpenGLContext::aboutToBeDestroyed, context,
      [context] {
        if (QOpenGLContext::globalShareContext() == context) qt_gl_set_global_share_context(nullptr);
      },
      Qt::DirectConnection);
}

// Before a browser engine starts: a share context, made as Qt would have made it at start when no window's
// context is one yet. The application object deletes it.
inline void ensureBrowserShareContext() {
  if (QOpenGLContext::globalShareContext() || !QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) return;
  auto* context = new QOpenGLContext(QCoreApplication::instance());
  context->create();
  useAsBrowserShareContext(context);
}

}  // namespace korvella::platform
