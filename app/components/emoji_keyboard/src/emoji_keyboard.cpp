/*
 * Slices the built-in emoji list into equal rows for QML and turns a name into its asset URL, with
 * an empty URL for a blank cell.
 */
#include "app/components/emoji_keyboard/src/emoji_keyboard.h"

#include "app/inlines/emojis.h"

namespace korvella::im {

std::vector<QStringList> emojiRows(const QStringList& names, int columns) {
  std::vector<QStringList> rows;
  // A step of zero would loop forever.
  if (columns <= 0) return rows;
  for (qsizetype i = 0; i < names.size(); i += columns) {
    // mid() stops at the end of the list: 9 names in 7 columns leave a second row of 2, padded
    // with 5 blanks.
    QStringList row = names.mid(i, columns);
    while (row.size() < columns) row << QString();
    rows.push_back(std::move(row));
  }
  return rows;
}

QVariantList EmojiKeyboardModel::rows() const {
  QVariantList out;
  for (const auto& row : emojiRows(inlines::Emojis::instance().allList(), kColumns)) out << QVariant(row);
  return out;
}

QString EmojiKeyboardModel::url(const QString& name) const {
  return name.isEmpty() ? QString() : inlines::Emojis::getAssetUrl(name);
}

}  // namespace korvella::im
