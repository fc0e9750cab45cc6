// One tap in an overwrite editor of 300 permission rows: the choice goes into the real editor over the channels
// state, every row reads its state again and the frame is drawn. Beside it, 300 bare rows whose one bound
// property changes, drawn the same way.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/pages/create_channel/channel_pages_model.h"
#include "bench/dragged_view.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/preloader.h"
#include "provider/src/provider.h"

// The QML modules are linked statically, so they have to be named here before the scenes' import
// statements can find them.
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CreateChannelPlugin)

namespace {

using namespace korvella;

// This constant feeds the reported counter. The row count itself is written as 300 in both QML
// sources, so the three places have to change together.
constexpr int kRows = 300;

// The editor's own groups repeated until they hold 300 rows, as OverwriteGroup draws them.
const char* kEditor = R"(
import QtQuick
import Korvella.CreateChannel
Flickable {
  width: 480; height: 720
  contentHeight: column.height
  property int rows: 0
  Column {
    id: column
    width: 480
    Repeater {
      model: {
        const out = []
        let n = 0
        const groups = overwriteEditor.groups
        for (let i = 0; n < 300; ++i) {
          const g = groups[i % groups.length]
          const take = g.permissions.slice(0, 300 - n)
          out.push({ title: g.title, permissions: take })
          n += take.length
        }
        return out
      }
      OverwriteGroup { width: 480; editor: overwriteEditor }
    }
  }
}
)";

// Each row's second text depends on revision modulo 3, so one increment changes the text of all
// 300 rows: row 0 goes 1, 2, 0. Without the modulo the numbers would grow wider over a long run.
const char* kBare = R"(
import QtQuick
Flickable {
  id: root
  width: 480; height: 720
  contentHeight: column.height
  property int revision: 0
  Column {
    id: column
    width: 480
    Repeater {
      model: 300
      Item {
        required property int index
        width: 480; height: 56
        Text { x: 16; y: 18; text: "Permission " + parent.index }
        Text { x: 420; y: 18; text: (root.revision + parent.index) % 3 }
      }
    }
  }
}
)";

// The least state in which the editor finds a channel: a user, the community that user owns and
// one text channel in it. The directory is declared first and so is destroyed last, after the
// database handle.
struct World {
  QTemporaryDir dir;
  provider::Container container;
  std::shared_ptr<db::AppDatabase> database;
  World() {
    auto me = std::make_shared<api::LoggedInUser>();
    me->userId = "42";
    bl::loggedInUser().setValue({me});
    models::CommunityStruct m;
    m.communityId = "900";
    m.name = "m";
    m.ownerId = "42";
    db::Preloader::communities = {m};
    auto channel = std::make_shared<models::ChannelStruct>();
    channel->channelId = "901";
    channel->communityId = "900";
    channel->name = "general";
    channel->type = models::ChannelType::text;
    db::Preloader::channels = {channel};
    db::databaseSettings().folder = dir.path();
    database = db::AppDatabase::defaults("42");
    // The editor looks its channel up through the root container, so the root has to be set before
    // a benchmark opens it.
    provider::Container::setRoot(&container);
    // Kept in a static so that channelsProvider has a listener for the whole run and not just
    // during single reads.
    static auto keep = container.listen(bl::channelsProvider, [](const auto*, const auto&) {});
  }
};

// Built on first use and then kept, because the benchmark library may call a benchmark function
// several times while it settles the iteration count.
World& world() {
  static World w;
  return w;
}

void BM_TapIn300OverwriteRows(benchmark::State& state) {
  world();
  app::create_channel::ChannelOverwriteEditor editor;
  editor.open(QStringLiteral("901"), QStringLiteral("900"), QStringLiteral("everyone"));
  // With no channel the editor has no groups, and the run would time an empty scene.
  if (editor.groups().isEmpty()) qFatal("the editor found no channel");
  const int permission = editor.groups().first().toMap().value(QStringLiteral("permissions")).toList().first().toInt();
  bench::DraggedView scene(kEditor, 480, 720, QStringLiteral("overwriteEditor"), &editor);
  int choice = 0;
  for (auto _ : state) {
    // The state alternates between 1 and 0 because choose returns early, with no redraw, when the
    // state is already the wanted one.
    choice = choice == 0 ? 1 : 0;
    editor.choose(permission, choice);
    // The frame is drawn inside the timed loop, so binding updates and drawing both count.
    scene.render();
  }
  state.counters["rows"] = kRows;
}
BENCHMARK(BM_TapIn300OverwriteRows)->Unit(benchmark::kMillisecond);

void BM_Bare300RowsOnePropertyChanged(benchmark::State& state) {
  bench::DraggedView scene(kBare, 480, 720);
  int revision = 0;
  for (auto _ : state) {
    // The number keeps rising because setting a property to the value it already has would notify
    // nobody.
    scene.root()->setProperty("revision", ++revision);
    scene.render();
  }
}
BENCHMARK(BM_Bare300RowsOnePropertyChanged)->Unit(benchmark::kMillisecond);

}  // namespace
