// The preview of a conversation's call that the user is not in, above the conversation on the desktop: the first
// five people of the call laid out as the call's grid lays its cards out, the shared controls flag that the pointer
// switches, and the join. A one-to-one call joins with the camera off and the microphone on; a group's call as the
// group's call opens.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include "app/pages/video_room/views/animated_dynamic_grid.h"
#include "provider/src/provider.h"

namespace korvella::call {

inline constexpr int kCallPreviewMembers = 5;

// A call runs in the conversation without the user's client, and it is not a group's call the user is not listed
// in (that one has the list's banner instead).
bool callPreviewShown(bool groupChat, const std::vector<std::optional<std::string>>& attendees, const std::string& ownId,
                      const std::optional<std::string>& currentRoomId, const std::string& channelId);
// A tile keeps its identity by the person's id, or by its place when the person has none.
QString previewTileKey(const std::optional<std::string>& userId, int index);

class CallPreview : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
  Q_PROPERTY(int memberCount READ memberCount NOTIFY changed FINAL)
  // The pane's preview takes the larger share of the pane; back to false whenever `shown` changes.
  Q_PROPERTY(bool expanded READ expanded NOTIFY changed FINAL)
  Q_PROPERTY(bool hudVisible READ hudVisible NOTIFY changed FINAL)
  Q_PROPERTY(double areaWidth READ areaWidth WRITE setAreaWidth NOTIFY areaChanged FINAL)
  Q_PROPERTY(double areaHeight READ areaHeight WRITE setAreaHeight NOTIFY areaChanged FINAL)
  // Rows keyed by `previewTileKey`, each card {userId, microphoneOn}.
  Q_PROPERTY(korvella::call::AnimatedDynamicGridModel* model READ model CONSTANT FINAL)
 public:
  explicit CallPreview(QObject* parent = nullptr);
  ~CallPreview() override;
  void setContainer(provider::Container* container);

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool shown() const { return shown_; }
  int memberCount() const { return static_cast<int>(members_.size()); }
  bool expanded() const { return expanded_; }
  bool hudVisible() const { return hud_; }
  double areaWidth() const { return areaWidth_; }
  double areaHeight() const { return areaHeight_; }
  void setAreaWidth(double w);
  void setAreaHeight(double h);
  AnimatedDynamicGridModel* model() { return &model_; }

  // The pointer entered (true) or left the card: the call's controls flag follows.
  Q_INVOKABLE void pointerInside(bool inside);
  Q_INVOKABLE void join() const;
  Q_INVOKABLE void toggleExpanded();
  // The preview over the whole screen, joining from there as from here.
  Q_INVOKABLE void openFullScreen() const;

 signals:
  void channelIdChanged();
  void changed();
  void areaChanged();

 private:
  void watch();
  void refresh();
  void relayout();

  provider::Container* container_ = nullptr;
  QString channelId_;
  struct Member {
    std::optional<std::string> userId;
    bool microphoneOn = false;
  };
  std::vector<Member> members_;
  std::vector<std::optional<std::string>> attendeeIds_;
  std::optional<std::string> roomId_;
  bool shown_ = false;
  bool expanded_ = false;
  bool hud_ = true;
  double areaWidth_ = 0, areaHeight_ = 0;
  AnimatedDynamicGridModel model_;
  provider::Subscription attendeesWatch_, roomWatch_, dmWatch_, hudWatch_;
};

}  // namespace korvella::call
