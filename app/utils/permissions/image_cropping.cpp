/*
 * Leads from the photo permission through the picker and the crop dialog to a temporary file with
 * the result. The outside steps are replaceable functions in one shared set of ports, and the flow
 * ends without a file as soon as a step is refused, unset or cancelled. Writing a crop and
 * removing it both ask the same function for the folder, so a change of the folder port in between
 * makes removal pass over earlier crops.
 */
#include "app/utils/permissions/image_cropping.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QRandomGenerator>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "app/utils/permissions/permissions.h"

namespace korvella::app::permissions {

namespace {
bool isGif(const PickedFile& f) {
  // Either sign is enough: "a.gif" declared as image/png still counts as a GIF through its suffix.
  // The path is consulted only when the name is empty.
  if (f.mimeType && f.mimeType->compare(QLatin1String("image/gif"), Qt::CaseInsensitive) == 0) return true;
  return QFileInfo(f.name.isEmpty() ? f.path : f.name).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0;
}
}  // namespace

CroppingPorts& croppingPorts() {
  // Created on first call and shared by the whole process; callers assign through the returned
  // reference.
  static CroppingPorts ports;
  return ports;
}

QString croppedFilesFolder() {
  if (!croppingPorts().temporaryFolder.isEmpty()) return croppingPorts().temporaryFolder;
  // The system's temporary folder is shared with every user: the crops go into one only this user may enter,
  // and a folder of that name someone else made (or a link) is not used.
  const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("korvella-crops-") + QString::number(getuid()));
  const QByteArray path = QFile::encodeName(folder);
  // A folder that already exists is the usual case after the first crop, so EEXIST goes on to the
  // checks below.
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) throw std::runtime_error("cannot make the crop folder");
  struct stat info {};
  // lstat looks at the entry itself; stat would follow a link and report the directory behind it.
  if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
    throw std::runtime_error("the crop folder is not this user's");
  // The owner is checked first, so only this user's folder has its mode changed: one found at 0755
  // is tightened to 0700.
  if ((info.st_mode & 0777) != 0700 && ::chmod(path.constData(), 0700) != 0)
    throw std::runtime_error("cannot close the crop folder");
  return folder;
}

void removeCroppedFile(const QString& path) {
  const QFileInfo file(path);
  // isFile follows links, so a link to a regular file needs its own test.
  if (file.isSymLink() || !file.isFile()) return;
  try {
    // Only the direct parent is compared, so a file in a subfolder of the crop folder stays.
    if (file.absoluteDir() == QDir(croppedFilesFolder())) QFile::remove(file.absoluteFilePath());
  } catch (const std::exception&) {  // no folder of ours: nothing of ours to remove
  }
}

QCoro::Task<PickedFile> createCroppedXFile(QByteArray bytes, QString name) {
  const QString folder = croppedFilesFolder();
  // Keeps the last path part only, so "../x/a.jpg" becomes "a.jpg" and the name cannot lead out of
  // the folder.
  QString base = QFileInfo(name).fileName();
  if (base.trimmed().isEmpty()) base = QStringLiteral("cropped_image.png");
  // Splits at the last dot: "photo.final.jpg" gives "photo.final" and ".jpg". A leading dot does
  // not count, so ".hidden" is all stem and gets ".png".
  const int dot = base.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot > 0 ? base.left(dot) : base;
  const QString extension = dot > 0 ? base.mid(dot) : QStringLiteral(".png");
  // A name nobody can guess, created afresh: an existing file is never written through.
  const QString path = QDir(folder).filePath(stem + QLatin1Char('_') +
                                             QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char('_') +
                                             QString::number(QRandomGenerator::system()->generate64(), 16) + extension);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    file.write(bytes);
    file.flush();
  }
  // The type of what was written, not of the name: a PNG named ".jpg" is still a PNG.
  QMimeDatabase db;
  QString mime = db.mimeTypeForData(bytes).name();
  // When the bytes are not recognised as an image, the extension decides after all.
  if (!mime.startsWith(QLatin1String("image/"))) mime = db.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
  co_return PickedFile{path, QFileInfo(path).fileName(), mime};
}

QCoro::Task<bool> imagePickingPermission() {
  bool allowed = true;
  if (croppingPorts().photoPermission) allowed = co_await croppingPorts().photoPermission();
  if (!allowed) {
    // The refusal is answered only after this dialog's task has finished, so callers just stop on
    // false.
    QCoro::Task<> notice = SystemPermissionAction::showPermissionDialog(Permission::photos);
    co_await std::move(notice);
  }
  co_return allowed;
}

QCoro::Task<std::optional<PickedFile>> pickAndCropFile(std::optional<CropAspectRatio> ratio,
                                                       PickAndCropOptions options) {
  if (!(co_await imagePickingPermission())) co_return std::nullopt;
  // Checked before the picker opens, so nobody chooses a picture that could not be cropped.
  if (!croppingPorts().pickImage || !croppingPorts().cropImage) co_return std::nullopt;
  const std::optional<PickedFile> picked = co_await croppingPorts().pickImage();
  if (!picked) co_return std::nullopt;
  // The picked file itself comes back, with its original path and not as a copy in the crop
  // folder.
  if (options.ignoreGif && isGif(*picked)) co_return picked;
  DesktopImageCropperConfig config;
  config.aspectRatio = ratio;
  // The fraction is cut off, not rounded: 400.9 becomes 400.
  if (options.maxWidth) config.maxWidth = int(*options.maxWidth);
  if (options.maxHeight) config.maxHeight = int(*options.maxHeight);
  const std::optional<QByteArray> bytes = co_await croppingPorts().cropImage(config, *picked);
  if (!bytes) co_return std::nullopt;
  // The time ends up in the final name twice, since createCroppedXFile adds its own:
  // "1000_cropped.jpg" becomes "1000_cropped_1001_", a random hex part and ".jpg".
  const QString name = QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral("_cropped.jpg");
  co_return co_await createCroppedXFile(*bytes, name);
}

}  // namespace korvella::app::permissions
