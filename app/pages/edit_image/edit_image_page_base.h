// What both editor pages share: the editor and its controller, the picture of the route's "url" (checked
// before anything opens), the toasts and the one close with its result.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "app/components/image_editor/src/edit_image_controller.h"
#include "app/components/image_editor/src/editor_core.h"

namespace korvella::image_editor {

// The "url" and "action" of the editor route shown on the page of this key.
std::optional<std::pair<QString, QString>> editRouteOfPage(const QString& pageKey);
// Opens a local picture in the editor, turned upright; false when it cannot be read.
bool loadEditorImage(EditorCore& editor, const QString& file);

class EditImagePageBase : public QObject {
  Q_OBJECT

 public:
  EditImagePageBase(double initialStrokeWidth, QObject* parent);
  ~EditImagePageBase() override;

  Q_INVOKABLE QObject* editorObject() const { return editor_; }
  EditorCore* editor() const { return editor_; }
  EditImageController& controller() { return *controller_; }

  QString pageKey() const { return pageKey_; }
  // The route's "url" and "action", found by the route page's key.
  void setPageKey(const QString& key);
  QString url() const { return url_; }
  void setUrl(const QString& url);
  QString action() const { return action_; }
  virtual void setAction(const QString& action) = 0;
  QUrl source() const { return source_; }
  bool hasSource() const { return !source_.isEmpty(); }

  // Seams for tests: the clock of the delays and the toasts.
  virtual void setScheduler(Scheduler later);
  std::function<void(bool success, const QString& text)> toast;

 signals:
  void sourceChanged();
  // The page's result: the edited file (or saved picture), or empty for none. Sent once.
  void closed(const QString& file);

 protected:
  void showToast(bool success, const QString& text);
  void pop(const QString& file);
  // Runs work after a frame, unless the page is gone by then.
  void later(int ms, std::function<void()> work);

  QPointer<EditorCore> editor_;
  Scheduler later_ = defaultScheduler();
  std::unique_ptr<EditImageController> controller_;
  QString action_;

 private:
  QCoro::Task<> fetch(QUrl address);

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QString pageKey_, url_;
  QUrl source_;
  bool popped_ = false;
};

}  // namespace korvella::image_editor
