// The editor's trigger source behind the caret menus: matches, change signals and insertions pass through.
#include <gtest/gtest.h>

#include "app/components/im/input/src/web_trigger_source_adapter.h"
#include "tools/testing/await.h"

namespace korvella::im {
namespace {

TEST(WebTriggerSourceAdapter, PassesTheEditorsSourceThrough) {
  quill::BroadcastStream<bool> changes;
  QStringList calls;
  quill::WebTriggerSource source;
  // Answers to the at sign alone, so the two lookups below show that the trigger text really
  // reaches the source. The range 0 to 3 spans the sign and the two letters "al".
  source.findMatch = [](const QString& trigger) -> std::optional<ActiveTriggerMatch> {
    if (trigger != QLatin1String("@")) return std::nullopt;
    return ActiveTriggerMatch{"@", "al", 0, 3};
  };
  source.changed = &changes;
  // The source takes the display name before the id, while the adapter takes the id first and the
  // name last. The recorded text "Alice 42 ! 0-3" proves that the adapter puts them in the right
  // order.
  source.insertMention = [&](QString display, QString id, ActiveTriggerMatch match, QString sign) -> QCoro::Task<> {
    calls << QStringLiteral("%1 %2 %3 %4-%5").arg(display, id, sign).arg(match.start).arg(match.end);
    co_return;
  };
  WebTriggerSourceAdapter adapter(std::move(source));
  int changed = 0;
  // Connected before the event is added; the count is checked straight after, with no event loop
  // run in between.
  QObject::connect(&adapter, &DesktopWebTriggerSource::changed, [&] { ++changed; });
  changes.add(true);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(adapter.findMatch("#"), std::nullopt);
  const auto match = adapter.findMatch("@");
  ASSERT_TRUE(match);
  korvella::testing::await(adapter.insertMention("42", "!", "Alice", *match));
  korvella::testing::await(adapter.insertChannel("9", "general", *match));  // no channel inserter: nothing
  EXPECT_EQ(calls, QStringList{"Alice 42 ! 0-3"});
  adapter.restore();  // none given: nothing
}

}  // namespace
}  // namespace korvella::im
