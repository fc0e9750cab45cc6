// The composer's file sending: the picker's result (or a scripted one in
// tests) becomes a set of attachments offered in the files-send dialog, whose
// "Send" hands them to the channel's message store.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/attachment.h"

namespace korvella::im {

// At most this many files go in one pick.
inline constexpr int kSendFileLimit = 9;
// True for at most 9 files; for more, the warning toast and false.
bool checkSendFileLimit(int count);
// The picker's filter of the "Image/Video" button.
QStringList mediaPickerExtensions();

class ImAttachController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged)
  // The offered files: name, size text, isImage, file (a local URL).
  Q_PROPERTY(QVariantList files READ files NOTIFY filesChanged)
  // The picker's name filter ("Images and videos (*.jpg ...)").
  Q_PROPERTY(QStringList mediaNameFilters READ mediaNameFilters CONSTANT)

 public:
  explicit ImAttachController(QObject* parent = nullptr) : QObject(parent) {}

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QVariantList files() const;
  QStringList mediaNameFilters() const;

  // Tests: the next pick returns these paths without a dialog.
  static void scriptPick(QStringList paths);

  // Takes a scripted pick when there is one; otherwise asks the screen to
  // open the platform picker (pickerRequested).
  Q_INVOKABLE void pick(bool isMedia);
  // The picker's result (URLs or paths): nothing for none, a toast for more
  // than 9, else the files are read and offered (filesReady).
  Q_INVOKABLE void openFileSendDialog(const QVariantList& picked, bool isMedia);
  // Drops one offered file while more than one is left.
  Q_INVOKABLE void removeFile(int index);
  // Sends the offered files through the store and empties the offer.
  Q_INVOKABLE void sendFiles();
  Q_INVOKABLE void discard();
  // "Send to #general" or the conversation's name.
  Q_INVOKABLE QString dialogTitle() const;

 signals:
  void channelIdChanged();
  void filesChanged();
  void pickerRequested(bool isMedia);
  void filesReady(bool isMedia);

 private:
  QCoro::Task<> convert(QStringList paths, bool isMedia);

  QString channelId_;
  std::vector<models::AttachmentPtr> files_;
  bool isMedia_ = false;
};

}  // namespace korvella::im
