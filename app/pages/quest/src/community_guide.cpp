/*
 * Connects the community owner's guide to QML. QuestBuilder turns a community id and a node name
 * into a quest id and holds a QuestWatch on it; its properties are read from the watched node on
 * demand, and changed() tells QML to read them again. CommunityGuide keeps no state of its own: it
 * forwards badge events as a signal and otherwise offers static helpers for the sheet, the task
 * list, navigation, text and badge icons. The task table and the functions that switch on a task
 * index share one order.
 */
#include "community_guide.h"

#include <QtCore/QUrl>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextLayout>

#include <stdexcept>

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/quest/community_guide_quests.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/image/app_image.h"
#include "router/src/router.h"

namespace korvella::quest_page {

namespace {

struct GuideTask {
  const char* node;
  bl::CommunityGuideQuest quest;
  int icon;
};
// The position in this table is the task index that taskTitle and taskLocation switch on, so
// reordering or inserting a row means changing both of them as well.
constexpr GuideTask kGuideTasks[] = {
    {"understandChannelManage", bl::CommunityGuideQuest::understandChannelManage, 61898},
    {"roleManage", bl::CommunityGuideQuest::roleManage, 61849},
    {"inviteFriend", bl::CommunityGuideQuest::inviteFriend, 61804},
};

// Gives no id for an empty community or an unknown node name, which leaves the builder without a
// watch and its exists() false.
std::optional<quest::QuestId> guideNodeId(const QString& communityId, const QString& node) {
  const std::string id = communityId.toStdString();
  if (id.empty()) return std::nullopt;
  if (node == QLatin1String("group")) return bl::communityGuideGroupId(id);
  for (const auto& t : kGuideTasks)
    if (node == QLatin1String(t.node)) return bl::communityGuideQuestId(t.quest, id);
  return std::nullopt;
}

QString taskTitle(int index) {
  switch (index) {
    case 0:
      return l10n::tr().questTaskChannels();
    case 1:
      return l10n::tr().questTaskRoles();
    default:
      return l10n::tr().questTaskInvite();
  }
}

// Compares scheme, host and port but not the path. A port counts as written: QUrl reports -1 when
// none is given, so an address with ":443" does not match a base without it.
bool sameHost(const QUrl& url, const QString& base) {
  const QUrl b(base);
  return !base.isEmpty() && b.isValid() && url.scheme() == b.scheme() &&
         url.host().compare(b.host(), Qt::CaseInsensitive) == 0 && url.port() == b.port();
}

}  // namespace

QuestBuilder::QuestBuilder(QObject* parent) : QObject(parent) {}

// Defined here because the header only forward-declares QuestWatch, and the unique_ptr needs the
// complete type to delete it.
QuestBuilder::~QuestBuilder() = default;

void QuestBuilder::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  // Announces the key itself; the values read from the node are announced separately by rewatch().
  emit keyChanged();
  rewatch();
}

void QuestBuilder::setNode(const QString& node) {
  if (node == node_) return;
  node_ = node;
  emit keyChanged();
  rewatch();
}

void QuestBuilder::componentComplete() {
  complete_ = true;
  rewatch();
}

void QuestBuilder::rewatch() {
  // QML assigns the properties one by one before componentComplete(). Waiting for it avoids a
  // watch on a half-set key, such as a new community with the default node "group".
  if (!complete_) return;
  // Dropped first, so a key that yields no id leaves no watch on the previous node. The callback
  // may capture this because the watch is owned by this object.
  watch_.reset();
  if (const auto id = guideNodeId(communityId_, node_))
    watch_ = std::make_unique<quest::QuestWatch>(*id, [this] { emit changed(); });
  // A new key changes all the derived values at once, even when no node exists yet and nothing
  // else would announce it.
  emit changed();
}

// Two conditions: a key that gave an id, and a node that is there already. The getters below test
// this before they use the node.
bool QuestBuilder::exists() const { return watch_ && watch_->node(); }

QString QuestBuilder::status() const {
  if (!exists()) return {};
  switch (watch_->node()->status()) {
    case quest::QuestStatus::inactive:
      return QStringLiteral("inactive");
    case quest::QuestStatus::activated:
      return QStringLiteral("activated");
    case quest::QuestStatus::completed:
      return QStringLiteral("completed");
  }
  return {};
}

bool QuestBuilder::completed() const { return exists() && watch_->node()->status() == quest::QuestStatus::completed; }

int QuestBuilder::progress() const {
  // Only a group has progress; for a single task the cast gives null and the result is 0, as it is
  // for a missing node. total() and progressInPercent() work the same way.
  const auto* group = exists() ? dynamic_cast<const quest::QuestGroup*>(watch_->node().get()) : nullptr;
  return group ? group->progress() : 0;
}

int QuestBuilder::total() const {
  const auto* group = exists() ? dynamic_cast<const quest::QuestGroup*>(watch_->node().get()) : nullptr;
  return group ? int(group->children().size()) : 0;
}

double QuestBuilder::progressInPercent() const {
  const auto* group = exists() ? dynamic_cast<const quest::QuestGroup*>(watch_->node().get()) : nullptr;
  return group ? group->progressInPercent() : 0.0;
}

CommunityGuide::CommunityGuide(QObject* parent) : QObject(parent) {
  GlobalEvents::instance().subscribe<GlobalEventBadgeAcquired>(this, [this](const GlobalEventBadgeAcquired& e) {
    emit badgeAcquired(QString::fromStdString(e.badgeName), QString::fromStdString(e.icon));
  });
}

