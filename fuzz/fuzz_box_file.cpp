// A whole box file opened by the store: header, frames, checksums, entries. It opens, or fails with
// BoxUnreadableError (or BoxIoError) for that box; an opened box is read through and closed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include "boxes/src/box_adapters.h"
#include "boxes/src/box_store.h"
#include "extensions/src/logger.h"

using namespace korvella::boxes;

namespace {
QString folder;
void removeFolder() { QDir(folder).removeRecursively(); }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  korvella::log::setLevel(korvella::log::Level::error);
  ensureBoxAdapters();
  // On tmpfs where there is one: every open syncs, and a disk would make that the whole cost.
  std::string pattern =
      QDir(QStringLiteral("/dev/shm")).exists() ? "/dev/shm/fuzz_box_file.XXXXXX" : "/tmp/fuzz_box_file.XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  folder = QString::fromStdString(pattern);
  std::atexit(removeFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = QDir(folder).filePath(QStringLiteral("f.box"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  try {
    BoxStore store(folder);
    auto box = store.openBox("f");
    for (const auto& [key, value] : box->toMap()) (void)value.hash();
  } catch (const BoxUnreadableError&) {
  } catch (const BoxIoError&) {
  }
  return 0;
}
