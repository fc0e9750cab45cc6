/*
 * Keeps a slash command draft in step with editable text by tracking its chips as ranges over that
 * text. setText finds the one span that changed and replace() shifts or drops the ranges around
 * it; sync() then ends the draft if the command chip is gone, or else refreshes the selected
 * option and emits changed. Option values are not stored: they are cut out of the text between one
 * label and the next when validation or the request needs them. This relies on labels standing in
 * the text in option order, which insertSlashCommand and insertOptionalOption keep. The integer
 * and option checks need no draft, so the send sheet can share them.
 */
#include "app/components/im/input/components/slash_command_editing_controller.h"

#include <algorithm>

#include <QtCore/QRegularExpression>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::im {

namespace {

// ASCII only: a slash right after "é" can still start a command, one after "e" cannot.
bool isWordUnit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

QString choiceText(const Json& v) {
  if (v.is_string()) return QString::fromStdString(v.get<std::string>());
  return QString::fromStdString(v.dump());
}

}  // namespace

std::optional<std::int64_t> parseOptionInteger(const QString& text) {
  static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
  static const QRegularExpression hex(QStringLiteral("^0[xX][0-9a-fA-F]+$"));
  bool ok = false;
  qlonglong n = 0;
  // Decimal is tried first, so "010" is 10, not octal. "0x1F" loses its prefix and reads as 31,
  // while a signed "-0x1F" matches neither pattern and leaves ok false.
  if (decimal.match(text).hasMatch())
    n = text.toLongLong(&ok, 10);
  else if (hex.match(text).hasMatch())
    n = text.mid(2).toLongLong(&ok, 16);  // fails past 63 bits
  if (!ok) return std::nullopt;
  return std::int64_t(n);
}

std::optional<QString> checkCommandOption(const models::CommandOption& option, const QString& value,
                                          bool checkEmptyOptional) {
  const QString v = value.trimmed();
  if (v.isEmpty()) {
    if (option.required) return l10n::tr().slashOptionEmpty();
    // With checkEmptyOptional true, an empty value goes on to the type check: an integer or
    // boolean fails there, while a string without choices passes.
    if (!checkEmptyOptional) return std::nullopt;
  }
  switch (option.type) {
    case models::BotCommandOptionType::int_:
      if (!parseOptionInteger(v)) return l10n::tr().slashOptionNotInteger();
      break;
    case models::BotCommandOptionType::boolean: {
      const QString lower = v.toLower();
      if (lower != QLatin1String("true") && lower != QLatin1String("false")) return l10n::tr().slashOptionNotBoolean();
      break;
    }
    default:
      break;
  }
  if (option.choices && !option.choices->empty()) {
    // The comparison is by exact text after the type check, so a boolean typed as "True" does not
    // match a choice whose text is "true".
    const bool preset = std::any_of(option.choices->begin(), option.choices->end(),
                                    [&](const models::CommandOptionChoicePtr& c) { return c && choiceText(c->value) == v; });
    if (!preset) return l10n::tr().slashOptionNotPreset();
  }
  return std::nullopt;
}

std::vector<models::CommandOptionPtr> SlashCommandEditingController::options() const {
  if (!draft_ || !draft_->command.options) return {};
  return *draft_->command.options;
}

std::vector<SlashCommandEditingController::Chip> SlashCommandEditingController::chips() const {
  std::vector<Chip> out;
  if (!draft_) return out;
  if (draft_->commandChip) out.push_back(Chip{*draft_->commandChip, -1, false});
  for (size_t i = 0; i < draft_->labels.size(); ++i)
    if (draft_->labels[i]) out.push_back(Chip{*draft_->labels[i], int(i), invalid_ == int(i)});
  // markupText copies the text between chips from left to right and needs them in this order.
  std::sort(out.begin(), out.end(), [](const Chip& a, const Chip& b) { return a.range.start < b.range.start; });
  return out;
}

// Ranges before the edit stay, those after it move, those it touches go.
void SlashCommandEditingController::replace(int from, int to, const QString& with) {
  text_ = text_.left(from) + with + text_.mid(to);
  if (!draft_) return;
  const int delta = int(with.size()) - (to - from);
  const auto follow = [&](std::optional<Range>& r) {
    if (!r) return;
    // Touching an edge is not a hit. With a label at 3 to 7, inserting at 7 leaves it, inserting
    // at 3 moves it, and inserting at 5 drops it.
    if (r->end() <= from) return;
    if (r->start >= to) {
      r->start += delta;
      return;
    }
    r.reset();
  };
  follow(draft_->commandChip);
  for (auto& label : draft_->labels) follow(label);
}

void SlashCommandEditingController::setText(const QString& next, int caret) {
  const int oldSize = int(text_.size()), nextSize = int(next.size());
  int prefix = 0;
  while (prefix < oldSize && prefix < nextSize && text_[prefix] == next[prefix]) ++prefix;
  int suffix = 0;
  // The suffix may not reach into the prefix, or one character would count twice: for "aa" to "a"
  // the prefix is 1 and the suffix stays 0, giving replace(1, 2, "").
  while (suffix < oldSize - prefix && suffix < nextSize - prefix &&
         text_[oldSize - 1 - suffix] == next[nextSize - 1 - suffix])
    ++suffix;
  if (prefix == oldSize && prefix == nextSize) {
    setCaret(caret);
    return;
  }
  replace(prefix, oldSize - suffix, next.mid(prefix, nextSize - suffix - prefix));
  // Set directly, not through setCaret, which would emit changed before sync() has handled a lost
  // command chip.
  caret_ = std::clamp(caret, 0, int(text_.size()));
  sync();
}

