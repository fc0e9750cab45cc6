// What both editor pages share besides the controller: the palette, the brush slider's arithmetic, the
// crop presets and the check of which pictures the editor may open.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariantList>
#include <QtCore/QVector>
#include <QtGui/QColor>

#include <optional>

#include <qcoro/qcorotask.h>

namespace korvella::image_editor {

QVector<QRgb> presetColors();
// The check glyph on a swatch is black on light swatches, white on dark ones.
bool checkIsBlack(QRgb swatch);

inline constexpr double kBrushMin = 10;
inline constexpr double kBrushMax = 50;
inline constexpr double kBrushInset = 48;
// The width a touch at x (from the slider's left edge, inset included) on a slider of width w chooses.
double brushWidthAt(double x, double width);
double brushFraction(double value);

struct CropPreset {
  QString label;
  double ratio;  // negative: free
  int glyph;
};
QVector<CropPreset> cropPresets();
bool cropPresetSelected(double presetRatio, double currentRatio);

QVector<int> fontSizes();
QVector<int> thicknesses();

// The picture the editor opens: an https address, or a local file inside one of the given folders once
// links are resolved; an empty address otherwise, so that no path from outside reaches a file elsewhere.
QUrl openableSource(const QString& url, const QStringList& allowedFolders);
// The application's cache and temporary folders and the folders of files the user picked.
QStringList applicationFolders();
void allowPickedFolder(const QString& folder);
// One file the user offered (picked, dropped or pasted) may be opened, however it was reached.
void allowPickedFile(const QString& file);
// Opens the editor route without an action on a file the user offered; the edited file, none when the
// editor was left without one.
QCoro::Task<std::optional<QString>> editOfferedPicture(QString file);

// The palette and the brush slider for QML.
class EditImagePalette : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // {hex, checkBlack} per swatch, in palette order.
  Q_INVOKABLE QVariantList colors() const;
  Q_INVOKABLE bool same(const QColor& a, const QColor& b) const { return a.rgba() == b.rgba(); }
  Q_INVOKABLE double brushWidthAt(double x, double width) const { return image_editor::brushWidthAt(x, width); }
  Q_INVOKABLE double brushFraction(double value) const { return image_editor::brushFraction(value); }
  Q_INVOKABLE QVariantList fontSizes() const;
  Q_INVOKABLE QVariantList thicknesses() const;
};

}  // namespace korvella::image_editor
