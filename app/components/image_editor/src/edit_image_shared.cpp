/*
 * Supplies the colours, sizes and crop ratios the editor offers and decides which picture address
 * may be opened. Permission rests on two lists that live as long as the process, one of folders
 * and one of single files. The allow functions extend them and openableSource compares against
 * them, so a file must be allowed before its address is checked. EditImagePalette forwards to the
 * free functions and wraps their lists as variants for QML.
 */
#include "app/components/image_editor/src/edit_image_shared.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <algorithm>
#include <cmath>

#include "app/components/image_editor/src/edit_image_controller.h"
#include "app/hooks/hooks.h"
#include "app/routes/generated/app_routes.h"
#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::image_editor {

QVector<QRgb> presetColors() {
  return {0xFFE53935, 0xFFFFC107, 0xFF4CAF50, 0xFF2196F3, 0xFF000000, 0xFF424242, 0xFFFFFFFF};
}

// Compares the relative luminance of the sRGB colour, linearised per channel, with 0.5. Amber
// 0xFFFFC107 comes to about 0.59 and gets a black glyph; green 0xFF4CAF50 comes to about 0.33 and
// gets a white one.
bool checkIsBlack(QRgb swatch) {
  auto linear = [](int c) {
    const double s = c / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  const double luminance =
      0.2126 * linear(qRed(swatch)) + 0.7152 * linear(qGreen(swatch)) + 0.0722 * linear(qBlue(swatch));
  return luminance > 0.5;
}

double brushWidthAt(double x, double width) {
  const double track = width - 2 * kBrushInset;
  // A slider no wider than its two insets has no track; returning here avoids a division by zero
  // and a clamp with crossed bounds.
  if (track <= 0) return kBrushMin;
  const double along = std::clamp(x - kBrushInset, 0.0, track);
  // With a width of 296 the track is 200, so x = 148 lies halfway and gives 30.
  return along / track * (kBrushMax - kBrushMin) + kBrushMin;
}

// Inverse of brushWidthAt along the track: 30 gives 0.5. Values outside the brush range are not
// clamped.
double brushFraction(double value) { return (value - kBrushMin) / (kBrushMax - kBrushMin); }

QVector<CropPreset> cropPresets() {
  return {{l10n::tr().imageEditorCropFree(), -1, 0xF13C}, {QStringLiteral("1:1"), 1, 0xF28E},
          {QStringLiteral("3:4"), 0.75, 0xF2CF},          {QStringLiteral("4:3"), 4.0 / 3, 0xF22E},
          {QStringLiteral("9:16"), 0.5625, 0xF237},       {QStringLiteral("16:9"), 16.0 / 9, 0xF1CD}};
}

// Any negative ratio counts as free; the others match within a tolerance because 4:3 and 16:9 have
// no exact double.
bool cropPresetSelected(double presetRatio, double currentRatio) {
  if (presetRatio < 0) return currentRatio < 0;
  return std::abs(currentRatio - presetRatio) < 0.001;
}

QVector<int> fontSizes() { return {12, 16, 24, 36, 48, 60, 72, 96}; }
QVector<int> thicknesses() { return {4, 8, 12}; }

namespace {
QStringList& pickedFolders() {
  static QStringList folders;
  return folders;
}
QStringList& offeredEditorFiles() {
  static QStringList files;
  return files;
}
}  // namespace

void allowPickedFolder(const QString& folder) {
  if (!folder.isEmpty() && !pickedFolders().contains(folder)) pickedFolders().push_back(folder);
}

void allowPickedFile(const QString& file) {
  // The canonical path is empty for a file that does not exist, so such a file is never listed.
  // openableSource looks up the same canonical form.
  const QString canonical = QFileInfo(file).canonicalFilePath();
  if (!canonical.isEmpty() && !offeredEditorFiles().contains(canonical)) offeredEditorFiles().push_back(canonical);
}

QCoro::Task<std::optional<QString>> editOfferedPicture(QString file) {
  router::Router* router = hooks::hookRouter();
  if (!router || file.isEmpty()) co_return std::nullopt;
  // Must come before the push, so that the file is already listed when the route opens.
  allowPickedFile(file);
  const routes::EditImageRoute route{file, std::nullopt};
  co_return co_await router->push<QString>(route.location(), route.extraValue());
}

QStringList applicationFolders() {
  QStringList folders{
      QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
      QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/korvella"),
      privateTempFolder()};
  folders += pickedFolders();
  return folders;
}

QUrl openableSource(const QString& url, const QStringList& allowedFolders) {
  if (url.startsWith(QStringLiteral("https://"))) {
    const QUrl address(url, QUrl::StrictMode);
    return address.isValid() && !address.host().isEmpty() ? address : QUrl();
  }
  const QString local = url.startsWith(QStringLiteral("file://")) ? QUrl(url).toLocalFile() : url;
  // Resolves links and ".." first, so the comparisons below see where the file really lies.
  const QString canonical = QFileInfo(local).canonicalFilePath();
  if (canonical.isEmpty() || !QFileInfo(canonical).isFile()) return {};
  if (offeredEditorFiles().contains(canonical)) return QUrl::fromLocalFile(canonical);
  for (const QString& folder : allowedFolders) {
    const QString root = QFileInfo(folder).canonicalFilePath();
    // The added slash keeps "/a/cache2/x" out of "/a/cache". An empty root has to be skipped,
    // since it would leave just "/" and match every absolute path.
    if (!root.isEmpty() && canonical.startsWith(root + QLatin1Char('/'))) return QUrl::fromLocalFile(canonical);
  }
  return {};
}

QVariantList EditImagePalette::colors() const {
  QVariantList out;
  for (QRgb c : presetColors())
    out << QVariantMap{{QStringLiteral("hex"), QColor::fromRgba(c).name(QColor::HexArgb)},
                       {QStringLiteral("checkBlack"), checkIsBlack(c)}};
  return out;
}

QVariantList EditImagePalette::fontSizes() const {
  QVariantList out;
  // The namespace is needed: unqualified, the name would find this member instead of the free
  // function.
  for (int s : image_editor::fontSizes()) out << s;
  return out;
}

QVariantList EditImagePalette::thicknesses() const {
  QVariantList out;
  for (int s : image_editor::thicknesses()) out << s;
  return out;
}

}  // namespace korvella::image_editor