void SlashCommandEditingController::setCaret(int caret) {
  caret = std::clamp(caret, 0, int(text_.size()));
  if (caret == caret_) return;
  caret_ = caret;
  updateSelectedIndex();
  emit changed();
}

void SlashCommandEditingController::sync() {
  if (draft_ && !draft_->commandChip) {
    clear();
    return;
  }
  // Calls that only move the caret, such as moveCursorToOption on a present option, also end up
  // here; with the text unchanged they keep the error flag.
  if (draft_ && text_ != lastText_) {
    lastText_ = text_;
    invalid_.reset();  // the next paint drops the error colours
  }
  updateSelectedIndex();
  emit changed();
}

std::optional<SlashCommandEditingController::Range> SlashCommandEditingController::activeSlashRange() const {
  const int e = caret_;
  if (e <= 0 || e > text_.size()) return std::nullopt;
  for (int i = e - 1; i >= 0; --i) {
    const QChar c = text_[i];
    if (c.isSpace()) return std::nullopt;
    if (c == QLatin1Char('/')) {
      // A slash inside a word, as in "and/or", is no command. For "hi /we" with the caret at 6 the
      // result is start 3, length 3.
      if (i > 0 && isWordUnit(text_[i - 1])) return std::nullopt;
      return Range{i, e - i};
    }
  }
  return std::nullopt;
}

void SlashCommandEditingController::insertSlashCommand(const models::BotCommand& command,
                                                       std::function<void()> onDraftCleared) {
  onDraftCleared_ = std::move(onDraftCleared);
  const auto typed = activeSlashRange();
  const int from = typed ? typed->start : caret_;
  const int to = typed ? typed->end() : caret_;
  Draft draft{command, std::nullopt, {}};
  const auto opts = command.options ? *command.options : std::vector<models::CommandOptionPtr>{};
  // Optional options keep an empty entry, so labels can be indexed by option.
  draft.labels.resize(opts.size());
  const QString head = QStringLiteral("/") + QString::fromStdString(command.name);
  QString insertion = head;
  draft.commandChip = Range{from, int(head.size())};
  int firstRequired = -1;
  for (size_t i = 0; i < opts.size(); ++i) {
    if (!opts[i] || !opts[i]->required) continue;
    insertion += QLatin1Char(' ');
    const QString name = QString::fromStdString(opts[i]->name);
    // Picking "weather" with a required "city" for "hi /we" gives from 3, a command chip of 3 to
    // 11 and this label at 3 + 9 = 12, so the caret lands at 16.
    draft.labels[i] = Range{from + int(insertion.size()), int(name.size())};
    if (firstRequired < 0) firstRequired = int(i);
    insertion += name;
  }
  // An earlier draft is dropped without clear(), so draftCleared is not emitted and the rest of
  // the text stays.
  draft_.reset();
  invalid_.reset();
  text_ = text_.left(from) + insertion + text_.mid(to);
  draft_ = std::move(draft);
  lastText_ = text_;
  caret_ = firstRequired >= 0 ? draft_->labels[firstRequired]->end() : from + int(insertion.size());
  updateSelectedIndex();
  emit changed();
}

void SlashCommandEditingController::updateSelectedIndex() {
  if (!draft_ || draft_->labels.empty()) return;
  const int c = std::clamp(caret_, 0, int(text_.size()));
  std::optional<int> selected;
  for (size_t i = 0; i < draft_->labels.size(); ++i) {
    const auto& label = draft_->labels[i];
    if (!label) continue;
    // The last label starting before the caret wins; stopping here is right because labels stand
    // in option order. A caret exactly at a label's start still belongs to the previous option.
    if (label->start >= c) break;
    selected = int(i);
  }
  if (selected == selected_) return;
  selected_ = selected;
  emit selectedIndexChanged();
}

// Returns the label's start, or -1 without a draft. Callers check the index beforehand.
int SlashCommandEditingController::insertOptionalOption(int index) {
  if (!draft_) return -1;
  auto& labels = draft_->labels;
  if (labels[index]) return labels[index]->start;
  int offset = int(text_.size());
  // Going in front of the next present option keeps the text in option order. Adding "city" before
  // "days" in "/weather days 3" gives offset 9 and the insertion "city ", which moves "days" to
  // 14.
  for (size_t j = size_t(index) + 1; j < labels.size(); ++j)
    if (labels[j]) {
      offset = labels[j]->start;
      break;
    }
  const QString name = QString::fromStdString(options()[index]->name);
  const bool before = offset > 0 && !text_[offset - 1].isSpace();
  const bool after = offset < text_.size() && !text_[offset].isSpace();
  const QString insertion = (before ? QStringLiteral(" ") : QString()) + name + (after ? QStringLiteral(" ") : QString());
  replace(offset, offset, insertion);
  // Set after replace(), which would otherwise shift the new label by its own insertion.
  labels[index] = Range{offset + (before ? 1 : 0), int(name.size())};
  return labels[index]->start;
}

