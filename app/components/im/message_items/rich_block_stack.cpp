/*
 * Stacks rich text blocks vertically and, unless eager() holds, makes delegate items only for
 * blocks near the window's visible area. Other blocks are represented by heights estimated with
 * QTextLayout. A change of blocks or delegates goes through rebuild, which resets the slots; later
 * polish leads to fillView, which makes and drops items and calls place for the positions. slots_
 * and tops_ run parallel to blocks_, so they must be reset together when the blocks change.
 */
#include "rich_block_stack.h"

#include <QtCore/QHash>
#include <QtCore/QMetaProperty>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextLayout>
#include <QtQuick/QQuickWindow>

#include <algorithm>

namespace korvella::im {

namespace {

// The characters a block's markup shows: tags left out, entities read, an inline picture one wide character.
QString shownText(const QString& html) {
  QString out;
  out.reserve(html.size());
  for (qsizetype i = 0; i < html.size(); ++i) {
    const QChar c = html[i];
    if (c == QLatin1Char('<')) {
      const qsizetype end = html.indexOf(QLatin1Char('>'), i);
      // A tag that never closes ends the text here.
      if (end < 0) break;
      if (html.mid(i + 1, 3).compare(QLatin1String("img"), Qt::CaseInsensitive) == 0) out += QChar(0x25A0);
      if (html.mid(i + 1, 2).compare(QLatin1String("br"), Qt::CaseInsensitive) == 0) out += QChar::LineSeparator;
      i = end;
    } else if (c == QLatin1Char('&')) {
      const qsizetype end = html.indexOf(QLatin1Char(';'), i);
      const QStringView name = end > i ? QStringView(html).mid(i + 1, end - i - 1) : QStringView();
      if (name == u"amp") out += QLatin1Char('&');
      else if (name == u"lt") out += QLatin1Char('<');
      else if (name == u"gt") out += QLatin1Char('>');
      else if (name == u"quot") out += QLatin1Char('"');
      else if (name == u"nbsp") out += QChar::Nbsp;
      else if (name.startsWith(u"#")) out += QChar(0x25A0);
      else {
        // Not a known entity, or no semicolon follows: the "&" is kept as text and reading goes on
        // right after it, so "a & b" stays whole.
        out += c;
        continue;
      }
      i = end;
    } else {
      out += c;
    }
  }
  return out;
}

bool isTextBlock(const QVariantMap& block) { return block.value("kind").toString() == QLatin1String("text"); }

}  // namespace

RichBlockLook richBlockLook(const QVariantMap& block) {
  RichBlockLook look;
  const int heading = block.value("heading").toInt();
  // A block gets one look only: heading wins over quote, and quote over list.
  const bool quote = heading == 0 && block.value("quote").toBool();
  const bool listed = heading == 0 && !quote && !block.value("list").toString().isEmpty();
  if (heading == 1) look = {28, 40.0 / 28, true, 0};
  else if (heading == 2) look = {24, 32.0 / 24, true, 0};
  else if (heading > 0) look = {20, 1.4, true, 0};
  // Each level adds 20, starting with 20 for the marker: indent 2 gives 60, and anything from 5 up
  // gives 120.
  if (listed) look.lead = (std::clamp(block.value("indent").toInt(), 0, 5) + 1) * 20;
  else if (quote) look.lead = 11;
  return look;
}

RichBlockMeasure measureRichBlock(const QVariantMap& block, qreal width, const QString& fontFamily) {
  const QString kind = block.value("kind").toString();
  if (kind == QLatin1String("divider")) return {1, 0};
  if (!isTextBlock(block)) {
    const qreal w = block.value("width").toReal(), h = block.value("height").toReal();
    // Scaled down to the width but never up: 800 by 400 at width 600 measures 300 high, and 200 by
    // 100 stays 100. Without both sides known the height is 200.
    const qreal shown = w > 0 && h > 0 ? std::min(h, std::min(w, width) * h / w) : 200;
    return {shown, w > 0 ? std::min(w, width) : 200};
  }
  const RichBlockLook look = richBlockLook(block);
  const QString marker = block.value("list").toString().isEmpty() || block.value("heading").toInt() > 0 ? QString()
                         : block.value("list").toString() == QLatin1String("ordered")
                             ? QString::number(block.value("number").toInt()) + QStringLiteral(". ")
                             : QStringLiteral("\u2022 ");
  const QString text = marker + shownText(block.value("html").toString());
  // Stays positive even when the lead is wider than the block.
  const qreal wrapWidth = std::max<qreal>(1, width - look.lead);
  // The same block at the same width measures the same: bodies built again (a row reused, a list reopened) ask again.
  static QHash<QString, RichBlockMeasure> known;
  // The separator character keeps neighbouring parts from running together into the same key.
  // Anything new that changes the measure must be added to the key, or old results come back for
  // it.
  const QString key = text + QChar(0x1F) + QString::number(look.pixelSize) + QChar(0x1F) + QString::number(wrapWidth) +
                      QChar(0x1F) + fontFamily;
  if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
  QFont font(fontFamily);
  font.setPixelSize(look.pixelSize);
  if (look.demiBold) font.setWeight(QFont::DemiBold);
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  qreal height = 0;
  int lines = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(wrapWidth);
    height += line.height() * look.lineHeight;
    ++lines;
  }
  layout.endLayout();
  // Text that yields no line still takes up the height of one.
  if (lines == 0) height = QFontMetricsF(font).height() * look.lineHeight;
  // The unwrapped width does not depend on the width given: an adaptive body takes its width from it.
  const RichBlockMeasure m{height, std::ceil(QFontMetricsF(font).horizontalAdvance(text)) + look.lead};
  // Bounds the memory by starting over; the next calls simply measure again.
  if (known.size() > 20000) known.clear();
  known.insert(key, m);
  return m;
}

