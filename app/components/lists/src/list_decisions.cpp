/*
 * Turns the state of list widgets into the text, icon, badge or margin they show. The free
 * functions hold the rules and keep no state, so equal arguments give equal answers. ListDecisions
 * is the way in from QML: its methods cast plain ints to the enums, call these functions and hand
 * back types QML can read.
 */
#include "list_decisions.h"

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::components {

// The values fill ClassicTexts by position, so their order must follow its fields. The no-more
// slot is empty and the last slot, failed, repeats the refreshing text.
ClassicTexts classicHeaderTexts() {
  const auto& t = l10n::tr();
  return {t.pullDownToRefresh(),  t.refreshing(), t.refreshing(), t.refreshing(),
          t.loadedSuccessfully(), QString(),      t.refreshing()};
}

// Modes without a case of their own, such as inactive and the secondary ones, fall back to the
// drag text.
QString indicatorText(IndicatorMode mode, TaskResult result, const ClassicTexts& texts) {
  if (result == TaskResult::noMore) return QString();  // whatever the no-more text
  switch (mode) {
    case IndicatorMode::armed:
      return texts.armed;
    case IndicatorMode::ready:
      return texts.ready;
    case IndicatorMode::processing:
      return texts.processing;
    case IndicatorMode::processed:
    case IndicatorMode::done:
      return result == TaskResult::fail ? texts.failed : texts.processed;
    default:
      return texts.drag;
  }
}

IndicatorIcon indicatorIcon(IndicatorMode mode, TaskResult result) {
  if (result == TaskResult::noMore) return IndicatorIcon::none;
  switch (mode) {
    case IndicatorMode::ready:
    case IndicatorMode::processing:
      return IndicatorIcon::spinner;
    case IndicatorMode::processed:
    case IndicatorMode::done:
      // A failure ends without an icon; any other result that gets here, even none, shows the
      // check.
      return result == TaskResult::fail ? IndicatorIcon::none : IndicatorIcon::check;
    default:
      return IndicatorIcon::arrow;
  }
}

QStringList alphabetSymbols() {
  QStringList symbols;
  for (char c = 'A'; c <= 'Z'; ++c) symbols.append(QString(QChar(c)));
  symbols.append(QStringLiteral("#"));
  return symbols;
}

// Scans the keys once for each symbol, which gives symbol order and keeps indices ascending. For
// keys "#", "B", "B", "?" the result is B with 1 and 2, then # with 0.
std::vector<AlphabetSection> alphabetSections(const QStringList& keys) {
  std::vector<AlphabetSection> sections;
  for (const auto& symbol : alphabetSymbols()) {
    AlphabetSection section{symbol, {}};
    for (int i = 0; i < keys.size(); ++i)
      if (keys[i] == symbol) section.items.push_back(i);
    if (!section.items.empty()) sections.push_back(std::move(section));
  }
  return sections;
}

QString selectionIndicatorText(int index) { return index == -1 ? QString() : QString::number(index + 1); }

bool selectionIndicatorShown(int index, bool previewEnabled, bool singleSelect) {
  // Hidden only when all three hold: not selected, no preview, single select.
  return !(index == -1 && !previewEnabled && singleSelect);
}

double commonTabMargin(int index, int count) { return index < count - 1 ? 32 : 0; }

QString ListDecisions::headerText(int mode, int result) const {
  // The casts are unchecked, so the QML enums must keep the same order as the C++ ones: Failed is
  // 2, as is TaskResult::fail.
  return indicatorText(IndicatorMode(mode), TaskResult(result), classicHeaderTexts());
}

int ListDecisions::headerIcon(int mode, int result) const {
  return int(indicatorIcon(IndicatorMode(mode), TaskResult(result)));
}

QVariantList ListDecisions::sections(const QStringList& keys) const {
  QVariantList out;
  for (const auto& s : alphabetSections(keys)) {
    QVariantList items;
    for (int i : s.items) items.append(i);
    out.append(QVariantMap{{"symbol", s.symbol}, {"items", items}});
  }
  return out;
}

}  // namespace korvella::components
