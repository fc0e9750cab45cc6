/*
 * Collects a slash command's option values in a sheet and routes bot commands to whatever opens or
 * sends them. toOpenCommand picks the path: a non-slash command goes home and opens, a slash
 * command with options goes over the CommandBus as a CommandSheetModel, and the rest goes home and
 * is announced with sendRequested. The model keeps one text per option; its send() validates them,
 * turns them into typed request options and calls toOpenCommand again with isSend true. The bus
 * and the ports are process-wide singletons, and the steps after going home run from a timer on
 * copies of their data.
 */
#include "app/components/im/input/components/command_sheet.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include "app/components/im/input/components/command_actions.h"
#include "app/routes/src/navigation_helpers.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/store_links.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::im {

namespace {
QString sheetText(const std::string& s) { return QString::fromStdString(s); }
// A string choice is taken without its JSON quotes, other values as their JSON text: 5 becomes
// "5". checkCommandOption compares values in this same form.
QString sheetChoiceText(const nlohmann::ordered_json& v) {
  return v.is_string() ? sheetText(v.get<std::string>()) : sheetText(v.dump());
}
std::vector<models::CommandOptionPtr> sheetOptionsOf(const models::BotCommand& c) {
  return c.options ? *c.options : std::vector<models::CommandOptionPtr>{};
}
}  // namespace