std::optional<SlashCommandEditingController::Range> SlashCommandEditingController::optionValueRange(int index) const {
  if (!draft_ || index < 0 || index >= int(draft_->labels.size()) || !draft_->labels[index]) return std::nullopt;
  const auto& labels = draft_->labels;
  const int start = labels[index]->end();
  // In "/weather city Rome days 3" the value starts at 13 and "days" at 19; dropping the trailing
  // space leaves 13 to 18, which is " Rome". The leading space stays in the range, and optionValue
  // trims it.
  int end = int(text_.size());
  for (size_t j = size_t(index) + 1; j < labels.size(); ++j)
    if (labels[j] && labels[j]->start >= start) {
      end = labels[j]->start;
      break;
    }
  while (end > start && text_[end - 1].isSpace()) --end;
  return Range{start, end - start};
}

QString SlashCommandEditingController::optionValue(int index) const {
  const auto r = optionValueRange(index);
  return r ? text_.mid(r->start, r->length).trimmed() : QString();
}

void SlashCommandEditingController::moveCursorToOption(int index) {
  if (!draft_ || index < 0 || index >= int(draft_->labels.size())) return;
  if (insertOptionalOption(index) < 0) return;
  caret_ = optionValueRange(index)->end();
  sync();
}

void SlashCommandEditingController::replaceOptionValue(int index, const QString& value) {
  if (!draft_ || index < 0 || index >= int(draft_->labels.size())) return;
  if (insertOptionalOption(index) < 0) return;
  const auto r = *optionValueRange(index);
  // The range begins at the label's end, so the label survives the edit, and the new value also
  // replaces the space that stood between them.
  replace(r.start, r.end(), value);
  caret_ = r.start + int(value.size());
  sync();
}

std::optional<std::vector<models::InteractionDataOption>> SlashCommandEditingController::interactionDataOptions()
    const {
  const auto opts = options();
  if (!draft_ || opts.empty()) return std::nullopt;
  std::vector<models::InteractionDataOption> out;
  for (size_t i = 0; i < opts.size(); ++i) {
    // Presence decides here, not content: a string option inserted but left empty is sent as an
    // empty string, unlike in the sheet.
    if (!draft_->labels[i]) continue;
    const auto& option = *opts[i];
    const QString v = optionValue(int(i));
    models::InteractionDataOption o{option.name, Json(), option.type};
    switch (option.type) {
      case models::BotCommandOptionType::int_: {
        const auto n = parseOptionInteger(v);
        if (!n) return std::nullopt;  // not checked first: nothing that could be sent
        o.value = *n;
        break;
      }
      case models::BotCommandOptionType::boolean:
        o.value = v.toLower() == QLatin1String("true");
        break;
      default:
        o.value = v.toStdString();
        break;
    }
    out.push_back(std::move(o));
  }
  return out;
}

std::optional<SlashCommandValidateResult> SlashCommandEditingController::validateDraftOptions() {
  const auto opts = options();
  if (!draft_ || opts.empty()) {
    setInvalid(std::nullopt);
    return std::nullopt;
  }
  for (size_t i = 0; i < opts.size(); ++i) {
    const bool present = draft_->labels[i].has_value();
    // A required option whose chip was deleted is still checked, with an empty value, and so fails
    // as empty.
    if (!present && !opts[i]->required) continue;
    const QString value = present ? optionValue(int(i)) : QString();
    if (const auto message = checkCommandOption(*opts[i], value, true)) {
      setInvalid(int(i));
      return SlashCommandValidateResult{int(i), *message};
    }
  }
  setInvalid(std::nullopt);
  return std::nullopt;
}

void SlashCommandEditingController::setInvalid(std::optional<int> index) {
  if (index == invalid_) return;
  invalid_ = index;
  emit invalidOptionIndexChanged();
  emit changed();
}

QString SlashCommandEditingController::markupText() const {
  if (!draft_) return text_;
  QString out;
  int at = 0;
  for (const auto& chip : chips()) {
    out += text_.mid(at, chip.range.start - at);
    // Option labels add nothing, so only their values remain: "/weather cityRome" becomes
    // "/weather Rome".
    if (chip.option < 0) out += QStringLiteral("/") + QString::fromStdString(draft_->command.name);
    at = chip.range.end();
  }
  return out + text_.mid(at);
}

void SlashCommandEditingController::clear() {
  draft_.reset();
  invalid_.reset();
  lastText_.clear();
  text_.clear();
  caret_ = 0;
  // The draft, text and caret are already reset at this point, so the listeners and the callback
  // below see an empty field with no draft.
  if (selected_) {
    selected_.reset();
    emit selectedIndexChanged();
  }
  if (onDraftCleared_) onDraftCleared_();
  emit draftCleared();
  emit changed();
}

}  // namespace korvella::im