RichBlockStack::RichBlockStack(QQuickItem* parent) : QQuickItem(parent) {}

RichBlockStack::~RichBlockStack() { QObject::disconnect(frameWatch_); }

// Found by its name in make through indexOfSlot, so renaming it here alone would break that
// connection.
void RichBlockStack::blockWidened() { place(); }

void RichBlockStack::setBlocks(const QVariantList& v) {
  blocks_ = v;
  emit blocksChanged();
  rebuild();
}

void RichBlockStack::setDelegates(const QVariantMap& v) {
  delegates_ = v;
  emit delegatesChanged();
  rebuild();
}

void RichBlockStack::setSpacing(qreal v) {
  if (spacing_ == v) return;
  spacing_ = v;
  emit spacingChanged();
  place();
}

void RichBlockStack::setFontFamily(const QString& v) {
  if (fontFamily_ == v) return;
  fontFamily_ = v;
  emit fontFamilyChanged();
  // The width hasn't changed, so without this reset measureAll would return early and keep the
  // heights of the old font.
  measuredWidth_ = -1;
  polish();
}

int RichBlockStack::madeCount() const {
  return int(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.item.isNull(); }));
}

QVariantMap RichBlockStack::look(const QVariantMap& block) const {
  const RichBlockLook l = richBlockLook(block);
  return {{"pixelSize", l.pixelSize}, {"lineHeight", l.lineHeight}, {"demiBold", l.demiBold}, {"lead", l.lead}};
}

void RichBlockStack::componentComplete() {
  QQuickItem::componentComplete();
  rebuild();
}

void RichBlockStack::rebuild() {
  // Properties set while the component is still loading build nothing; componentComplete then
  // builds once with all of them.
  if (!isComponentComplete()) return;
  const int before = madeCount();
  for (Slot& s : slots_) delete s.item.data();
  slots_.assign(size_t(blocks_.size()), Slot{});
  // Old positions belong to the old blocks; left in place, they could give place a wrong anchor
  // and scroll the view.
  tops_.clear();
  measuredWidth_ = -1;
  if (eager()) {
    for (int i = 0; i < int(slots_.size()); ++i) make(i);
  } else {
    measureAll();
    polish();
  }
  place();
  if (madeCount() != before) emit madeCountChanged();
}

