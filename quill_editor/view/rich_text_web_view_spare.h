// One editor view kept loaded and ready out of sight, so the next opening of the composer only has to place its
// surface and give it the caret: the browser engine compiles the page's script afresh at every load, which is most
// of an opening's time. The spare is made when a composer closes and is never one that held a document.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "quill_editor/view/rich_text_web_view_state.h"

namespace korvella::quill {

class RichTextWebViewSpare {
 public:
  static RichTextWebViewSpare& instance();

  // Starts loading a spare view in `window` for views of `key` (what the page cannot change once loaded: layout,
  // emoji set, engine), unless one for it is there already. A spare for another key gives way.
  void prepare(QQuickWindow* window, const QString& key, RichTextWebViewEnvironment environment,
               RichTextWebViewParams params, bool darkTheme);
  // The spare for `key` in `window` once its page is ready, out of the pool; null otherwise. The caller sets its
  // surface holder and parameters.
  std::unique_ptr<RichTextWebViewState> take(QQuickWindow* window, const QString& key);
  bool ready(QQuickWindow* window, const QString& key) const;
  // Lets the spare go, if any.
  void drop();

 private:
  QPointer<QQuickWindow> window_;
  // The hidden item the spare's surface lies in; the spare's state is its child and goes with it.
  QPointer<QQuickItem> holder_;
  QPointer<RichTextWebViewState> state_;
  QString key_;
  bool ready_ = false;
};

}  // namespace korvella::quill
