// The desktop "@" and "#" menu's width: the caller's own width wins; else the
// editor's width, but never narrower than 280; without either, 320.
#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace korvella::im {

double resolveDesktopTriggerMenuWidth(std::optional<double> editorWidth, std::optional<double> menuWidth);

class TriggerMenuRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  // A negative value stands for "not given".
  Q_INVOKABLE double menuWidth(double editorWidth, double menuWidth) const {
    return resolveDesktopTriggerMenuWidth(editorWidth < 0 ? std::nullopt : std::optional<double>(editorWidth),
                                          menuWidth < 0 ? std::nullopt : std::optional<double>(menuWidth));
  }
  // The "@" or "#" list's height limit; `bottomInWindow` is its bottom edge in the window.
  Q_INVOKABLE double listMaxHeight(bool channels, bool caretMenu, double bottomInWindow) const;
};

}  // namespace korvella::im
