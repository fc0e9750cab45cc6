// The desktop call scene's first frame with nine people in the call, and its nine tiles alone, beside a bare grid
// drawing the same tiles' content in the same window; and a frame of the controls hiding and showing again beside
// a bare opacity change.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/call/video_room_state.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/user/users_store.h"
#include "provider/src/provider.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_VideoRoomPlugin)

namespace {

const char* kScene = R"(
import QtQuick
import Korvella.VideoRoom
DesktopVideoRoomSceneWidget { width: 960; height: 740; channelId: "voice" }
)";

// The same nine tiles' content drawn with bare items: the card with the avatar and its initial, the name and
// microphone strip and the outline; the app bar's title and the control bar's five round buttons.
const char* kBare = R"(
import QtQuick
Rectangle {
  width: 960; height: 740; color: "#111"
  property bool hudVisible: true
  Text { x: 24; y: 16; text: "Lounge"; color: "white"; font.pixelSize: 16; font.weight: Font.DemiBold }
  Grid {
    anchors.centerIn: parent; columns: 3; spacing: 8
    Repeater {
      model: 9
      Rectangle {
        width: 280; height: 158; radius: 24; color: "#2a2a2a"; border.color: "#333"; border.width: 1
        Rectangle {
          anchors.centerIn: parent; width: 72; height: 72; radius: 36; color: "#5865f2"
          Text { anchors.centerIn: parent; text: "P"; color: "white"; font.pixelSize: 30 }
        }
        Rectangle {
          x: 12; anchors.bottom: parent.bottom; anchors.bottomMargin: 12; width: row.width + 16; height: 24
          radius: 8; color: "#80000000"
          Row {
            id: row; x: 8; anchors.verticalCenter: parent.verticalCenter; spacing: 4
            Text { text: "\uF27F"; color: "white"; font.pixelSize: 14 }
            Text { text: "Person " + index; color: "white"; font.pixelSize: 12 }
          }
        }
      }
    }
  }
  Rectangle {
    anchors.bottom: parent.bottom; width: parent.width; height: 90; color: "#222"; opacity: parent.hudVisible ? 1 : 0
    Row {
      anchors.centerIn: parent; spacing: 20
      Repeater {
        model: 5
        Rectangle {
          width: 42; height: 42; radius: 21; color: "#444"
          Text { anchors.centerIn: parent; text: "\uF27F"; color: "white"; font.pixelSize: 20 }
        }
      }
    }
  }
}
)";

// The nine tiles alone at the grid's places, without the scene, its grid model or its bars: what the tiles
// themselves cost beside the bare grid.
const char* kTiles = R"(
import QtQuick
import Korvella.Design
import Korvella.VideoRoom
Rectangle {
  width: 960; height: 740; color: "#111"; Theme.mode: Theme.Dark
  Grid {
    anchors.centerIn: parent; columns: 3; spacing: 8
    Repeater {
      model: 9
      VideoFrame {
        // The frame has required properties, so the delegate must ask for its index.
        required property int index
        width: 280; height: 158; borderRadius: 8; userId: String(101 + index); tileId: "a" + index
        tile: ({ hasAttendee: true, userName: "Person " + index, microphoneOn: true })
      }
    }
  }
}
)";

// The people of the call as the users store holds them once the channel page, whose cards show them before "Join
// Voice", has loaded them: the scene's tiles read them there, as in the client. Without them every tile asked the
// service on every build, and this harness has none, so each lookup failed and logged an error the bare grid
// never pays for.
void putPeople(korvella::provider::Container& c) {
  static std::vector<korvella::provider::Subscription> held;
  for (int i = 0; i < 9; ++i) {
    korvella::models::UserStruct u;
    u.userId = std::to_string(101 + i);
    u.nickname = "Person " + std::to_string(i);
    held.push_back(c.listen(korvella::bl::userProvider(u.userId), [](const auto*, const auto&) {}));
    c.notifier(korvella::bl::userProvider(u.userId)).insertUser(u);
  }
}

// The account preferences as the signed-in client keeps them: built once and watched for the whole session. Left
// unwatched, every scene's first listener built them again, and in this harness, which has no database or service,
// each build failed and logged twice: a cost the client never pays per call.
void holdPrefs(korvella::provider::Container& c) {
  static korvella::provider::Subscription held =
      c.listen(korvella::bl::userPrefsProvider, [](const auto*, const auto&) {});
  c.flush();
}

