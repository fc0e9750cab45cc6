// Opening a bot command from outside the field (the app list, a bot's
// commands, a profile card): a slash command with options first collects its
// values in a sheet; the send itself happens in the composer of the channel,
// after the user is back home.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/components/im/input/components/slash_command_editing_controller.h"
#include "data_access_layer/src/models/app_store.h"
#include "data_access_layer/src/models/bot_command.h"
#include "data_access_layer/src/models/command_interactions.h"

namespace korvella::im {

namespace command_sheet {
// The first option that fails, in option order; an empty optional value is skipped.
std::optional<SlashCommandValidateResult> validateOptions(const models::BotCommand& command,
                                                          const std::vector<QString>& values);
// The non-empty values by type; none when no option has one.
std::optional<std::vector<models::InteractionDataOption>> interactionDataOptions(const models::BotCommand& command,
                                                                                 const std::vector<QString>& values);
}  // namespace command_sheet

// Composers listen here for a command meant for their channel.
class CommandBus : public QObject {
  Q_OBJECT
 public:
  static CommandBus& instance();
  using Options = std::optional<std::vector<models::InteractionDataOption>>;

 signals:
  // Send without another check: the values were checked where they were entered.
  void sendRequested(const QString& channelId, const models::BotCommand& command, const Options& options);
  // Into the field as if picked from the "/" list.
  void insertRequested(const QString& channelId, const models::BotCommand& command);
  // A slash command with options opened outside the field: a sheet host shows it.
  void sheetRequested(QObject* sheet);
};

// Non-slash commands open (after going home); a slash command with options and
// `isSend` false opens the send sheet; otherwise home, then the composer of the
// channel sends it 300 ms later.
void toOpenCommand(const models::BotCommand& command, const QString& channelId,
                   const std::optional<std::string>& communityId, bool isSend = false,
                   std::optional<std::vector<models::InteractionDataOption>> options = std::nullopt);

// What going home does before the action runs; tests and the shell may replace it.
struct CommandOpenPorts {
  std::function<void()> backHome;  // pops to the home path (closing sheets and dialogs)
  std::function<void(int tab)> selectHomeTab;
  std::function<void()> gotoHomeWindow;
  int delayMs = 300;
};
CommandOpenPorts& commandOpenPorts();

// The sheet's body: one entry per option ({index, name, description, choice, value, choices}), required first.
class CommandSheetModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("opened by toOpenCommand")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString channelId READ channelId CONSTANT)
  Q_PROPERTY(QVariantList requiredOptions READ requiredOptions NOTIFY valuesChanged)
  Q_PROPERTY(QVariantList optionalOptions READ optionalOptions NOTIFY valuesChanged)
  // A host has shown it (only one may).
  Q_PROPERTY(bool claimed READ claimed WRITE setClaimed NOTIFY claimedChanged)

 public:
  CommandSheetModel(models::BotCommand command, QString channelId, QObject* parent = nullptr);

  QString title() const;
  QString channelId() const { return channelId_; }
  QVariantList requiredOptions() const { return section(true); }
  QVariantList optionalOptions() const { return section(false); }
  bool claimed() const { return claimed_; }
  void setClaimed(bool v);
  const models::BotCommand& command() const { return command_; }

  Q_INVOKABLE void setText(int index, const QString& text);
  // A choice option's value: the choice's position, -1 to clear it.
  Q_INVOKABLE void choose(int index, int choice);
  // Checks; a failure is an error toast "<option> <message>" and the sheet stays.
  Q_INVOKABLE bool send();
  // The sheet that shows it owns it from then on.
  Q_INVOKABLE void attach(QObject* owner) { setParent(owner); }
  std::vector<QString> values() const { return values_; }

 signals:
  void valuesChanged();
  void claimedChanged();
  // The values passed; the sheet closes (going home closes it too).
  void sent();

 private:
  QVariantList section(bool required) const;

  models::BotCommand command_;
  QString channelId_;
  std::vector<QString> values_;  // per option; a choice's value as text
  bool claimed_ = false;
};

// A sheet host's view of the bus: a command's send sheet to show.
class CommandSheetRequests : public QObject {
  Q_OBJECT
  QML_ELEMENT
 public:
  explicit CommandSheetRequests(QObject* parent = nullptr);
 signals:
  void requested(korvella::im::CommandSheetModel* sheet);
};

}  // namespace korvella::im
