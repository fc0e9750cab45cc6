// What the application's own settings pages bind to: the theme-mode store, the hub's switches, the two
// caches, the notification categories and the voice page.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/components/desktop/src/title_bar.h"

namespace korvella::platform {
class ColorSchemeWatcher;
}

namespace korvella::settings {

// The theme mode of the whole application, kept in the platform preferences: light, dark, or the platform's
// brightness. Every change drives the design's switcher; the mode is saved and read back at the next start.
class ThemeModeStore : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(int mode READ modeCode WRITE setModeCode NOTIFY modeChanged FINAL)
  Q_PROPERTY(bool platformDark READ platformDark WRITE setPlatformDark NOTIFY platformDarkChanged FINAL)
  Q_PROPERTY(bool dark READ dark NOTIFY darkChanged FINAL)
  Q_PROPERTY(QString modeLabel READ modeLabel NOTIFY modeChanged FINAL)
 public:
  // The codes the title bar uses too.
  enum Mode { Light = 0, Dark = 1, System = 2 };
  Q_ENUM(Mode)

  static ThemeModeStore* instance();
  static ThemeModeStore* create(QQmlEngine*, QJSEngine*);

  // Reads the saved mode and the platform's brightness, follows the portal, and applies the mode.
  Q_INVOKABLE void start();
  // Reads the saved mode again (a restart, as the next start would see it).
  Q_INVOKABLE void reload();

  Mode mode() const { return mode_; }
  int modeCode() const { return int(mode_); }
  void setMode(Mode mode);
  void setModeCode(int mode);
  bool platformDark() const { return platformDark_; }
  // The platform's brightness changed (the portal, or a test).
  void setPlatformDark(bool dark);
  bool dark() const { return mode_ == Dark || (mode_ == System && platformDark_); }
  QString modeLabel() const { return labelOf(mode_); }
  static QString labelOf(Mode mode);
  // The page's layout: the list of choices away from the landscape (desktop) layout.
  Q_INVOKABLE static bool portraitLayout();

 signals:
  void modeChanged();
  void platformDarkChanged();
  void darkChanged();

 private:
  explicit ThemeModeStore(QObject* parent = nullptr);
  void apply(bool wasDark);
  Mode mode_ = System;
  bool platformDark_ = false;
  bool started_ = false;
  platform::ColorSchemeWatcher* watcher_ = nullptr;
  // The native title bar's colour follows this store, not a reading of its own.
  app::desktop::TitleBarSync titleBar_;
};

// The platform's local authentication: true when the prompt ran and closed without an error. Linux has no
// biometric prompt, so the default reports it unavailable.
std::function<QCoro::Task<bool>(QString reason)>& localAuthenticate();

// Opens the operating system's notification settings of the application: the command configured in
// KORVELLA_NOTIFICATION_SETTINGS_COMMAND, else nothing. Tests put a recorder in its place.
std::function<void()>& openAppNotificationSettings();

// The hub: the contacts switch with its one running request, the biometric check and the theme row.
class AppSettingsModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool discoverable READ discoverable NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
 public:
  explicit AppSettingsModel(QObject* parent = nullptr);
  ~AppSettingsModel() override;

  // The pending value while a change runs, else the stored one (false without a record).
  bool discoverable() const;
  bool busy() const { return busy_; }
  // Ignored while a change runs.
  Q_INVOKABLE void setDiscoverable(bool on);
  Q_INVOKABLE void checkBiometric();
  Q_INVOKABLE void open(const QString& location);

 signals:
  void changed();

 private:
  struct Watch;
  std::unique_ptr<Watch> watch_;
  std::optional<bool> pending_;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The two caches: the downloaded files and the stored chat messages, measured on opening and after a clearing.
class ClearCacheModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qint64 fileBytes READ fileBytes NOTIFY changed FINAL)
  Q_PROPERTY(qint64 messageBytes READ messageBytes NOTIFY changed FINAL)
  Q_PROPERTY(QString fileText READ fileText NOTIFY changed FINAL)
  Q_PROPERTY(QString messageText READ messageText NOTIFY changed FINAL)
 public:
  enum Cache { Files, Messages };
  Q_ENUM(Cache)
  explicit ClearCacheModel(QObject* parent = nullptr);
  ~ClearCacheModel() override { *alive_ = false; }

  qint64 fileBytes() const { return fileBytes_; }
  qint64 messageBytes() const { return messageBytes_; }
  QString fileText() const;
  QString messageText() const;
  Q_INVOKABLE static QString formatBytes(qint64 bytes);

  Q_INVOKABLE void measure(int cache);
  // After the confirmation: the overlay while it runs, a toast after, then the size again.
  Q_INVOKABLE void clear(int cache);

 signals:
  void changed();
  void cleared(int cache, bool ok);

 private:
  QCoro::Task<> run(int cache);
  qint64 fileBytes_ = 0;
  qint64 messageBytes_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The application-notice bits: in-app 1, system messages 2, community notices 4, circle notices 8.
class AppNoticeModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int flags READ flags NOTIFY changed FINAL)
 public:
  explicit AppNoticeModel(QObject* parent = nullptr);
  ~AppNoticeModel() override;
  int flags() const;
  Q_INVOKABLE bool isOn(int bit) const { return (flags() & bit) != 0; }
  Q_INVOKABLE void setCategory(int bit, bool on);
  Q_INVOKABLE void openSystemPage() const;

 signals:
  void changed();

 private:
  struct Watch;
  std::unique_ptr<Watch> watch_;
};