void RichBlockStack::measureAll() {
  // Before it has a width (an adaptive body takes it from its widest block) it measures at the widest a body is.
  const qreal w = width() > 0 ? width() : 600;
  if (eager() || measuredWidth_ == w) return;
  measuredWidth_ = w;
  for (int i = 0; i < int(slots_.size()); ++i) {
    Slot& s = slots_[size_t(i)];
    const RichBlockMeasure m = measureRichBlock(blocks_[i].toMap(), w, fontFamily_);
    s.naturalWidth = m.naturalWidth;
    // A made item knows its real height, which an estimate must not overwrite.
    if (!s.item) s.height = m.height;
  }
}

QQuickItem* RichBlockStack::make(int index) {
  const QVariantMap block = blocks_[index].toMap();
  auto* component = qobject_cast<QQmlComponent*>(delegates_.value(block.value("kind").toString()).value<QObject*>());
  // A kind without a delegate stays unmade, and its slot keeps the height it had.
  if (!component) return nullptr;
  QQmlContext* context = component->creationContext() ? component->creationContext() : qmlContext(this);
  QObject* made = component->createWithInitialProperties({{QStringLiteral("block"), block}}, context);
  auto* item = qobject_cast<QQuickItem*>(made);
  if (!item) {
    qWarning("rich text block: %s", qPrintable(component->errorString()));
    delete made;
    return nullptr;
  }
  // The QObject parent owns the item, while the parent item makes it visible in the scene; both
  // are needed.
  item->setParent(this);
  item->setParentItem(this);
  Slot& s = slots_[size_t(index)];
  s.item = item;
  s.height = item->height();
  // The captured index stays valid because slots are only replaced in rebuild, which deletes the
  // items first.
  connect(item, &QQuickItem::heightChanged, this, [this, index] { blockResized(index); });
  const QMetaObject* meta = item->metaObject();
  const int natural = meta->indexOfProperty("naturalWidth");
  // The property is optional for a delegate. Its notify signal is known only at run time, so it is
  // connected through the meta-object.
  if (natural >= 0) {
    s.naturalWidth = item->property("naturalWidth").toReal();
    const QMetaProperty p = meta->property(natural);
    if (p.hasNotifySignal())
      connect(item, p.notifySignal(), this, staticMetaObject.method(staticMetaObject.indexOfSlot("blockWidened()")));
  }
  return item;
}

void RichBlockStack::drop(int index) {
  Slot& s = slots_[size_t(index)];
  if (!s.item) return;
  QQuickItem* item = s.item;
  // The slot keeps its last height, so the blocks below don't move when the item goes.
  // Disconnecting first keeps late signals of the item from changing the slot.
  s.item = nullptr;
  item->disconnect(this);
  item->setParentItem(nullptr);
  item->deleteLater();
}

void RichBlockStack::blockResized(int index) {
  Slot& s = slots_[size_t(index)];
  // place also stores heights, so an equal value means the change is already handled.
  if (!s.item || s.height == s.item->height()) return;
  s.height = s.item->height();
  place();
  if (!eager()) polish();
}

QQuickItem* RichBlockStack::scroller() const {
  // Matched by class name, so the nearest Flickable or a type derived from it, such as a ListView,
  // is found.
  for (QQuickItem* p = parentItem(); p; p = p->parentItem())
    if (p->inherits("QQuickFlickable")) return p;
  return nullptr;
}

