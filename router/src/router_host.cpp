#include "router/src/router_host.h"

#include <QtCore/QTimer>

#include <algorithm>

#include "router/src/page_geometry.h"

namespace korvella::router {

namespace {

bool isOpaque(const StackEntry& e, PageKind kind) {
  if (e.match.isError()) return true;
  return kind != PageKind::dialog && kind != PageKind::modalSheet && kind != PageKind::transparent;
}

PageSpec pageOf(const StackEntry& e) {
  if (e.match.isError() || !e.match.node->page) return {};
  return e.match.node->page(e.match.state, e.match.route);
}

QString sheetName(SheetForm s) {
  switch (s) {
    case SheetForm::compact:
      return QStringLiteral("compact");
    case SheetForm::fullsize:
      return QStringLiteral("fullsize");
    case SheetForm::none:
      break;
  }
  return {};
}

QVariantMap frameMap(const DialogFrame& f) {
  if (!f.present()) return {};
  return {{QStringLiteral("width"), f.width},
          {QStringLiteral("widthType"), f.widthType},
          {QStringLiteral("maxHeight"), f.maxHeight ? QVariant(*f.maxHeight) : QVariant()},
          {QStringLiteral("padding"), QVariantMap{{QStringLiteral("left"), f.paddingLeft},
                                                  {QStringLiteral("top"), f.paddingTop},
                                                  {QStringLiteral("right"), f.paddingRight},
                                                  {QStringLiteral("bottom"), f.paddingBottom}}},
          {QStringLiteral("closeButton"), f.closeButton},
          {QStringLiteral("clip"), f.clip},
          {QStringLiteral("background"), f.background},
          {QStringLiteral("titleKey"), f.titleKey}};
}

QString describeParameters(const RouteState& s, const PageSpec& page) {
  QStringList lines;
  QStringList keys = s.pathParameters.keys();
  keys.sort();
  for (const auto& k : keys) lines << k + QStringLiteral(": ") + s.pathParameters.value(k);
  for (const auto& [k, v] : s.queryParameters) lines << k + QStringLiteral(": ") + v;
  for (const auto& [k, v] : page.screenArguments) lines << k + QStringLiteral(": ") + v;
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

PageStackModel::PageStackModel(Router& router, const QHash<QString, QUrl>& screens, QObject* parent)
    : QAbstractListModel(parent), router_(router), screens_(screens) {
  connect(&router_, &Router::configurationChanged, this, &PageStackModel::sync);
  sync();
}

PageStackModel::Row PageStackModel::rowFor(const StackEntry& e) const {
  Row r;
  r.pageKey = e.pageKey;
  r.location = e.match.state.uri;
  if (e.match.isError()) {
    r.kind = pageKindName(PageKind::standard);
    r.isError = true;
    r.errorText = e.match.error;
    r.errorKind = e.match.errorKind == RouteErrorKind::unknown      ? QStringLiteral("unknown")
                  : e.match.errorKind == RouteErrorKind::unreadable ? QStringLiteral("unreadable")
                                                                    : QStringLiteral("redirectLoop");
    return r;
  }
  const PageSpec page = pageOf(e);
  r.kind = pageKindName(page.kind);
  r.dialog = page.dialog;
  r.frame = frameMap(page.frame);
  r.lightTheme = page.lightTheme;
  r.fullscreenDialog = page.fullscreenDialog;
  r.sheet = sheetName(page.sheet);
  r.swipeDismissible = page.swipeDismissible;
  r.routeName = e.match.node->name;
  r.fullPath = e.match.state.fullPath;
  r.parameters = describeParameters(e.match.state, page);
  r.screenName = screenOf(*e.match.node);
  r.screen = screens_.value(r.screenName);
  r.inShell = e.match.shell != nullptr;
  return r;
}

void PageStackModel::sync() {
  const auto& config = router_.configuration();
  std::vector<Row> next;
  next.reserve(config.size());
  for (const auto& e : config) next.push_back(rowFor(e));
  bool opaqueAbove = false;
  for (std::size_t i = next.size(); i-- > 0;) {
    next[i].covered = i + 1 < next.size();
    next[i].coveredByOpaque = opaqueAbove;
    const PageSpec page = pageOf(config[i]);
    if (isOpaque(config[i], page.kind)) opaqueAbove = true;
    derive(next[i], i);
  }
  // Rows keep their identity by page key, so QML keeps the pages below.
  std::size_t prefix = 0;
  while (prefix < rows_.size() && prefix < next.size() && rows_[prefix].pageKey == next[prefix].pageKey) ++prefix;
  // Fading pages closed by a plain pop stay on top while they fade out; any other change of the stack
  // ends their fade at once.
  const QString fade = pageKindName(PageKind::fade);
  const bool fadingOut = prefix == next.size() && prefix < rows_.size() &&
                         std::all_of(rows_.begin() + static_cast<std::ptrdiff_t>(prefix), rows_.end(),
                                     [&fade](const Row& r) { return r.kind == fade && !r.isError; });
  const std::size_t kept = fadingOut ? rows_.size() : prefix;
  if (kept < rows_.size()) {
    beginRemoveRows({}, static_cast<int>(kept), static_cast<int>(rows_.size() - 1));
    rows_.resize(kept);
    endRemoveRows();
  }
  for (std::size_t i = prefix; i < kept; ++i) {
    if (rows_[i].leaving) continue;
    rows_[i].leaving = true;
    derive(rows_[i], i);
    emit dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)));
    QTimer::singleShot(kFadeOutMs, this, [this, key = rows_[i].pageKey] { dropLeaving(key); });
  }
  for (std::size_t i = 0; i < prefix; ++i) {
    if (rows_[i] == next[i]) continue;
    rows_[i] = next[i];
    emit dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)));
  }
  if (prefix < next.size()) {
    beginInsertRows({}, static_cast<int>(prefix), static_cast<int>(next.size() - 1));
    for (std::size_t i = prefix; i < next.size(); ++i) rows_.push_back(next[i]);
    endInsertRows();
  }
}

