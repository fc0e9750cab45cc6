/*
 * Records voice messages through Qt Multimedia and measures their loudness alongside. The default
 * input is read twice: a capture session feeds the media recorder, which encodes the file, while a
 * separate audio source delivers raw samples whose peak is kept in a member. A timer turns the
 * recorder's duration and that peak into one report per interval. open() has to come before
 * start(), and close() takes the parts down again; a factory, when set, replaces the whole
 * recorder.
 */
#include "business_layer/src/providers/im/voice/audio_recorder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioInput>
#include <QtMultimedia/QAudioSource>
#include <QtMultimedia/QMediaCaptureSession>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QMediaFormat>
#include <QtMultimedia/QMediaRecorder>

#include <qcoro/qcorosignal.h>

namespace korvella::bl {

namespace {

// Waits for `done` while the recorder's state changes, at most about five seconds.
QCoro::Task<> waitForState(QMediaRecorder* recorder, std::function<bool()> done) {
  // The condition is tested before each wait, so one already met returns at once. The 200 ms limit
  // matters because an error need not change the state; the next pass sees it then. Nothing is
  // thrown when the time runs out, so callers check the state themselves.
  for (int i = 0; i < 25 && !done(); ++i)
    co_await qCoro(recorder, &QMediaRecorder::recorderStateChanged, std::chrono::milliseconds(200));
}

// Qt Multimedia on the default input: the recorder writes the file, a second reader of the same device
// measures the loudness between reports.
class MediaAudioRecorder final : public AudioRecorder {
 public:
  QCoro::Task<> open() override {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) throw std::runtime_error("no audio input device");
    device_ = device;
    input_ = std::make_unique<QAudioInput>(device);
    recorder_ = std::make_unique<QMediaRecorder>();
    session_ = std::make_unique<QMediaCaptureSession>();
    session_->setAudioInput(input_.get());
    session_->setRecorder(recorder_.get());
    QObject::connect(recorder_.get(), &QMediaRecorder::errorOccurred, recorder_.get(),
                     [this](QMediaRecorder::Error, const QString& text) { error_ = text; });
    timer_ = std::make_unique<QTimer>();
    timer_->setInterval(interval_);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { report(); });
    co_return;
  }

  QCoro::Task<> close() override {
    stopLevels();
    timer_.reset();
    if (recorder_ && recorder_->recorderState() != QMediaRecorder::StoppedState) recorder_->stop();
    // The session goes first because it only points to the recorder and the input, which are owned
    // here.
    session_.reset();
    recorder_.reset();
    input_.reset();
    co_return;
  }

  void setProgressInterval(std::chrono::milliseconds interval) override {
    interval_ = interval;
    if (timer_) timer_->setInterval(interval);
  }

  int sampleRate() const override { return device_.isNull() ? 0 : device_.preferredFormat().sampleRate(); }

  QCoro::Task<> start(QString path, RecordSettings settings) override {
    if (!recorder_) throw std::runtime_error("recorder not open");
    QMediaFormat format;
    format.setFileFormat(QMediaFormat::MPEG4);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    recorder_->setMediaFormat(format);
    recorder_->setEncodingMode(QMediaRecorder::ConstantBitRateEncoding);
    recorder_->setAudioBitRate(settings.bitRate);
    recorder_->setAudioChannelCount(settings.channels);
    recorder_->setAudioSampleRate(settings.sampleRate);
    recorder_->setOutputLocation(QUrl::fromLocalFile(path));
    // An error left from an earlier recording would end the wait below at once.
    error_.clear();
    path_ = path;
    QMediaRecorder* recorder = recorder_.get();
    recorder->record();
    co_await waitForState(recorder, [&] { return !error_.isEmpty() || recorder->recorderState() == QMediaRecorder::RecordingState; });
    // The wait also ends on an error or when time runs out, so only the state tells whether
    // recording runs.
    if (recorder->recorderState() != QMediaRecorder::RecordingState)
      throw std::runtime_error(error_.isEmpty() ? "the recorder did not start" : error_.toStdString());
    peak_ = 0;
    startLevels();
    timer_->start();
  }

  QCoro::Task<std::optional<QString>> stop() override {
    if (!recorder_) co_return std::nullopt;
    timer_->stop();
    stopLevels();
    QMediaRecorder* recorder = recorder_.get();
    if (recorder->recorderState() != QMediaRecorder::StoppedState) {
      recorder->stop();
      co_await waitForState(recorder, [&] { return recorder->recorderState() == QMediaRecorder::StoppedState; });
    }
    // Qt may have written to another name than the one asked for, so its own answer is preferred
    // and path_ is the fallback.
    const QUrl actual = recorder->actualLocation();
    const QString file = actual.isLocalFile() ? actual.toLocalFile() : path_;
    if (file.isEmpty() || !QFileInfo::exists(file)) co_return std::nullopt;
    co_return file;
  }

 private:
  void report() {
    if (!onProgress || !recorder_) return;
    RecordingProgress p;
    p.duration = std::chrono::milliseconds(recorder_->duration());
    // Without a level source decibels stays empty, which a listener can tell from a measured 0. A
    // peak of 0.1 is -20 dBFS and gives 100, a peak of 1 gives 120; zero is handled apart because
    // its logarithm is minus infinity.
    if (levels_) {
      // Full scale at 120, -120 dBFS and below at 0.
      p.decibels = peak_ > 0 ? std::clamp(20 * std::log10(peak_) + 120, 0.0, 120.0) : 0.0;
      // Restarted so that each report covers just its own interval.
      peak_ = 0;
    }
    onProgress(p);
  }

  void startLevels() {
    QAudioFormat format;
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    levels_ = std::make_unique<QAudioSource>(device_, format);
    QIODevice* io = levels_->start();
    // A source that cannot start costs only the loudness; the recording goes on without it.
    if (!io) {
      levels_.reset();
      return;
    }
    // Tied to the source, so resetting levels_ ends the callback.
    QObject::connect(io, &QIODevice::readyRead, levels_.get(), [this, io] {
      const QByteArray bytes = io->readAll();
      const auto* samples = reinterpret_cast<const int16_t*>(bytes.constData());
      // The sample widens to int before abs, so -32768 becomes 32768 and the peak tops out at
      // exactly 1.0.
      for (qsizetype i = 0; i < bytes.size() / 2; ++i) peak_ = std::max(peak_, std::abs(samples[i]) / 32768.0);
    });
  }

  void stopLevels() {
    if (levels_) levels_->stop();
    levels_.reset();
  }

  QAudioDevice device_;
  std::unique_ptr<QAudioInput> input_;
  std::unique_ptr<QMediaRecorder> recorder_;
  std::unique_ptr<QMediaCaptureSession> session_;
  std::unique_ptr<QAudioSource> levels_;
  std::unique_ptr<QTimer> timer_;
  std::chrono::milliseconds interval_{100};
  QString error_;
  QString path_;
  double peak_ = 0;
};

}  // namespace

AudioRecorderFactory& audioRecorderFactory() {
  static AudioRecorderFactory factory;
  return factory;
}

std::unique_ptr<AudioRecorder> makeAudioRecorder() {
  if (audioRecorderFactory()) return audioRecorderFactory()();
  return std::make_unique<MediaAudioRecorder>();
}

QString voiceRecordFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  if (base.isEmpty()) return {};
  const QString folder = QDir(base).filePath(QStringLiteral("voice_records"));
  if (!QDir().mkpath(folder)) return {};
  // Recordings are the user's speech: only the user may read them.
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return folder;
}

}  // namespace korvella::bl
