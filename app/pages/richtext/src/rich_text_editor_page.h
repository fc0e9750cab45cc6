// What the rich-text toolbar and its format panel need of the page they sit under: the chat composer's page and
// the circle article editor both give it, so one toolbar serves both.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQuick/QQuickItem>

#include <optional>

#include "quill_editor/controller/rich_text_editor_controller.h"
#include "quill_editor/insert/web_rich_text_insert_host.h"
#include "quill_editor/media/media_resource_registry.h"

namespace korvella::app::richtext {

class RichTextEditorPage : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Given by a composer page or an article editor")

 public:
  using QObject::QObject;

  virtual quill::RichTextEditorController* controller() const = 0;
  virtual QString channelId() const = 0;
  virtual std::optional<QString> communityId() const = 0;
  // A sent message being edited: the row ends in cancel and confirm.
  virtual bool editMode() const = 0;
  virtual quill::MediaResourceRegistry* mediaRegistry() const = 0;
  virtual QString mediaFolder() const = 0;
  // The editor view's surface of the current load.
  virtual QQuickItem* view() const = 0;
  virtual bool titleFocused() const = 0;
  // A page that attaches its own insert host to the controller: the toolbar goes through it, since a second host
  // on the same controller would answer every "@" twice. None: the toolbar makes its own.
  virtual quill::WebRichTextInsertHost* insertHost() const { return nullptr; }

 signals:
  void controllerChanged();
  void inputsChanged();
  void titleFocusedChanged();
  // The body took the focus (not while an overlay holds the pointer gate).
  void bodyFocused();
  // A stored or given document was put into the page, which reports no change for it.
  void documentReplaced(bool empty);
};

}  // namespace korvella::app::richtext