qreal RichBlockStack::place() {
  // Setting the implicit height or contentY below can lead back here through geometry changes; the
  // nested call does nothing.
  if (placing_) return 0;
  placing_ = true;
  // The block at the top of the view is the reader's anchor: when blocks above it change height (a made block's
  // real height replacing its measure), the view scrolls by as much, so the text read does not move.
  QQuickItem* flick = eager() ? nullptr : scroller();
  int anchor = -1;
  qreal anchorTop = 0;
  if (flick && !tops_.empty() && tops_.size() == slots_.size()) {
    const qreal viewTop = mapFromItem(flick, QPointF(0, 0)).y();
    if (viewTop > 0) {
      // Finds the last block starting at or above the view's top: with tops 0, 100 and 250 and a
      // view top of 120 it is block 1. The first top is 0 and viewTop is positive, so the index is
      // never negative.
      anchor = int(std::upper_bound(tops_.begin(), tops_.end(), viewTop) - tops_.begin()) - 1;
      anchorTop = tops_[size_t(anchor)];
    }
  }
  tops_.resize(slots_.size());
  qreal y = 0, wide = 0;
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    tops_[i] = y;
    if (s.item) {
      s.item->setY(y);
      s.height = s.item->height();
      const QVariant natural = s.item->property("naturalWidth");
      if (natural.isValid()) s.naturalWidth = natural.toReal();
    }
    wide = std::max(wide, s.naturalWidth);
    y += s.height + (i + 1 < slots_.size() ? spacing_ : 0);
  }
  setImplicitHeight(y);
  // Block 0 always starts at 0 and can't shift. If block 0 grows from 100 to 130 while block 1 is
  // the anchor, the shift is 30 and contentY grows by 30.
  const qreal shift = anchor > 0 ? tops_[size_t(anchor)] - anchorTop : 0;
  if (shift != 0) flick->setProperty("contentY", flick->property("contentY").toReal() + shift);
  // Released before the signal, so a handler that changes the width in response can have the
  // blocks placed again.
  placing_ = false;
  if (widest_ != wide) {
    widest_ = wide;
    emit widestChanged();
  }
  return shift;
}

void RichBlockStack::fillView() {
  if (eager() || slots_.empty() || !window()) return;
  measureAll();
  // Fills tops_ for every slot, which the loop below reads by index.
  place();
  QRectF view = mapRectFromScene(QRectF(0, 0, window()->width(), window()->height()));
  // Lines a wheel turn or two away are made ahead; those a few screens gone are let go.
  constexpr qreal margin = 320;
  const int before = madeCount();
  // A made block's own height can move the ones under it into the view or out of it: a few rounds settle it.
  for (int round = 0; round < 4; ++round) {
    bool changed = false;
    for (size_t i = 0; i < slots_.size(); ++i) {
      const qreal top = tops_[i], bottom = top + slots_[i].height;
      const bool near = bottom >= view.top() - margin && top <= view.bottom() + margin;
      // Items are made within 320 of the view but dropped only beyond 640, so a block at the edge
      // isn't made and destroyed over and over by small scrolls.
      const bool kept = bottom >= view.top() - 2 * margin && top <= view.bottom() + 2 * margin;
      // make stands on the left of "||" so that it runs even when changed is already true.
      if (near && !slots_[i].item) changed = make(int(i)) != nullptr || changed;
      else if (!kept && slots_[i].item) drop(int(i));
    }
    // The view scrolled with the anchor: what is near is looked at again from there.
    view.translate(0, place());
    // Only made items call for another round; a dropped one keeps its height and moves nothing.
    if (!changed) break;
  }
  // Taken after the last placing, so that the scroll done here doesn't look like a new movement on
  // the next frame.
  lastScenePos_ = mapToScene(QPointF(0, 0));
  if (madeCount() != before) emit madeCountChanged();
}

void RichBlockStack::updatePolish() { fillView(); }

void RichBlockStack::geometryChange(const QRectF& now, const QRectF& old) {
  QQuickItem::geometryChange(now, old);
  // Only the width affects wrapping; the implicit height is a result of place.
  if (now.width() != old.width() && !eager()) {
    measureAll();
    place();
    polish();
  }
}

void RichBlockStack::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (change == ItemSceneChange) watchWindow(data.window);
}

void RichBlockStack::watchWindow(QQuickWindow* w) {
  // Cuts the link to the previous window first, so its frames no longer trigger this item.
  QObject::disconnect(frameWatch_);
  if (!w) return;
  // Scrolling moves an ancestor, which tells this item nothing: each frame it looks whether it moved in the window.
  frameWatch_ = connect(w, &QQuickWindow::afterAnimating, this, [this] {
    if (eager() || !isVisible()) return;
    // Comparing one position is cheap enough for each frame; the full pass runs only after a move.
    if (mapToScene(QPointF(0, 0)) != lastScenePos_) fillView();
  });
  polish();
}

}  // namespace korvella::im