void PageStackModel::derive(Row& r, std::size_t position) {
  const bool dialog = r.kind == pageKindName(PageKind::dialog);
  const bool modalSheet = r.kind == pageKindName(PageKind::modalSheet);
  r.form = modalSheet   ? (r.sheet.isEmpty() ? QStringLiteral("modalSheet") : QStringLiteral("sheet"))
           : dialog     ? QStringLiteral("dialog")
           : r.kind == pageKindName(PageKind::swipeable) ? QStringLiteral("swipeable")
                                                         : QStringLiteral("plain");
  r.opaque = r.isError || (!dialog && !modalSheet && r.kind != pageKindName(PageKind::transparent));
  r.entrance = position == 0                                   ? 0
               : r.kind == pageKindName(PageKind::standard) ? (r.fullscreenDialog ? 2 : 1)
               : r.kind == pageKindName(PageKind::fade)     ? 3
                                                            : 0;
  r.coversShell = r.opaque && !r.inShell && !r.leaving && !r.coveredByOpaque;
}

void PageStackModel::dropLeaving(const QString& pageKey) {
  const auto it = std::find_if(rows_.begin(), rows_.end(),
                               [&pageKey](const Row& r) { return r.leaving && r.pageKey == pageKey; });
  if (it == rows_.end()) return;
  const int row = static_cast<int>(it - rows_.begin());
  beginRemoveRows({}, row, row);
  rows_.erase(it);
  endRemoveRows();
}

int PageStackModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant PageStackModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const Row& r = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case PageKeyRole:
      return r.pageKey;
    case KindRole:
      return r.kind;
    case RouteNameRole:
      return r.routeName;
    case LocationRole:
      return r.location;
    case FullPathRole:
      return r.fullPath;
    case ParametersRole:
      return r.parameters;
    case ScreenRole:
      return r.screen;
    case ScreenNameRole:
      return r.screenName;
    case IsErrorRole:
      return r.isError;
    case ErrorTextRole:
      return r.errorText;
    case ErrorKindRole:
      return r.errorKind;
    case InShellRole:
      return r.inShell;
    case BarrierDismissibleRole:
      return r.dialog.barrierDismissible;
    case BorderRadiusRole:
      return r.dialog.borderRadius;
    case TransparentRole:
      return r.dialog.transparent;
    case RemovePaddingRole:
      return r.dialog.removePadding;
    case HideWhenCoveredRole:
      return r.dialog.hideWhenCovered;
    case CoveredRole:
      return r.covered;
    case CoveredByOpaqueRole:
      return r.coveredByOpaque;
    case FrameRole:
      return r.frame;
    case LightThemeRole:
      return r.lightTheme;
    case FullscreenDialogRole:
      return r.fullscreenDialog;
    case SheetRole:
      return r.sheet;
    case SwipeDismissibleRole:
      return r.swipeDismissible;
    case LeavingRole:
      return r.leaving;
    case FormRole:
      return r.form;
    case OpaqueRole:
      return r.opaque;
    case EntranceRole:
      return r.entrance;
    case CoversShellRole:
      return r.coversShell;
    default:
      return {};
  }
}

QHash<int, QByteArray> PageStackModel::roleNames() const {
  return {{PageKeyRole, "pageKey"},
          {KindRole, "kind"},
          {RouteNameRole, "routeName"},
          {LocationRole, "location"},
          {FullPathRole, "fullPath"},
          {ParametersRole, "parameters"},
          {ScreenRole, "screen"},
          {ScreenNameRole, "screenName"},
          {IsErrorRole, "isError"},
          {ErrorTextRole, "errorText"},
          {ErrorKindRole, "errorKind"},
          {InShellRole, "inShell"},
          {BarrierDismissibleRole, "barrierDismissible"},
          {BorderRadiusRole, "borderRadius"},
          {TransparentRole, "transparent"},
          {RemovePaddingRole, "removePadding"},
          {HideWhenCoveredRole, "hideWhenCovered"},
          {CoveredRole, "covered"},
          {CoveredByOpaqueRole, "coveredByOpaque"},
          {FrameRole, "frame"},
          {LightThemeRole, "lightTheme"},
          {FullscreenDialogRole, "fullscreenDialog"},
          {SheetRole, "sheet"},
          {SwipeDismissibleRole, "swipeDismissible"},
          {LeavingRole, "leaving"},
          {FormRole, "form"},
          {OpaqueRole, "opaque"},
          {EntranceRole, "entrance"},
          {CoversShellRole, "coversShell"}};
}

RouterHost::RouterHost(Router& router, QObject* parent) : QObject(parent), router_(router), model_(router, screens_) {
  connect(&router_, &Router::configurationChanged, this, &RouterHost::currentLocationChanged);
}

void RouterHost::registerScreen(const QString& screenName, const QUrl& url) {
  screens_.insert(screenName, url);
  model_.sync();
}

QUrl RouterHost::shellScreen() const {
  for (const auto& e : router_.configuration())
    if (e.match.shell) return screens_.value(screenOf(*e.match.shell));
  return {};
}

bool RouterHost::popPage(const QString& pageKey, const QVariant& result) {
  const auto& config = router_.configuration();
  if (config.empty() || config.back().pageKey != pageKey) return false;
  return router_.pop(result);
}

QVariantMap RouterHost::swipeRelease(double value, double velocity, bool isCurrent, bool isActive) const {
  const SwipeEnd end = swipeDragEnd(value, velocity, isCurrent, isActive);
  return {{QStringLiteral("stays"), end.stays},
          {QStringLiteral("pop"), end.pop},
          {QStringLiteral("durationMs"), end.durationMs}};
}

bool RouterHost::swipeAllowed(bool isFirst, bool isFullscreenDialog, bool isFullyShown,
                              bool otherGestureRunning) const {
  return swipeBackAllowed(isFirst, isFullscreenDialog, isFullyShown, otherGestureRunning);
}

}  // namespace korvella::router
