#include "kvl_design/src/components/painted/section_dividers.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include <algorithm>

namespace korvella::design {

namespace {

// A divider is a plain Rectangle, made from one component per engine with nothing bound: the lines look as the
// rectangles of the rest of the page do under every renderer.
QQuickItem* makeLine(QQuickItem* owner, const QColor& color) {
  QQmlEngine* engine = qmlEngine(owner);
  if (!engine) return nullptr;
  static const QString name = QStringLiteral("kvlSectionDividerLine");
  auto* component = engine->findChild<QQmlComponent*>(name, Qt::FindDirectChildrenOnly);
  if (!component) {
    component = new QQmlComponent(engine, engine);
    component->setObjectName(name);
    component->setData("import QtQuick\nRectangle { objectName: \"sectionDivider\"; visible: false }", QUrl());
  }
  auto* line = qobject_cast<QQuickItem*>(component->create(qmlContext(owner)));
  if (!line) return nullptr;
  QQmlEngine::setObjectOwnership(line, QQmlEngine::CppOwnership);
  line->setParent(owner);
  line->setParentItem(owner);
  line->setProperty("color", color);
  return line;
}

}  // namespace

SectionDividers::SectionDividers(QQuickItem* parent) : QQuickItem(parent) {}

QVariantList SectionDividers::rows() const {
  QVariantList list;
  list.reserve(qsizetype(rows_.size()));
  for (const auto& row : rows_) list.append(QVariant::fromValue(row.data()));
  return list;
}

void SectionDividers::setRows(const QVariantList& rows) {
  std::vector<QPointer<QQuickItem>> next;
  next.reserve(std::size_t(rows.size()));
  for (const QVariant& entry : rows) next.emplace_back(qobject_cast<QQuickItem*>(entry.value<QObject*>()));
  const auto listed = [](const std::vector<QPointer<QQuickItem>>& list, const QQuickItem* row) {
    return std::any_of(list.begin(), list.end(), [row](const auto& r) { return r == row; });
  };
  for (const auto& row : rows_)
    if (row && !listed(next, row)) disconnect(row, nullptr, this, nullptr);
  for (const auto& row : next)
    if (row && !listed(rows_, row)) watch(row);
  rows_ = std::move(next);
  // A place for a line a row: lines beyond the list go, those within it stay the same items. A line is made
  // when its row first shows one: the last row and the helpers without a height (a Repeater) never do.
  while (lines_.size() > rows_.size()) {
    delete lines_.back();
    lines_.pop_back();
  }
  lines_.resize(rows_.size(), nullptr);
  place();
  emit rowsChanged();
}

void SectionDividers::watch(QQuickItem* row) {
  connect(row, &QQuickItem::visibleChanged, this, &SectionDividers::place);
  connect(row, &QQuickItem::yChanged, this, &SectionDividers::place);
  connect(row, &QQuickItem::heightChanged, this, &SectionDividers::place);
  connect(row, &QObject::destroyed, this, &SectionDividers::place);
}

void SectionDividers::setRowsItem(QQuickItem* item) {
  if (rowsItem_ == item) return;
  if (rowsItem_) disconnect(rowsItem_, nullptr, this, nullptr);
  rowsItem_ = item;
  if (item) connect(item, &QQuickItem::yChanged, this, &SectionDividers::place);
  place();
  emit rowsItemChanged();
}

void SectionDividers::setColor(const QColor& color) {
  if (color_ == color) return;
  color_ = color;
  for (QQuickItem* line : lines_)
    if (line) line->setProperty("color", color);
  emit colorChanged();
}

void SectionDividers::setThickness(qreal thickness) {
  if (thickness_ == thickness) return;
  thickness_ = thickness;
  place();
  emit thicknessChanged();
}

void SectionDividers::geometryChange(const QRectF& next, const QRectF& old) {
  QQuickItem::geometryChange(next, old);
  if (next.width() != old.width()) place();
}

// Rows move, hide and grow one by one as a page lays out: the lines are placed once, before the next frame.
void SectionDividers::place() { polish(); }

void SectionDividers::updatePolish() {
  int lastShown = -1;
  for (int i = int(rows_.size()) - 1; i >= 0; --i) {
    const QQuickItem* row = rows_[std::size_t(i)];
    if (row && row->isVisible() && row->height() > 0) {
      lastShown = i;
      break;
    }
  }
  const qreal top = rowsItem_ ? rowsItem_->y() : 0;
  for (std::size_t i = 0; i < lines_.size() && i < rows_.size(); ++i) {
    const QQuickItem* row = rows_[i];
    const bool shown = row && int(i) < lastShown && row->isVisible() && row->height() > 0;
    if (!lines_[i] && shown) lines_[i] = makeLine(this, color_);
    QQuickItem* line = lines_[i];
    if (!line) continue;
    line->setVisible(shown);
    line->setY(row ? top + row->y() + row->height() : 0);
    line->setSize({width(), thickness_});
  }
}

}  // namespace korvella::design