bool CommunityGuide::panelVisible(bool visitor, bool mobileBrowser, bool exists, bool completed) {
  return !visitor && !mobileBrowser && exists && !completed;
}

QVariantMap CommunityGuide::sheetState(double progressInPercent, int progress) {
  // The fraction runs to 1, not 100: with two of three quests done it is about 0.67, and the sheet
  // shows the step text with progress. From 1.0 on progress is not used.
  const bool complete = progressInPercent >= 1.0;
  const QString svg = QStringLiteral("qrc:/qt-project.org/imports/Korvella/Components/assets/svg/%1_Light.svg");
  return {
      {QStringLiteral("complete"), complete},
      {QStringLiteral("illustration"), svg.arg(complete ? QStringLiteral("Acknowledge") : QStringLiteral("Celebrate"))},
      {QStringLiteral("title"), complete ? l10n::tr().questSheetDoneTitle() : l10n::tr().questSheetTitle()},
      {QStringLiteral("subtitle"),
       complete ? l10n::tr().questSheetDoneSubtitle() : l10n::tr().questSheetSteps(progress)}};
}

QVariantList CommunityGuide::tasks() {
  QVariantList out;
  for (int i = 0; i < int(std::size(kGuideTasks)); ++i)
    out.append(QVariantMap{{QStringLiteral("node"), QString::fromLatin1(kGuideTasks[i].node)},
                           {QStringLiteral("title"), taskTitle(i)},
                           {QStringLiteral("icon"), kGuideTasks[i].icon},
                           // The invitation is a sheet over the guide, which reports the step as it closes.
                           {QStringLiteral("invite"), kGuideTasks[i].quest == bl::CommunityGuideQuest::inviteFriend}});
  return out;
}

// Lays the text out line by line until it ends or the permitted number of lines is reached. Text
// that fits comes back unchanged, without inserted breaks; only a cut text is rebuilt from its
// lines. An empty text, or a width or line count that is not positive, is returned as it is.
QString CommunityGuide::elideToLines(const QString& text, const QFont& font, double width, int lines) {
  if (text.isEmpty() || width <= 0 || lines <= 0) return text;
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList shown;
  QString result = text;
  layout.beginLayout();
  for (int n = 1;; ++n) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The width has to be set before the line's length is read, as this is what fits the text into
    // the line.
    line.setLineWidth(width);
    if (n == lines) {
      // The last permitted line takes all the remaining text, not just its own part, so that
      // elidedText sees whether more follows. With lines = 2 and text for three lines, rest covers
      // the second and third; it is shortened and joined to the first. If rest fits the width it
      // comes back equal and the original text stands.
      const QString rest = text.mid(line.textStart());
      const QString last = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
      if (last != rest) {
        shown.append(last);
        result = shown.join(QLatin1Char('\n'));
      }
      break;
    }
    // Trimmed because a wrapped line keeps the space it was broken at.
    shown.append(text.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return result;
}

QString CommunityGuide::taskLocation(int index, const QString& communityId) {
  if (communityId.isEmpty()) return {};
  switch (index) {
    case 0:
      return routes::ChannelsManagerPageRoute{communityId}.location();
    case 1:
      return routes::CommunityRolesSettingRoute{communityId}.location();
    // The invitation, index 2, has no route since it opens as a sheet; unknown indices end here
    // too, and openTask does nothing for an empty location.
    default:
      return {};
  }
}

void CommunityGuide::openTask(int index, const QString& communityId) {
  const QString location = taskLocation(index, communityId);
  if (location.isEmpty()) return;
  log::info("[Quest] open task " + location.toStdString());
  if (auto* router = utils::rootRouter()) router->pushLocation(location);
}

void CommunityGuide::confirm(const QString& communityId) {
  if (communityId.isEmpty()) return;
  try {
    // No particular step is passed, as this reports the confirmation itself and not one of the
    // tasks.
    bl::reportCommunityGuideStep(communityId.toStdString(), std::nullopt);
  } catch (const std::logic_error& e) {
    // Pressed while the engine was delivering an announcement: nothing changed.
    log::warning(std::string("[Quest] confirmation not taken: ") + e.what());
  }
}

// Sorts the icon by its form: "badges/a.png" has no scheme and is returned as a key, "/a.png" and
// "//host/a.png" give empty, and a full address must pass the scheme and host checks below. The
// result is trimmed, and empty means there is no icon to load.
QString CommunityGuide::badgeIcon(const QString& icon) {
  const QString trimmed = icon.trimmed();
  if (trimmed.isEmpty()) return {};
  const QUrl url(trimmed);
  if (!url.isValid()) return {};
  // A key without a scheme resolves under the file service; a leading "/" would be a local path.
  if (url.scheme().isEmpty()) return trimmed.startsWith(QLatin1Char('/')) ? QString() : trimmed;
  // Leaves out schemes such as "file" or "data" before any host is compared.
  if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) return {};
  // Either of the two configured bases will do; one that is empty matches nothing, because
  // sameHost rejects it.
  if (sameHost(url, design::AppImage::kCDNUrl()) || sameHost(url, design::AppImage::secondCdnUrl())) return trimmed;
  return {};
}

}  // namespace korvella::quest_page
