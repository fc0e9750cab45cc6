// The editor view as a screen element: the browser surface of the current load fills it, and its state tells the
// QML around it when to show the cover and the failure placeholder. The composer screens read the controller and
// the media registry through the C++ callbacks.
#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <functional>
#include <memory>

#include "quill_editor/view/rich_text_web_view_state.h"

namespace korvella::app {

class RichTextWebViewItem : public QQuickItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(RichTextWebViewSurface)
  Q_PROPERTY(
      QColor shellBackgroundColor READ shellBackgroundColor WRITE setShellBackgroundColor NOTIFY paramsChanged FINAL)
  Q_PROPERTY(QString titlePlaceholder MEMBER titlePlaceholder_ NOTIFY paramsChanged FINAL)
  Q_PROPERTY(QString placeholder MEMBER placeholder_ NOTIFY paramsChanged FINAL)
  Q_PROPERTY(bool useDesktopLayout MEMBER useDesktopLayout_ NOTIFY paramsChanged FINAL)
  Q_PROPERTY(bool showCloseButton MEMBER showCloseButton_ NOTIFY paramsChanged FINAL)
  Q_PROPERTY(QStringList visibleInsertActions MEMBER visibleInsertActions_ NOTIFY paramsChanged FINAL)
  // The page draws the client's own emoji (those whose pictures this program carries) by their names.
  Q_PROPERTY(bool builtInEmoji MEMBER builtInEmoji_ NOTIFY paramsChanged FINAL)
  // Opens on a page loaded beforehand when one is ready, and leaves a fresh one loading when it goes.
  Q_PROPERTY(bool keepSpare MEMBER keepSpare_ NOTIFY paramsChanged FINAL)
  Q_PROPERTY(bool darkTheme READ darkTheme WRITE setDarkTheme NOTIFY darkThemeChanged FINAL)
  Q_PROPERTY(bool failed READ failed NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool editorReady READ editorReady NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool coverShown READ coverShown NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString failureText READ failureText NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool retryOffered READ retryOffered NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool focusBlocked READ focusBlocked NOTIFY stateChanged FINAL)
  Q_PROPERTY(int generation READ generation NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool openedOnSpare READ openedOnSpare NOTIFY stateChanged FINAL)

 public:
  explicit RichTextWebViewItem(QQuickItem* parent = nullptr);
  ~RichTextWebViewItem() override;

  QColor shellBackgroundColor() const { return shellBackgroundColor_; }
  void setShellBackgroundColor(const QColor& color);
  bool darkTheme() const { return darkTheme_; }
  void setDarkTheme(bool dark);

  bool failed() const { return state_ && state_->isFailed(); }
  bool editorReady() const { return state_ && state_->lifecycle() == quill::RichTextWebViewLifecycle::ready; }
  bool coverShown() const { return !state_ || state_->coverShown(); }
  QString failureText() const { return state_ ? state_->failureText() : QString(); }
  bool retryOffered() const { return state_ && state_->retryOffered(); }
  bool focusBlocked() const { return state_ && state_->focusBlocked(); }
  int generation() const { return state_ ? state_->generation() : 0; }
  bool openedOnSpare() const { return openedOnSpare_; }

  Q_INVOKABLE void retry();

  // What a loaded page cannot change: a spare serves only views of the same key.
  static QString spareKey(const QQmlEngine* engine, bool desktopLayout, bool builtInEmoji);

  // For the composer screens, set before the element is complete.
  std::function<void(quill::RichTextEditorController&)> onControllerReady;
  std::function<void(quill::MediaResourceRegistry&)> onMediaRegistryReady;
  quill::RichTextWebViewState* state() const { return state_.get(); }
  // Tests give their own folders, clock or host factory here, before the element is complete.
  quill::RichTextWebViewEnvironment environment;

 signals:
  void paramsChanged();
  void darkThemeChanged();
  void stateChanged();
  void ready();
  void error(const QString& message);
  void failure(const QString& stage);

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  quill::RichTextWebViewParams params();
  bool spareAllowed() const;
  void leaveSpare();

  std::unique_ptr<quill::RichTextWebViewState> state_;
  QColor shellBackgroundColor_ = Qt::white;
  QString titlePlaceholder_;
  QString placeholder_;
  bool useDesktopLayout_ = true;
  bool showCloseButton_ = false;
  QStringList visibleInsertActions_;
  bool builtInEmoji_ = false;
  bool keepSpare_ = false;
  bool openedOnSpare_ = false;
  bool darkTheme_ = false;
  QPointer<QQuickWindow> window_;
};

}  // namespace korvella::app
