// Sending files without the picker: files dragged from the desktop onto the home window, and Ctrl+V with
// copied files or a copied picture inside a chat pane. Both end in the composer's files-send dialog.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQuick/QQuickItem>

#include <optional>

#include "app/components/im/input/src/im_attach_controller.h"
#include "data_access_layer/src/models/channel_type.h"

namespace korvella::im {



// What decides whether the open pane takes dropped files.
struct FileDropFacts {
  int matchedRoutes = 1;       // pages on the router's stack
  bool chatLocation = true;    // "/" or one of the chat routes
  QString channelId;           // the selected channel; "fl" is the friend list
  enum class Kind { unknown, community, dm } kind = Kind::unknown;
  bool banned = false;         // the community's or the conversation's ban is running
  models::ChannelType type = models::ChannelType::unknown;
};
bool filesDropAccepted(const FileDropFacts& facts);
// The facts as the running client has them for `channelId`.
FileDropFacts currentFileDropFacts(const QString& channelId);

class FileDropCheck : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId MEMBER channelId_ NOTIFY channelIdChanged)

 public:
  using QObject::QObject;
  Q_INVOKABLE bool accepts() const { return filesDropAccepted(currentFileDropFacts(channelId_)); }

 signals:
  void channelIdChanged();

 private:
  QString channelId_;
};

// Ctrl+V while the keyboard focus lies inside `target`: copied files or a copied picture go to `controller`
// instead of the text field; anything else pastes as usual. While `suspended` the key does nothing at all.
class PasteFilesFilter : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
  Q_PROPERTY(korvella::im::ImAttachController* controller MEMBER controller_ NOTIFY controllerChanged)
  Q_PROPERTY(bool suspended MEMBER suspended_ NOTIFY suspendedChanged)

 public:
  using QObject::QObject;
  QQuickItem* target() const { return target_; }
  void setTarget(QQuickItem* item);

 signals:
  void targetChanged();
  void controllerChanged();
  void suspendedChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watchWindow(QQuickWindow* window);

  QPointer<QQuickItem> target_;
  QPointer<QQuickWindow> window_;
  QPointer<ImAttachController> controller_;
  bool suspended_ = false;
};

}  // namespace korvella::im
