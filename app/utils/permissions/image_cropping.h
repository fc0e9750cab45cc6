// Picking one picture and cropping it to the shape a screen needs; the cropped bytes become a temporary file.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace korvella::app::permissions {

// A file the platform picker gave: a path, a name and maybe a MIME type.
struct PickedFile {
  QString path;
  QString name;
  std::optional<QString> mimeType;
};

struct CropAspectRatio {
  double width = 1, height = 1;
};
// Community banners: 254 by 127.
inline constexpr CropAspectRatio kCropAspectRatioPresetBanner{254, 127};

struct DesktopImageCropperConfig {
  std::optional<CropAspectRatio> aspectRatio;
  std::optional<int> maxWidth, maxHeight;
};

// What cropping reaches outside itself; tests script them.
struct CroppingPorts {
  // The open-file dialog limited to images; none when cancelled.
  std::function<QCoro::Task<std::optional<PickedFile>>()> pickImage;
  // The crop dialog; the cropped bytes, none when cancelled.
  std::function<QCoro::Task<std::optional<QByteArray>>(DesktopImageCropperConfig config, PickedFile file)> cropImage;
  // Whether pictures may be read; unset: allowed.
  std::function<QCoro::Task<bool>()> photoPermission;
  // The temporary folder; unset: the system's.
  QString temporaryFolder;
};
CroppingPorts& croppingPorts();

// The image-picking permission step: the photo permission, its dialog already shown when refused.
QCoro::Task<bool> imagePickingPermission();

// Where crops are written: the port's folder, else this user's own 0700 folder under the system's temporary one.
QString croppedFilesFolder();

// Removes a crop once it is no longer needed; any file outside the crop folder is left alone.
void removeCroppedFile(const QString& path);

// The bytes written to a new temporary file named after `name` with the time and a random part; its MIME type
// follows the bytes' encoding.
QCoro::Task<PickedFile> createCroppedXFile(QByteArray bytes, QString name);

struct PickAndCropOptions {
  bool ignoreGif = false;
  std::optional<double> maxWidth, maxHeight;
};
QCoro::Task<std::optional<PickedFile>> pickAndCropFile(std::optional<CropAspectRatio> ratio,
                                                       PickAndCropOptions options = {});

}  // namespace korvella::app::permissions
