/*
 * Decodes argv into text one argument at a time, starting after the program path.
 */
#include "host/src/host_arguments.h"

#include <QtCore/QStringDecoder>

namespace korvella::host {

QStringList commandLineArguments(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) {
    // A new decoder for each argument, so bad bytes in one cannot blank those after it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArrayView(argv[i]));
    arguments << (decoder.hasError() ? QString() : text);
  }
  return arguments;
}

}  // namespace korvella::host