namespace command_sheet {

std::optional<SlashCommandValidateResult> validateOptions(const models::BotCommand& command,
                                                          const std::vector<QString>& values) {
  const auto options = sheetOptionsOf(command);
  for (size_t i = 0; i < options.size(); ++i) {
    if (!options[i]) continue;
    // A list shorter than the options reads as empty values, so a missing required option still
    // fails instead of being read out of bounds.
    const QString value = i < values.size() ? values[i] : QString();
    if (const auto message = checkCommandOption(*options[i], value, false))
      return SlashCommandValidateResult{int(i), *message};
  }
  return std::nullopt;
}

std::optional<std::vector<models::InteractionDataOption>> interactionDataOptions(const models::BotCommand& command,
                                                                                 const std::vector<QString>& values) {
  std::vector<models::InteractionDataOption> out;
  const auto options = sheetOptionsOf(command);
  for (size_t i = 0; i < options.size(); ++i) {
    const QString value = i < values.size() ? values[i].trimmed() : QString();
    if (!options[i] || value.isEmpty()) continue;
    // The check's own integer reading: "0x1F" passes it, so it must be sent as 31, not dropped.
    models::InteractionDataOption o{options[i]->name, nlohmann::ordered_json(), options[i]->type};
    switch (options[i]->type) {
      case models::BotCommandOptionType::int_: {
        const auto n = parseOptionInteger(value);
        if (!n) continue;  // never passes the check
        o.value = *n;
        break;
      }
      case models::BotCommandOptionType::boolean:
        // Text other than "true", in whatever letter case, becomes false; send() has run
        // validateOptions by then, which lets through just "true" and "false".
        o.value = value.toLower() == QLatin1String("true");
        break;
      default:
        o.value = value.toStdString();
        break;
    }
    out.push_back(std::move(o));
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace command_sheet

CommandBus& CommandBus::instance() {
  static CommandBus bus;
  return bus;
}

CommandSheetRequests::CommandSheetRequests(QObject* parent) : QObject(parent) {
  // `this` is the context object, so the connection ends with this host. The signal carries a
  // plain QObject, and one of another type is ignored.
  connect(&CommandBus::instance(), &CommandBus::sheetRequested, this, [this](QObject* sheet) {
    if (auto* model = qobject_cast<CommandSheetModel*>(sheet)) emit requested(model);
  });
}

CommandOpenPorts& commandOpenPorts() {
  static CommandOpenPorts ports;
  return ports;
}

namespace {
void doAfterBackHome(std::function<void()> action) {
  auto& ports = commandOpenPorts();
  if (ports.backHome) {
    ports.backHome();
  } else if (auto* router = utils::rootRouter()) {
    routes::backHomeOrRoute(*router);
  }
  // The application is the timer's context, not the sheet, which going home may destroy before the
  // action runs.
  QTimer::singleShot(ports.delayMs, QCoreApplication::instance(), std::move(action));
}
}  // namespace

void toOpenCommand(const models::BotCommand& command, const QString& channelId,
                   const std::optional<std::string>& communityId, bool isSend,
                   std::optional<std::vector<models::InteractionDataOption>> options) {
  log::info("toOpenCommand channelId：" + channelId.toStdString() + ", " + communityId.value_or(std::string()));
  if (command.type != models::BotCommandType::slash) {
    const std::optional<std::string> channel =
        channelId.isEmpty() ? std::nullopt : std::optional<std::string>(channelId.toStdString());
    doAfterBackHome([command, communityId, channel] { openCommand(command, communityId, channel); });
    return;
  }
  // isSend true skips this branch; without that, the sheet's own send would open another sheet.
  if (!isSend && command.options && !command.options->empty()) {
    auto* sheet = new CommandSheetModel(command, channelId);
    emit CommandBus::instance().sheetRequested(sheet);
    // claimed is read right after the emit, so a host has to set it inside its signal handler.
    // Until a host attaches the sheet, it has no parent to delete it.
    if (!sheet->claimed()) sheet->deleteLater();  // no host to show it
    return;
  }
  // Copies are captured because the arguments may refer to members of a sheet that is gone when
  // the timer fires.
  doAfterBackHome([command, channelId, options = std::move(options)] {
    auto& ports = commandOpenPorts();
    auto& opening = opening::openingPorts();
    if (ports.selectHomeTab)
      ports.selectHomeTab(0);
    else if (opening.selectHomeTab)
      opening.selectHomeTab(0);
    if (ports.gotoHomeWindow)
      ports.gotoHomeWindow();
    else if (opening.gotoHomeWindow)
      opening.gotoHomeWindow();
    emit CommandBus::instance().sendRequested(channelId, command, options);
  });
}

CommandSheetModel::CommandSheetModel(models::BotCommand command, QString channelId, QObject* parent)
    : QObject(parent), command_(std::move(command)), channelId_(std::move(channelId)) {
  // One slot per option, null ones included, so an option's index is also its value's index.
  values_.resize(sheetOptionsOf(command_).size());
}

QString CommandSheetModel::title() const { return QStringLiteral("/") + sheetText(command_.name); }

void CommandSheetModel::setClaimed(bool v) {
  if (v == claimed_) return;
  claimed_ = v;
  emit claimedChanged();
}

QVariantList CommandSheetModel::section(bool required) const {
  QVariantList out;
  const auto options = sheetOptionsOf(command_);
  for (size_t i = 0; i < options.size(); ++i) {
    const auto& o = options[i];
    if (!o || o->required != required) continue;
    QStringList choices;
    if (o->choices)
      for (const auto& c : *o->choices)
        if (c) choices << sheetChoiceText(c->value);
    // index is the position in the whole option list, not in this section: with options a
    // (optional) and b (required), the single required row has index 1, which setText and choose
    // expect back.
    out.append(QVariantMap{{"index", int(i)},
                           {"name", sheetText(o->name)},
                           {"description", sheetText(o->description.value_or(std::string()))},
                           {"choice", !choices.isEmpty()},
                           {"choices", choices},
                           {"value", values_[i]}});
  }
  return out;
}

// Typing changes no row: the field keeps its own text and its focus.
void CommandSheetModel::setText(int index, const QString& text) {
  if (index >= 0 && index < int(values_.size())) values_[size_t(index)] = text;
}

void CommandSheetModel::choose(int index, int choice) {
  const auto options = sheetOptionsOf(command_);
  if (index < 0 || index >= int(options.size()) || !options[size_t(index)]) return;
  const auto& choices = options[size_t(index)]->choices;
  if (choice < 0) {
    values_[size_t(index)].clear();
  } else if (choices && choice < int(choices->size()) && (*choices)[size_t(choice)]) {
    values_[size_t(index)] = sheetChoiceText((*choices)[size_t(choice)]->value);
  } else {
    // A choice out of range or null keeps the old value and emits nothing.
    return;
  }
  emit valuesChanged();
}

bool CommandSheetModel::send() {
  if (const auto failed = command_sheet::validateOptions(command_, values_)) {
    const auto options = sheetOptionsOf(command_);
    // The failed index points to a non-null option, since validateOptions skips null ones.
    const QString name = sheetText(options[size_t(failed->optionIndex)]->name);
    if (auto* toast = design::Toast::instance()) toast->error(l10n::tr().commandSheetError(name, failed->message));
    return false;
  }
  std::optional<std::string> communityId;
  if (const auto channel = bl::channelOf(channelId_.toStdString()); channel && !channel->communityId.empty())
    communityId = channel->communityId;
  // command_, channelId_ and values_ are still read after this signal, so a handler has to defer
  // deleting the model.
  emit sent();
  toOpenCommand(command_, channelId_, communityId, true, command_sheet::interactionDataOptions(command_, values_));
  return true;
}

}  // namespace korvella::im
