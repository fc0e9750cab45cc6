// The browser views' pointer gate for screens: DesktopPlatformViewPointerGate, the process's one gate.
#pragma once

#include "quill_editor/src/desktop_platform_view_pointer_gate.h"

#include <QtQml/qqml.h>
#include <QtQml/QJSEngine>

namespace korvella::webpc {

struct PointerGateForeign {
  Q_GADGET
  QML_FOREIGN(korvella::quill::DesktopPlatformViewPointerGate)
  QML_NAMED_ELEMENT(DesktopPlatformViewPointerGate)
  QML_SINGLETON
 public:
  static quill::DesktopPlatformViewPointerGate* create(QQmlEngine*, QJSEngine*) {
    auto* gate = quill::DesktopPlatformViewPointerGate::instance();
    QJSEngine::setObjectOwnership(gate, QJSEngine::CppOwnership);
    return gate;
  }
};

}  // namespace korvella::webpc
