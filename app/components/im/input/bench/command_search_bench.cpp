// One keystroke after "/" over 200 bots with 25 commands each: the case-blind
// search and the rows the "/" panel shows, beside a bare lower-cased substring
// loop over the same names.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/components/im/input/components/command_list.h"

namespace {

using namespace korvella;

std::vector<models::RobotListResult> bots() {
  std::vector<models::RobotListResult> out;
  for (int b = 0; b < 200; ++b) {
    models::RobotListResult bot;
    bot.appId = std::to_string(700000 + b);
    bot.botId = std::to_string(800000 + b);
    bot.name = "Bot " + std::to_string(b);
    std::vector<models::BotCommand> commands;
    for (int c = 0; c < 25; ++c) {
      models::BotCommand command;
      command.commandId = bot.appId + "-" + std::to_string(c);
      command.appId = bot.appId;
      command.type = models::BotCommandType::slash;
      // Numbers run from 0 to 4999 across the bots, so names are unique: bot 4 with c = 3 gives
      // "Weather103", with c = 4 "roll104".
      command.name = (c % 2 ? "Weather" : "roll") + std::to_string(b * 25 + c);
      commands.push_back(command);
    }
    bot.commands = commands;
    out.push_back(bot);
  }
  return out;
}

void BM_SlashPanelKeystroke(benchmark::State& state) {
  const auto all = bots();
  // Matches the "Weather" names whose number starts with 1, such as "Weather1" and "Weather103"
  // but not "Weather26": 534 of the 5,000.
  const QString query = QStringLiteral("ather1");
  for (auto _ : state) {
    // Search and row building are timed together; the bots are made once, outside the loop.
    benchmark::DoNotOptimize(im::commands::items(all, {}, im::commands::search(all, query)));
  }
}
BENCHMARK(BM_SlashPanelKeystroke)->Unit(benchmark::kMicrosecond);

void BM_BareLowerCasedSubstringLoop(benchmark::State& state) {
  std::vector<std::string> names;
  // The names are copied out, as the bots are gone after this loop. The dereference relies on
  // bots() giving every bot its commands.
  for (const auto& bot : bots())
    for (const auto& c : *bot.commands) names.push_back(c.name);
  const std::string query = "ather1";
  for (auto _ : state) {
    // Holds pointers into names, which must not change while the loop runs.
    std::vector<const std::string*> hits;
    for (const auto& name : names) {
      std::string lower = name;
      // Taken as unsigned char because std::tolower is undefined for negative values other than
      // EOF.
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
      if (lower.find(query) != std::string::npos) hits.push_back(&name);
    }
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_BareLowerCasedSubstringLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Lives across all the runs, and keeps a reference to argc, which benchmark::Initialize lowers
  // as it takes out its own flags.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
