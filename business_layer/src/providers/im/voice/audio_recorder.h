// The microphone recorder behind voice messages: open once, record one file at a time, and report the length
// and loudness of the running recording at a fixed interval. The program's own is Qt Multimedia on the
// default input device; tests put one in that writes a generated file.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

namespace korvella::bl {

// One report of a running recording. `decibels` runs from 0 (silence) to 120 (full scale).
struct RecordingProgress {
  std::chrono::microseconds duration{0};
  std::optional<double> decibels;
};

// AAC in MP4, one channel, 16 kbit/s; the sample rate the device prefers, else 16000 Hz.
struct RecordSettings {
  int bitRate = 16000;
  int channels = 1;
  int sampleRate = 16000;
};

class AudioRecorder {
 public:
  virtual ~AudioRecorder() = default;
  // Throws when there is nothing to record from.
  virtual QCoro::Task<> open() = 0;
  virtual QCoro::Task<> close() = 0;
  virtual void setProgressInterval(std::chrono::milliseconds interval) = 0;
  // The device's preferred sample rate; 0 when it gives none.
  virtual int sampleRate() const { return 0; }
  // Resolves once recording runs; throws when it cannot start.
  virtual QCoro::Task<> start(QString path, RecordSettings settings) = 0;
  // The path of the finished file; none when nothing was recorded.
  virtual QCoro::Task<std::optional<QString>> stop() = 0;
  // Progress reports while recording, on the UI thread.
  std::function<void(const RecordingProgress&)> onProgress;
};

using AudioRecorderFactory = std::function<std::unique_ptr<AudioRecorder>()>;
// Empty: Qt Multimedia.
AudioRecorderFactory& audioRecorderFactory();
std::unique_ptr<AudioRecorder> makeAudioRecorder();

// The private folder (0700) recordings are written to; created on first use. Empty when it cannot be made.
QString voiceRecordFolder();

}  // namespace korvella::bl
