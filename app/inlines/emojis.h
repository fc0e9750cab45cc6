// The fixed set of named emoji that messages, reactions and pickers share, and where each one's picture lives.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <span>

namespace korvella::inlines {

class Emojis {
 public:
  static const Emojis& instance();

  // The names in display order; pickers list them in this order.
  const QStringList& allList() const { return names_; }
  // Exact and case-sensitive.
  bool containName(QStringView name) const;
  // No membership test: any name gets a path.
  static QString getAssetPath(const QString& name);
  // The picture as the QML engine and rich text load it: the asset inside the resources.
  static QString getAssetUrl(const QString& name);
  // Decode width of a picture shown `size` wide (or at `decodeSize`) on a screen of `devicePixelRatio`.
  static int decodeWidth(double size, double devicePixelRatio, double decodeSize = 0);

 private:
  Emojis();
  QStringList names_;
  QStringList urls_;
  qsizetype indexOf(QStringView name) const;
};

}  // namespace korvella::inlines
