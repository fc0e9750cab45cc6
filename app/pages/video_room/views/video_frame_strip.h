// A frame's status strip with the rules it shows by: the microphone (or share) glyph and its colour, the deafened
// glyph, the device of others and the participant's live name. On the desktop the name needs room (more than 180
// given to the strip) and the call's controls shown. The room is what the owner gives, not the strip's own width:
// the strip hugs its content, so one without the name would never grow wide enough to show it. The rules and the
// live name were two dozen bindings and a name view per strip; here they are worked out as the inputs change.
#pragma once

#include "app/components/identity/src/live_views.h"
#include "app/pages/video_room/views/video_tile_strip.h"

namespace korvella::call {

class VideoFrameStrip : public VideoTileStrip {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY inputsChanged FINAL)
  // The name the call knows, shown while the user's own is not known.
  Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY inputsChanged FINAL)
  Q_PROPERTY(bool isBig READ isBig WRITE setIsBig NOTIFY inputsChanged FINAL)
  Q_PROPERTY(bool isContentShare READ isContentShare WRITE setIsContentShare NOTIFY inputsChanged FINAL)
  Q_PROPERTY(bool mute READ mute WRITE setMute NOTIFY inputsChanged FINAL)
  Q_PROPERTY(bool deafen READ deafen WRITE setDeafen NOTIFY inputsChanged FINAL)
  Q_PROPERTY(bool microphoneOn READ microphoneOn WRITE setMicrophoneOn NOTIFY inputsChanged FINAL)
  // "pc", "mobile" or empty.
  Q_PROPERTY(QString clientType READ clientType WRITE setClientType NOTIFY inputsChanged FINAL)
  Q_PROPERTY(bool isLocalUser READ isLocalUser WRITE setIsLocalUser NOTIFY inputsChanged FINAL)
  Q_PROPERTY(bool desktop READ desktop WRITE setDesktop NOTIFY inputsChanged FINAL)
  Q_PROPERTY(bool hudVisible READ hudVisible WRITE setHudVisible NOTIFY inputsChanged FINAL)
  Q_PROPERTY(bool alwaysShowNickname READ alwaysShowNickname WRITE setAlwaysShowNickname NOTIFY inputsChanged FINAL)
  // The room the strip may take; the owner sets it to the space beside the frame's margins.
  Q_PROPERTY(double maxWidth READ maxWidth WRITE setMaxWidth NOTIFY inputsChanged FINAL)
  // The microphone glyph's colour while muted.
  Q_PROPERTY(QColor mutedColor READ mutedColor WRITE setMutedColor NOTIFY inputsChanged FINAL)
  Q_PROPERTY(bool wideEnough READ wideEnough NOTIFY shownChanged FINAL)
  Q_PROPERTY(bool showsNickname READ showsNickname NOTIFY shownChanged FINAL)
  Q_PROPERTY(bool showsDevice READ showsDevice NOTIFY shownChanged FINAL)
  // The live name (or the call's), empty until one is known.
  Q_PROPERTY(QString shownName READ shownName NOTIFY shownChanged FINAL)
  // The name shows and belongs to a bot or the service: a tag follows it.
  Q_PROPERTY(bool wantsTag READ wantsTag NOTIFY shownChanged FINAL)
  Q_PROPERTY(bool reserved READ reserved NOTIFY shownChanged FINAL)
  Q_PROPERTY(bool isOfficial READ isOfficial NOTIFY shownChanged FINAL)
 public:
  explicit VideoFrameStrip(QQuickItem* parent = nullptr);

  QString userId() const { return userId_; }
  void setUserId(const QString& v);
  QString userName() const { return userName_; }
  void setUserName(const QString& v);
  bool isBig() const { return isBig_; }
  void setIsBig(bool v) { setInput(isBig_, v); }
  bool isContentShare() const { return isContentShare_; }
  void setIsContentShare(bool v) { setInput(isContentShare_, v); }
  bool mute() const { return mute_; }
  void setMute(bool v) { setInput(mute_, v); }
  bool deafen() const { return deafen_; }
  void setDeafen(bool v) { setInput(deafen_, v); }
  bool microphoneOn() const { return microphoneOn_; }
  void setMicrophoneOn(bool v) { setInput(microphoneOn_, v); }
  QString clientType() const { return clientType_; }
  void setClientType(const QString& v) { setInput(clientType_, v); }
  bool isLocalUser() const { return isLocalUser_; }
  void setIsLocalUser(bool v) { setInput(isLocalUser_, v); }
  bool desktop() const { return desktop_; }
  void setDesktop(bool v) { setInput(desktop_, v); }
  bool hudVisible() const { return hudVisible_; }
  void setHudVisible(bool v) { setInput(hudVisible_, v); }
  bool alwaysShowNickname() const { return alwaysShowNickname_; }
  void setAlwaysShowNickname(bool v) { setInput(alwaysShowNickname_, v); }
  double maxWidth() const { return maxWidth_; }
  void setMaxWidth(double v) { setInput(maxWidth_, v); }
  QColor mutedColor() const { return mutedColor_; }
  void setMutedColor(const QColor& v) { setInput(mutedColor_, v); }

  bool wideEnough() const { return !desktop_ || maxWidth_ > 180; }
  bool showsNickname() const;
  bool showsDevice() const;
  QString shownName() const { return live_.hasName() ? live_.name() : QString(); }
  bool wantsTag() const { return !name().isEmpty() && (live_.reserved() || live_.isBot()); }
  bool reserved() const { return live_.reserved(); }
  bool isOfficial() const { return live_.isOfficial(); }

 signals:
  void inputsChanged();
  void shownChanged();

 protected:
  void componentComplete() override;

 private:
  template <class T>
  void setInput(T& field, const T& value) {
    if (field == value) return;
    field = value;
    apply();
    emit inputsChanged();
  }
  // Hands what the rules show to the strip.
  void apply();

  QString userId_, userName_, clientType_;
  bool isBig_ = false, isContentShare_ = false, mute_ = false, deafen_ = false, microphoneOn_ = true;
  bool isLocalUser_ = false, desktop_ = true, hudVisible_ = true, alwaysShowNickname_ = false;
  double maxWidth_ = 10000;
  QColor mutedColor_ = Qt::red;
  components::LiveNickname live_;
  struct Shown {
    bool wideEnough = true, showsNickname = true, showsDevice = false, wantsTag = false, reserved = false,
         isOfficial = false;
    QString name;
    bool operator==(const Shown&) const = default;
  };
  Shown shown_;
};

}  // namespace korvella::call
