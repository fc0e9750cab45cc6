/*
 * Turns a page key or an address into a picture loaded in the editor, and closes the page once
 * with a result. setPageKey looks the key up in the router and passes the route's values to
 * setAction and setUrl; setUrl loads a local file at once or starts fetch for a remote address. A
 * failure on either path clears source_ and shows a toast, so an empty source_ means that no
 * picture is open.
 */
#include "app/pages/edit_image/edit_image_page_base.h"

#include <QtGui/QImageReader>

#include "app/components/image_editor/src/edit_image_shared.h"
#include "app/components/media/src/common_gallery.h"
#include "app/components/media/src/desktop_gallery.h"
#include "app/hooks/hooks.h"
#include "app/routes/generated/app_routes.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::image_editor {

std::optional<std::pair<QString, QString>> editRouteOfPage(const QString& pageKey) {
  router::Router* router = hooks::hookRouter();
  if (!router || pageKey.isEmpty()) return std::nullopt;
  for (const auto& entry : router->configuration()) {
    if (entry.pageKey != pageKey) continue;
    if (const auto* route = std::any_cast<routes::EditImageRoute>(&entry.match.route))
      return std::pair{route->url, route->action.value_or(QString())};
  }
  return std::nullopt;
}

bool loadEditorImage(EditorCore& editor, const QString& file) {
  QImageReader reader(file);
  reader.setAutoTransform(true);
  const QImage image = reader.read();
  if (image.isNull()) return false;
  editor.setImage(image);
  return true;
}

EditImagePageBase::EditImagePageBase(double initialStrokeWidth, QObject* parent)
    : QObject(parent), editor_(new EditorCore(this)) {
  editor_->setInitialStrokeWidth(initialStrokeWidth);
  controller_ = std::make_unique<EditImageController>(editor_, later_);
}

EditImagePageBase::~EditImagePageBase() { alive_.reset(); }

void EditImagePageBase::setScheduler(Scheduler later) {
  later_ = std::move(later);
  // The controller was built with the previous scheduler, so it is replaced here; a reference
  // taken from controller() before this call dangles.
  controller_ = std::make_unique<EditImageController>(editor_, later_);
}

void EditImagePageBase::later(int ms, std::function<void()> work) {
  // The job holds only a weak reference, so one that runs after the destructor has reset alive_
  // does nothing.
  later_(ms, [alive = std::weak_ptr<bool>(alive_), work = std::move(work)] {
    if (!alive.expired()) work();
  });
}

void EditImagePageBase::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  if (const auto route = editRouteOfPage(key)) {
    setAction(route->second);
    setUrl(route->first);
  }
}

void EditImagePageBase::setUrl(const QString& url) {
  if (url == url_) return;
  url_ = url;
  source_ = openableSource(url, applicationFolders());
  // A local file that cannot be read clears source_, which leads to the same toast as a refused
  // address.
  if (source_.isLocalFile() && !loadEditorImage(*editor_, source_.toLocalFile())) source_.clear();
  if (!source_.isEmpty() && !source_.isLocalFile()) fetch(source_);
  if (source_.isEmpty()) showToast(false, l10n::tr().imageEditorOpenFailed());
  emit sourceChanged();
}

QCoro::Task<> EditImagePageBase::fetch(QUrl address) {
  QPointer<EditImagePageBase> self(this);
  // Through the media cache, which the gallery has usually filled already.
  const QString file = co_await components::gallery::cachedImageFile(address.toString(), QString());
  // The page may be gone after the wait, or a newer url may have replaced this one, whose late
  // result must not overwrite it.
  if (!self || source_ != address) co_return;
  if (file.isEmpty() || !loadEditorImage(*editor_, file)) {
    source_.clear();
    showToast(false, l10n::tr().imageEditorOpenFailed());
  }
  emit sourceChanged();
}

void EditImagePageBase::showToast(bool success, const QString& text) {
  if (toast) {
    toast(success, text);
    return;
  }
  if (success)
    design::Toast::instance()->success(text);
  else
    design::Toast::instance()->error(text);
}

void EditImagePageBase::pop(const QString& file) {
  if (popped_) return;
  // Set before the signal, so a slot that calls pop again returns at once.
  popped_ = true;
  emit closed(file);
  if (!pageKey_.isEmpty()) components::popRoutePage(pageKey_, file.isEmpty() ? QVariant() : QVariant(file));
}

}  // namespace korvella::image_editor