// The voice channel whose "Join Voice" opened the call, held as the channel list holds it. Without it the scene
// found no channel of that id and took the call for a group call: it measured the group scene's half-screen
// button and member-panel toggle, which a channel call never builds.
void putChannel(korvella::provider::Container& c) {
  static korvella::provider::Subscription held =
      c.listen(korvella::bl::channelsProvider, [](const auto*, const auto&) {});
  const nlohmann::ordered_json channel{{"channel_id", "voice"}, {"community_id", "1"}, {"name", "Lounge"},
                                       {"type", 1},             {"position", 0},      {"parent_id", "0"}};
  QCoro::waitFor(c.notifier(korvella::bl::channelsProvider)
                     .updateChannels({korvella::models::ChannelStruct::fromJson(channel)}));
}

void setUpCall(korvella::provider::Container& c) {
  putChannel(c);
  putPeople(c);
  holdPrefs(c);
  c.notifier(korvella::bl::currentCallSessionProvider).update([](const korvella::bl::CallSessionState&) {
    korvella::bl::CallSessionState s;
    s.roomId = "voice";
    s.localParticipantId = "a0";
    for (int i = 0; i < 9; ++i) {
      korvella::bl::CallParticipant p;
      p.id = "a" + std::to_string(i);
      p.userId = std::to_string(101 + i);
      p.name = "Person " + std::to_string(i);
      p.media.microphone = true;
      s.participants.push_back(p);
    }
    return s;
  });
  c.flush();
}

korvella::provider::Container& root() {
  static korvella::provider::Container* c = [] {
    auto* made = new korvella::provider::Container;
    korvella::provider::Container::setRoot(made);
    setUpCall(*made);
    return made;
  }();
  return *c;
}

void render(QQuickWindow& window) {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  benchmark::DoNotOptimize(window.grabWindow());
}

void firstFrame(benchmark::State& state, const char* source) {
  root();
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(source, QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  QQuickWindow window;
  window.resize(960, 740);
  window.show();
  for (auto _ : state) {
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
    if (!item) qFatal("%s", qPrintable(component.errorString()));
    item->setParentItem(window.contentItem());
    render(window);
    // The scene goes between rounds, untimed, on every side alike: its deferred deletions delivered (outside an
    // event loop they wait for an explicit delivery) and the JavaScript heap collected. Left to the loop, the
    // collector swept earlier rounds' scenes inside a later timed build, a cost a user who opens the call once
    // never pays there, and one that grew with each scene's heap.
    state.PauseTiming();
    item.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine.collectGarbage();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

// One hide and one show of the controls, each drawn.
void hudFrames(benchmark::State& state, const char* source, bool scene) {
  auto& c = root();
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(source, QUrl());
  QQuickWindow window;
  window.resize(960, 740);
  window.show();
  std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
  if (!item) qFatal("%s", qPrintable(component.errorString()));
  item->setParentItem(window.contentItem());
  render(window);
  bool shown = true;
  for (auto _ : state) {
    shown = !shown;
    if (scene) {
      c.notifier(korvella::bl::videoRoomProvider).toggleHud(shown);
      c.flush();
    } else {
      item->setProperty("hudVisible", shown);
    }
    render(window);
  }
}

void BM_FirstFrame_BareGridOfNine(benchmark::State& s) { firstFrame(s, kBare); }
void BM_FirstFrame_CallSceneOfNine(benchmark::State& s) { firstFrame(s, kScene); }
void BM_FirstFrame_TilesOfNine(benchmark::State& s) { firstFrame(s, kTiles); }
void BM_HudFrame_BareOpacity(benchmark::State& s) { hudFrames(s, kBare, false); }
void BM_HudFrame_CallScene(benchmark::State& s) { hudFrames(s, kScene, true); }

BENCHMARK(BM_FirstFrame_BareGridOfNine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame_CallSceneOfNine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame_TilesOfNine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HudFrame_BareOpacity)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HudFrame_CallScene)->Unit(benchmark::kMillisecond);

}  // namespace
