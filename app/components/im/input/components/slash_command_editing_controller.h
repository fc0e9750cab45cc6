// A bot slash command being filled in inside the composer's text. The command
// and each present option are chips over ranges of the shown text ("/weather",
// then "city" followed by its value); the user types a value right behind its
// option's chip. An edit that touches a chip removes it: the command chip
// gone ends the draft and empties the field, an option chip gone makes the
// option absent and its former value joins the previous option's.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data_access_layer/src/models/bot_command.h"
#include "data_access_layer/src/models/command_interactions.h"

namespace korvella::im {

// An option's text read as the command's integer: an optional sign and
// decimal digits, or "0x" and hexadecimal digits, within 64 bits.
std::optional<std::int64_t> parseOptionInteger(const QString& text);

struct SlashCommandValidateResult {
  int optionIndex = 0;
  QString message;
  bool operator==(const SlashCommandValidateResult&) const = default;
};

// The one check of an option's value, shared by the draft and the send sheet:
// `checkEmptyOptional` false skips an empty optional value (the sheet), true
// checks it like any other (an option inserted into the draft). nullopt: valid.
std::optional<QString> checkCommandOption(const models::CommandOption& option, const QString& value,
                                          bool checkEmptyOptional);

class SlashCommandEditingController : public QObject {
  Q_OBJECT

 public:
  struct Range {
    int start = 0;
    int length = 0;
    int end() const { return start + length; }
    bool operator==(const Range&) const = default;
  };
  // What the field draws: the command chip (option -1) and the option labels.
  struct Chip {
    Range range;
    int option = -1;
    bool invalid = false;
    bool operator==(const Chip&) const = default;
  };

  explicit SlashCommandEditingController(QObject* parent = nullptr) : QObject(parent) {}

  QString text() const { return text_; }
  int caret() const { return caret_; }
  bool drafting() const { return draft_.has_value(); }
  const models::BotCommand* command() const { return draft_ ? &draft_->command : nullptr; }
  std::optional<int> selectedIndex() const { return selected_; }
  std::optional<int> invalidOptionIndex() const { return invalid_; }
  std::vector<Chip> chips() const;

  // The field's text and caret changed (typing, deleting, pasting).
  void setText(const QString& next, int caret);
  void setCaret(int caret);

  // "/" and what follows it before the caret: the typed command a pick replaces.
  std::optional<Range> activeSlashRange() const;
  // Replaces the typed command (or inserts at the caret) with the command chip
  // and the required options' labels; the caret goes behind the first label.
  void insertSlashCommand(const models::BotCommand& command, std::function<void()> onDraftCleared = {});
  // The caret at the end of the option's value, inserting the option when absent.
  void moveCursorToOption(int index);
  void replaceOptionValue(int index, const QString& value);
  // The option's value range behind its label; nullopt when the option is absent.
  std::optional<Range> optionValueRange(int index) const;
  QString optionValue(int index) const;

  // The values for the command request: none without a draft or options; an
  // empty list when no option is present.
  std::optional<std::vector<models::InteractionDataOption>> interactionDataOptions() const;
  // The first option that fails its check, flagged for the error colours.
  std::optional<SlashCommandValidateResult> validateDraftOptions();

  // "/" + the command name, the values with their separating spaces.
  QString markupText() const;
  void clear();

 signals:
  void changed();  // text, caret or chips
  void selectedIndexChanged();
  void invalidOptionIndexChanged();
  void draftCleared();

 private:
  struct Draft {
    models::BotCommand command;
    std::optional<Range> commandChip;
    std::vector<std::optional<Range>> labels;  // per option, in option order
  };
  void replace(int from, int to, const QString& with);
  void sync();
  void updateSelectedIndex();
  int insertOptionalOption(int index);
  void setInvalid(std::optional<int> index);
  std::vector<models::CommandOptionPtr> options() const;

  QString text_;
  int caret_ = 0;
  std::optional<Draft> draft_;
  std::optional<int> invalid_;
  std::optional<int> selected_;
  QString lastText_;
  std::function<void()> onDraftCleared_;
};

}  // namespace korvella::im