// The voice page: the input mode kept from the stored one at opening, the deafen switch over the preference.
class VoicePageModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int inputMode READ inputMode NOTIFY inputModeChanged FINAL)
  Q_PROPERTY(QString inputModeLabel READ inputModeLabel NOTIFY inputModeChanged FINAL)
  Q_PROPERTY(bool muteHeadphone READ muteHeadphone NOTIFY mediaChanged FINAL)
 public:
  explicit VoicePageModel(QObject* parent = nullptr);
  ~VoicePageModel() override;

  int inputMode() const { return inputMode_; }
  QString inputModeLabel() const { return labelOf(inputMode_); }
  Q_INVOKABLE static QString labelOf(int mode);
  bool muteHeadphone() const;
  // Copies the stored mode, threshold and volume once.
  Q_INVOKABLE void start();
  // -1: the sheet closed without a choice; the update is sent all the same.
  Q_INVOKABLE void chooseInputMode(int mode);
  Q_INVOKABLE void setDeafen(bool deafen);

 signals:
  void inputModeChanged();
  void mediaChanged();

 private:
  struct Watch;
  std::unique_ptr<Watch> watch_;
  int inputMode_ = 0;
  qint64 threshold_ = 0;
  qint64 volume_ = 0;
  bool started_ = false;
};

// The voice settings as one section for a call's channel: the input mode, the deafen switch (which also sets
// the channel's call capabilities) and, in a group chat, whether only members with video are shown.
class VoiceSectionModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelChanged FINAL)
  Q_PROPERTY(bool groupChat READ groupChat NOTIFY channelChanged FINAL)
  Q_PROPERTY(int inputMode READ inputMode NOTIFY inputModeChanged FINAL)
  Q_PROPERTY(QString inputModeLabel READ inputModeLabel NOTIFY inputModeChanged FINAL)
  Q_PROPERTY(bool muteHeadphone READ muteHeadphone NOTIFY mediaChanged FINAL)
  Q_PROPERTY(bool videoMembers READ videoMembers NOTIFY videoMembersChanged FINAL)
 public:
  explicit VoiceSectionModel(QObject* parent = nullptr);
  ~VoiceSectionModel() override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool groupChat() const;
  int inputMode() const { return inputMode_; }
  QString inputModeLabel() const { return VoicePageModel::labelOf(inputMode_); }
  Q_INVOKABLE QString labelOf(int mode) const { return VoicePageModel::labelOf(mode); }
  bool muteHeadphone() const;
  bool videoMembers() const { return videoMembers_; }
  // Copies the stored mode and the video-members bit once.
  Q_INVOKABLE void start();
  // -1: the sheet closed without a choice, which sends nothing.
  Q_INVOKABLE void chooseInputMode(int mode);
  Q_INVOKABLE void setVideoMembers(bool on);
  Q_INVOKABLE void setDeafen(bool deafen);

 signals:
  void channelChanged();
  void inputModeChanged();
  void mediaChanged();
  void videoMembersChanged();

 private:
  void send(qint64 flags);
  struct Watch;
  std::unique_ptr<Watch> watch_;
  QString channelId_;
  int inputMode_ = 0;
  bool videoMembers_ = false;
  bool started_ = false;
};

// The details of a call in a one-to-one conversation or a group chat: the header, who may share the screen
// (for the group's owner and admins) and the members with their camera and microphone.
class CallDetailsModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  Q_PROPERTY(QString userId MEMBER userId_ NOTIFY changed FINAL)
  Q_PROPERTY(bool groupPage READ groupPage NOTIFY changed FINAL)
  Q_PROPERTY(bool managesSharing READ managesSharing NOTIFY changed FINAL)
  Q_PROPERTY(QString groupName READ groupName NOTIFY changed FINAL)
  Q_PROPERTY(bool hostOnly READ hostOnly NOTIFY changed FINAL)
  Q_PROPERTY(bool takeover READ takeover NOTIFY changed FINAL)
  // {userId, name, video, audio, icons}, in list order.
  Q_PROPERTY(QVariantList members READ members NOTIFY changed FINAL)
  // The count in the catalogue's words, the number between the two dollar signs.
  Q_PROPERTY(QString countText READ countText NOTIFY changed FINAL)
 public:
  explicit CallDetailsModel(QObject* parent = nullptr);
  ~CallDetailsModel() override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool groupPage() const;
  bool managesSharing() const;
  QString groupName() const;
  bool hostOnly() const;
  bool takeover() const;
  QVariantList members() const;
  QString countText() const;
  Q_INVOKABLE QString nameOf(const QString& userId) const;
  // The channel and user of the route entry on top of the stack: the page being opened.
  Q_INVOKABLE void fromRoute();
  Q_INVOKABLE void setHostOnly(bool on);
  Q_INVOKABLE void setTakeover(bool on);

 signals:
  void changed();

 private:
  struct Watch;
  std::unique_ptr<Watch> watch_;
  QString channelId_;
  QString userId_;
};

}  // namespace korvella::settings
