// Moving things out of the program: a file attachment into the downloads folder, an image onto the clipboard
// as a file, an address into the system's browser.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

class QMimeData;

namespace korvella::utils {

// A download refused by the server, with its status.
class DownloadHttpError : public std::runtime_error {
 public:
  DownloadHttpError(int status, QString url);
  int status;
  QString url;
};

struct DownloadPorts {
  std::function<QString()> downloadsFolder;  // the platform's downloads folder ("" when it has none)
  std::function<void(QMimeData* data)> setClipboard;
  std::function<QCoro::Task<QString>(QString url)> cachedImageFile;  // the image cache's file of an address
  std::function<void(const QString& text)> successToast, errorToast;
};
DownloadPorts& downloadPorts();

// One safe file name from outside input: its last path component without control characters; "download" when
// nothing is left or it is "." or "..".
QString safeFileName(const QString& name);

// Downloads into the downloads folder under the given name (else the address's last path component), taking
// the first of "stem", "stem(1)", "stem(2)" ... that is free at the moment the file is created. The file is
// created only once the server has answered with a 2xx status. Progress runs from 0 to 1; 1.0 is always last.
// Answers the path written.
QCoro::Task<QString> downloadFromUrl(QString url, std::optional<QString> fileName = std::nullopt,
                                     std::function<void(double)> progress = {});

// The cached image of the address, copied into a private temporary folder and put on the clipboard as a file;
// "Copied", or "Copy Failed" on any error. Never throws.
QCoro::Task<> copyImage(QString address);

// Opens the address with the system's default handler; when it is not opened, throws "Failure: " and the
// address. An address that does not parse throws its parse error.
QCoro::Task<> launchURL(QString url);

}  // namespace korvella::utils
