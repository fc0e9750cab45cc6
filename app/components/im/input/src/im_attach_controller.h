// The composer's file sending: the picker's result (or a scripted one in
// tests) becomes a set of attachments offered in the files-send dialog, whose
// "Send" hands them to the channel's message store.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryFile>
#include <QtCore/QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/attachment.h"
#include "provider/src/provider.h"

namespace korvella::im {

// At most this many files go in one pick.
inline constexpr int kSendFileLimit = 9;
// True for at most 9 files; for more, the warning toast and false.
bool checkSendFileLimit(int count);
// True when every type is a picture or a video (an empty list is not media).
bool allMedia(const std::vector<models::AttachmentPtr>& files);
// A dropped or copied set without its directories; paths or local URLs in, paths out.
QStringList sendableFilePaths(const QVariantList& items);
// The picker's filter of the "Image/Video" button.
QStringList mediaPickerExtensions();

class ImAttachController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged)
  // The offered files: name, size text, isImage, isVideo, file and thumbnail (local URLs), typeLabel.
  Q_PROPERTY(QVariantList files READ files NOTIFY filesChanged)
  // The picker's name filter ("Images and videos (*.jpg ...)").
  Q_PROPERTY(QStringList mediaNameFilters READ mediaNameFilters CONSTANT)
  // Every offered file is a picture or a video.
  Q_PROPERTY(bool isMedia READ isMedia NOTIFY filesChanged)
  // Files may be sent here: always in a conversation, in a channel with the attach-files permission.
  Q_PROPERTY(bool attachAllowed READ attachAllowed NOTIFY attachAllowedChanged)
  // A picture is open in the editor: the files-send dialog steps aside until it is done.
  Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
  // Shown as the files-send route: the route page's key, whose location and extra give the channel and files.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY pageKeyChanged)

 public:
  explicit ImAttachController(QObject* parent = nullptr) : QObject(parent) {}

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QVariantList files() const;
  QStringList mediaNameFilters() const;
  bool isMedia() const { return isMedia_; }
  bool attachAllowed() const { return attachAllowed_; }
  bool editing() const { return editing_; }
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);

  // Tests: the next pick returns these paths without a dialog.
  static void scriptPick(QStringList paths);
  // The image editor on an offered picture: the edited file, none when left without one. Unset: the editor
  // route; tests script it.
  using ImageEditing = std::function<QCoro::Task<std::optional<QString>>(QString file)>;
  static ImageEditing& imageEditing();

  // Takes a scripted pick when there is one; otherwise asks the screen to
  // open the platform picker (pickerRequested).
  Q_INVOKABLE void pick(bool isMedia);
  // The picker's result (URLs or paths): nothing for none, a toast for more
  // than 9, else the files are read and offered (filesReady).
  Q_INVOKABLE void openFileSendDialog(const QVariantList& picked, bool isMedia);
  // Dropped files or folders: the folders go, the rest is offered as for a pick, as media when every file is
  // a picture or a video.
  Q_INVOKABLE void offerDropped(const QVariantList& items);
  // Ctrl+V: copied files, else a copied picture (written to a "screenshot_<ms>" file), are offered. False when
  // the clipboard holds neither, so the text field pastes as usual.
  Q_INVOKABLE bool offerClipboard();
  // Drops one offered file while more than one is left.
  Q_INVOKABLE void removeFile(int index);
  // Opens the picture editor on an offered picture; an edited file takes the row's place under the row's
  // name. Nothing changes when the editor is left without a file, or when the row or the offer is gone by then.
  Q_INVOKABLE void editFile(int index);
  // Sends the offered files through the store and empties the offer.
  Q_INVOKABLE void sendFiles();
  Q_INVOKABLE void discard();
  // Hands the offer to the files-send route (the dialog page of the window's router) and empties this one.
  // False without a router, the offer stays.
  Q_INVOKABLE bool pushSendRoute();
  // "Send to #general", the peer's name or the group's name.
  Q_INVOKABLE QString dialogTitle() const;
  // The files-send dialog's title: "Send to ", one more blank, then the name (none while unknown).
  Q_INVOKABLE QString sendDialogTitle() const;

 signals:
  void channelIdChanged();
  void attachAllowedChanged();
  void editingChanged();
  void pageKeyChanged();
  void filesChanged();
  void pickerRequested(bool isMedia);
  void filesReady(bool isMedia);

 private:
  // isMedia: none works it out from the converted files.
  QCoro::Task<> convert(QStringList paths, std::optional<bool> isMedia);
  void offer(std::vector<models::AttachmentPtr> files, bool isMedia);
  // The peer's or group's name, or "#" and the channel's; empty while unknown.
  QString conversationName() const;
  QCoro::Task<> edit(models::AttachmentPtr original);
  // Marks an edit as running while it lives; however the edit ends, the dialog comes back.
  struct EditingScope {
    explicit EditingScope(ImAttachController* c);
    ~EditingScope();
    QPointer<ImAttachController> owner;
  };

  QString channelId_;
  QString pageKey_;
  std::vector<models::AttachmentPtr> files_;
  // The files written for pasted pictures: removed when the dialog is discarded or its sending ends.
  std::vector<std::shared_ptr<QTemporaryFile>> pasted_;
  bool isMedia_ = false;
  bool attachAllowed_ = false;
  bool editing_ = false;
  std::optional<provider::Subscription> permission_;
};

}  // namespace korvella::im
