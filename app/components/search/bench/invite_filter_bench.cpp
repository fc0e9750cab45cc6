// One keystroke in the invite panel over 5,000 conversations: its filter against a plain lower-cased
// substring loop over the same names.
#include <benchmark/benchmark.h>

#include "app/components/search/src/invite_friends_panel.h"

namespace {

using korvella::components::Invitee;
using korvella::components::InviteeNames;

// Every fifth row is a group chat without names, the others direct ones with names: 1,000 groups
// and 4,000 people. Row 7 becomes channel "7007", "Person 7", "user_7".
std::vector<Invitee> conversations() {
  std::vector<Invitee> out;
  for (int i = 0; i < 5000; ++i) {
    korvella::models::DmChannelStruct dm;
    dm.channelId = std::to_string(7000 + i);
    const bool group = i % 5 == 0;
    dm.type = group ? korvella::models::ChannelType::groupChat : korvella::models::ChannelType::directMessage;
    const QString name = QStringLiteral("Person %1").arg(i);
    std::optional<InviteeNames> names;
    if (group)
      dm.name = QStringLiteral("Group %1").arg(i).toStdString();
    else
      names = InviteeNames{name, name, QStringLiteral("user_%1").arg(i)};
    // makeInvitee lower-cases the names here, outside the timed loops.
    out.push_back(korvella::components::makeInvitee(std::move(dm), std::move(names)));
  }
  return out;
}

// "son 12" keeps the people whose number starts with 12: 12, 120 to 129 and 1200 to 1299 are 111
// numbers, less the 22 multiples of five that are groups, so 89 rows.
void BM_InvitePanelFilter(benchmark::State& state) {
  const auto all = conversations();
  for (auto _ : state) benchmark::DoNotOptimize(korvella::components::filterInvitees(all, QStringLiteral("son 12")));
}
BENCHMARK(BM_InvitePanelFilter);

void BM_PlainSubstringFilter(benchmark::State& state) {
  const auto all = conversations();
  const QString keyword = QStringLiteral("son 12");
  for (auto _ : state) {
    // Allocated and reserved inside the loop because filterInvitees does the same on each call.
    std::vector<const Invitee*> out;
    out.reserve(all.size());
    const QString k = keyword.toLower();
    for (const auto& i : all) {
      // Lower-cases up to three names per row on every pass, stopping at the first hit; this is
      // the work the prepared rows avoid.
      const bool hit = i.names ? i.names->nickname.toLower().contains(k) || i.names->displayName.toLower().contains(k) ||
                                     i.names->username.toLower().contains(k)
                               : QString::fromStdString(i.dm.name.value_or("")).toLower().contains(k);
      if (hit) out.push_back(&i);
    }
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_PlainSubstringFilter);

}  // namespace
