// The QML side of the message items: attachments as small typed values, the sizing decisions, and the actions that
// reach the stores (cancelling an upload, downloading and opening a file, checking in).
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSizeF>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/qqml.h>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "app/components/im/src/im_rows.h"
#include "provider/src/provider.h"

namespace korvella::im {

// What the system's file opening reports.
enum class OpenFileResult { done, fileNotFound, noApplication, permissionDenied, error };

// Opens a local file with the user's default application, or shows it in its folder.
class FileOpener {
 public:
  virtual ~FileOpener() = default;
  virtual OpenFileResult open(const QString& absolutePath) = 0;
  virtual void showInFolder(const QString& absolutePath) = 0;
  // The installed opener (tests install a recording one), else the system's.
  static FileOpener& current();
  static void install(std::shared_ptr<FileOpener> opener);
};

// The desktop's: `xdg-mime` for the default application, `xdg-open` on the absolute path, the file manager
// over D-Bus for the folder.
class SystemFileOpener : public FileOpener {
 public:
  OpenFileResult open(const QString& absolutePath) override;
  void showInFolder(const QString& absolutePath) override;
};

// Neighbours the items call that live elsewhere in the client; unset ones do nothing.
struct ItemHooks {
  // Opens the media gallery at `index`; true when the user left it with "Locate to message".
  std::function<QCoro::Task<bool>(ImMessage message, int index, QString heroPrefix)> openGallery;
  // Joins the running call of a direct-message conversation with its own camera and microphone state.
  std::function<void(const std::string& channelId, bool cameraOn, bool microphoneOn)> openDirectMessageCall;
  // Opens the check-in mini program of a bot.
  std::function<void(const QUrl& url, const std::string& botId, const std::string& communityId,
                     const std::string& channelId)>
      openMiniProgram;
  // Where files are downloaded; empty: the user's downloads folder.
  QString downloadFolder;
};
ItemHooks& itemHooks();

// One picture or video of a media block. Typed rather than a map, so that the cells' bindings compile instead
// of running in the interpreter; the default is the empty cell a shrinking block shows before it goes.
struct ImMedia {
  Q_GADGET
  QML_VALUE_TYPE(imMedia)
  Q_PROPERTY(int index MEMBER index FINAL)
  Q_PROPERTY(QString id MEMBER id FINAL)
  Q_PROPERTY(QString contentType MEMBER contentType FINAL)
  Q_PROPERTY(bool isImage MEMBER isImage FINAL)
  Q_PROPERTY(bool isVideo MEMBER isVideo FINAL)
  Q_PROPERTY(double width MEMBER width FINAL)
  Q_PROPERTY(double height MEMBER height FINAL)
  Q_PROPERTY(bool hasWidth MEMBER hasWidth FINAL)
  Q_PROPERTY(bool hasHeight MEMBER hasHeight FINAL)
  Q_PROPERTY(QString picture MEMBER picture FINAL)
  Q_PROPERTY(QString file MEMBER file FINAL)
  Q_PROPERTY(bool encrypted MEMBER encrypted FINAL)
  Q_PROPERTY(bool showsProgress MEMBER showsProgress FINAL)
 public:
  int index = 0;
  QString id;
  QString contentType;
  bool isImage = false;
  bool isVideo = false;
  double width = 0;
  double height = 0;
  bool hasWidth = false;
  bool hasHeight = false;
  QString picture;  // the address
  QString file;     // the local copy, when it exists
  bool encrypted = false;
  bool showsProgress = false;
  bool operator==(const ImMedia&) const = default;
};

// One section of a media block's arrangement; the default is the empty single a section about to go reads.
struct ImMediaSection {
  Q_GADGET
  QML_VALUE_TYPE(imMediaSection)
  Q_PROPERTY(QString kind MEMBER kind FINAL)  // "single", "pair", "triple" or "grid"
  Q_PROPERTY(int first MEMBER first FINAL)
  Q_PROPERTY(int count MEMBER count FINAL)
  Q_PROPERTY(int columns MEMBER columns FINAL)
  Q_PROPERTY(double aspect MEMBER aspect FINAL)
 public:
  QString kind = QStringLiteral("single");
  int first = 0;
  int count = 0;
  int columns = 1;
  double aspect = 1;
  bool operator==(const ImMediaSection&) const = default;
};

class ImItems : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool desktop READ desktop CONSTANT FINAL)
  Q_PROPERTY(QSizeF cachedSize READ cachedSize CONSTANT FINAL)
  // The last toast the items showed, "kind:text" (tests read it).
  Q_PROPERTY(QString lastToast READ lastToast NOTIFY toastShown FINAL)
  // Bumped whenever an uploader reports progress of a shown attachment.
  Q_PROPERTY(int progressVersion READ progressVersion NOTIFY uploadProgressChanged FINAL)
 public:
  using QObject::QObject;
  static ImItems* instance();
  static ImItems* create(QQmlEngine*, QJSEngine*);

  bool desktop() const { return true; }
  QSizeF cachedSize() const;
  QString lastToast() const { return lastToast_; }
  int progressVersion() const { return progressVersion_; }

  // The part after the text: "sticker", "medias", "audios" or "".
  Q_INVOKABLE QString contentPart(const korvella::im::ImMessage& m) const;

  // ---- pictures and grids ----
  // {index, id, url, contentType, isImage, isVideo, width, height (0 when absent), picture (address), file (an
  // existing local file, else ""), showsProgress}.
  Q_INVOKABLE QVariantList medias(const korvella::im::ImMessage& m) const;
  // Section `index` of the arrangement of `count` pictures (a block has one or two); past the last, the default.
  Q_INVOKABLE korvella::im::ImMediaSection gridSection(int count, int index) const;
  Q_INVOKABLE QSizeF singleMediaSize(double width, double height, double maxWidth, double maxHeight) const;
  // `forced` invalid: the attachment's own size.
  Q_INVOKABLE QSizeF mediaCellSize(const QSizeF& forced, double width, double height) const;
  Q_INVOKABLE QSizeF chatImageSize(double width, double height, bool unconstrained) const;
  Q_INVOKABLE QSizeF adaptiveSize(const QSizeF& preferred, double maxWidth) const;
  Q_INVOKABLE QString aspectLabelKey(double width, double height, bool unconstrained, bool video) const;
  // Upload progress 0..1 of an attachment while it is sending; -1 once uploaded (its address is known).
  Q_INVOKABLE double uploadProgress(const korvella::im::ImMessage& m, int index) const;
  // Stops the upload of attachment `index`, drops it from the stored message, and deletes the message when
  // nothing is left of it.
  Q_INVOKABLE void cancelUpload(const korvella::im::ImMessage& m, int index);
  Q_INVOKABLE void openGallery(const korvella::im::ImMessage& m, int index, const QString& heroPrefix);
  // An encrypted conversation's picture: deciphered into the private folder, then handed to `cell` as its
  // "plainFile". Nothing for a conversation without a secret here.
  Q_INVOKABLE void decipherMedia(const korvella::im::ImMessage& m, int index, QObject* cell);

  // ---- stickers ----
  Q_INVOKABLE QString stickerUrl(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE QString stickerHeroTag(const korvella::im::ImMessage& m, bool fromPinList) const;
  Q_INVOKABLE void previewSticker(const korvella::im::ImMessage& m, bool fromPinList);

  // ---- files ----
  // {index, name, sizeText, icon, label}.
  Q_INVOKABLE QVariantList files(const korvella::im::ImMessage& m) const;

  // ---- voice ----
  // {index, url, file, duration, samples}.
  Q_INVOKABLE QVariantList audios(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE int visibleBarCount(double width, int samples) const;
  Q_INVOKABLE double barFill(double progress, int index, int count) const;
  // Colours arrive as QML colour values.
  Q_INVOKABLE QColor playedColor(double progress, double start, const QVariant& from, const QVariant& to,
                                 const QVariant& unplayed) const;
  Q_INVOKABLE QString voiceDurationText(double seconds) const;

  // ---- calls ----
  // {status: "callIn"|"callEnded"|"missedCall"|"callFailed"|"", started, conversation: "dm"|"group"|"none",
  // recipient}.
  Q_INVOKABLE QVariantMap callInfo(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE int callDurationSeconds(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE QString formatDuration(int seconds) const;
  Q_INVOKABLE void tapDmCall(const korvella::im::ImMessage& m) const;

  // ---- rich text ----
  // {ok, title, theme, fixed, adaptive, blocks: [{kind: "text", html, heading, list, quote, indent, number, rich (drawn as full rich text)} | {kind: "image"|"video", url, width,
  // height, unconstrained, index} | {kind: "divider"}]}.
  // `colors`: link, mention and channel colours of the theme.
  Q_INVOKABLE QVariantMap richText(const korvella::im::ImMessage& m, const QVariantMap& colors = {}) const;
  Q_INVOKABLE void previewRichMedia(const korvella::im::ImMessage& m, int index, const QString& heroPrefix);
  // The blocks of a Delta that belongs to no message (a circle post's body): its operations as a JSON text, a
  // {"ops": [...]} object or a list; none for anything else. The same block shapes as `richText`.
  Q_INVOKABLE QVariantList deltaBlocks(const QVariant& delta, const QString& communityId = {},
                                       const QVariantMap& colors = {}) const;

  // The toast of an item: "error", "warning" or "info".
  void toast(const QString& kind, const QString& text);

  // The current time for call durations; tests fix it.
  static std::function<QDateTime()>& clock();

 signals:
  void toastShown();
  void uploadProgressChanged();

 private:
  QCoro::Task<> gallery(ImMessage m, int index, QString heroPrefix);
  QString lastToast_;
  int progressVersion_ = 0;
};

// What a group call item shows of the channel's running call: how many are in it, and whether the user is in
// it, still joining or free to join. Follows the attendees, the current room and the local participant.
class ImCallWatch : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(QString ownUserId MEMBER ownUserId_ NOTIFY changed FINAL)
  Q_PROPERTY(QString attendeeCount READ attendeeCount NOTIFY changed FINAL)
  // "joined", "connecting" or "join".
  Q_PROPERTY(QString joinState READ joinState NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString attendeeCount() const;
  QString joinState() const;

 signals:
  void channelIdChanged();
  void changed();

 private:
  QString channelId_, ownUserId_;
  provider::Subscription attendeesSub_, roomSub_, sessionSub_;
};

// One file card: downloads the attachment when it is not on the device, keeps the path in the stored message
// and opens it with the system's application.
class ImFileCard : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(korvella::im::ImMessage message READ message WRITE setMessage NOTIFY messageChanged FINAL)
  Q_PROPERTY(int index MEMBER index_ NOTIFY messageChanged FINAL)
  Q_PROPERTY(bool downloading READ downloading NOTIFY downloadingChanged FINAL)
  Q_PROPERTY(double progress READ progress NOTIFY progressChanged FINAL)
 public:
  using QObject::QObject;
  ~ImFileCard() override;
  ImMessage message() const { return message_; }
  void setMessage(const ImMessage& m);
  bool downloading() const { return downloading_; }
  double progress() const { return progress_; }
  Q_INVOKABLE void tap();

 signals:
  void messageChanged();
  void downloadingChanged();
  void progressChanged();

 private:
  QCoro::Task<> openTapped(bool retried);
  QCoro::Task<> openPath(QString path, bool retried);
  QCoro::Task<QString> download(models::AttachmentPtr attachment, QString secret);
  void setDownloading(bool on);
  models::AttachmentPtr attachment() const;
  ImMessage message_;
  int index_ = 0;
  bool downloading_ = false;
  double progress_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A check-in card: the record from the message, the progress from the message's user operations, and the
// button's action.
class ImCheckInCard : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(korvella::im::ImMessage message READ message WRITE setMessage NOTIFY messageChanged FINAL)
  Q_PROPERTY(QString title READ title NOTIFY messageChanged FINAL)
  Q_PROPERTY(QString subtitle READ subtitle NOTIFY messageChanged FINAL)
  Q_PROPERTY(QString description READ description NOTIFY messageChanged FINAL)
  Q_PROPERTY(QString buttonText READ buttonText NOTIFY progressChanged FINAL)
  Q_PROPERTY(bool checkedIn READ checkedIn NOTIFY progressChanged FINAL)
  Q_PROPERTY(QStringList avatars READ avatars NOTIFY progressChanged FINAL)
  Q_PROPERTY(QString counter READ counter NOTIFY progressChanged FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
 public:
  using QObject::QObject;
  ~ImCheckInCard() override;
  ImMessage message() const { return message_; }
  void setMessage(const ImMessage& m);
  QString title() const;
  QString subtitle() const;
  QString description() const;
  QString buttonText() const;
  bool checkedIn() const { return checkedIn_; }
  QStringList avatars() const { return avatars_; }
  QString counter() const { return counter_; }
  bool busy() const { return busy_; }
  Q_INVOKABLE void tap();

 signals:
  void messageChanged();
  void progressChanged();
  void busyChanged();

 private:
  void readProgress();
  QCoro::Task<> checkIn();
  void openMiniProgram();
  bool authorIsBot() const;
  ImMessage message_;
  models::CheckInStruct record_;
  bool checkedIn_ = false;
  QStringList avatars_;
  QString counter_;
  bool busy_ = false;
  provider::Subscription progressSub_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::im
