// What the meeting-bridge tests share: a private log folder, the debug lines, and observers that record.
#pragma once

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "chime_bridge/handlers/chime_observer_registry.h"
#include "chime_bridge/src/logging/chime_diagnostics.h"
#include "extensions/src/logger.h"

namespace korvella::chime::testing {

// Runs the event loop for a while.
inline void spin(int ms) {
  // Timers, network events and queued calls all run meanwhile, so state may have changed when this
  // returns.
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The picture as the meeting page posts it.
inline QByteArray jpegOf(const QImage& image) {
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  // JPEG loses detail, so pixels decoded from these bytes may differ slightly from the picture.
  image.save(&buffer, "JPEG", 90);
  return jpeg;
}

// Waits for a task and raises what it raised (a bare wait would wait for ever on a failed task).
template <typename T>
T waitOrThrow(QCoro::Task<T> task) {
  // Written through a reference by the coroutine below. That holds because waitFor returns only
  // once that coroutine has finished. T has to be a value type, as std::optional cannot hold void.
  std::exception_ptr error;
  // The task comes in as a parameter and not as a capture: parameters are kept in the coroutine's
  // own frame, captures only in the lambda object.
  auto caught = [](QCoro::Task<T> inner, std::exception_ptr& failure) -> QCoro::Task<std::optional<T>> {
    try {
      co_return co_await std::move(inner);
    } catch (...) {
      failure = std::current_exception();
    }
    // Reached only after the catch; the empty result is never read, because the stored exception
    // is raised first.
    co_return std::nullopt;
  };
  auto result = QCoro::waitFor(caught(std::move(task), error));
  if (error) std::rethrow_exception(error);
  return std::move(*result);
}

// Every debug line while it lives.
class DebugLines {
 public:
  // The sink is registered with this object's address, so the object must stay where it is. The
  // destructor passes the same pair to take it out again.
  DebugLines() { log::addSink(&collect, this); }
  ~DebugLines() { log::removeSink(&collect, this); }
  bool any(const std::string& part) const {
    for (const auto& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  static void collect(log::Level, std::string_view line, void* self) {
    // The line arrives as a view, so its text is copied into the list.
    static_cast<DebugLines*>(self)->lines.emplace_back(line);
  }
};

// A diagnostics log in a temporary HOME of its own.
struct PrivateLog {
  // Declared before the diagnostics, which ask for its path through the lambda. Members are
  // destroyed in reverse order, so the folder is removed after the log has gone.
  QTemporaryDir home;
  ChimeDiagnostics diagnostics{
      {}, [this](const char* name) { return std::string_view(name) == "HOME" ? home.path() : QString(); }};
  QString text() const {
    QFile file(home.path() + QStringLiteral("/.chime_bridge/logs/desktop_chime.log"));
    // A log file that does not exist reads as empty text, so a check that some line is absent also
    // passes when nothing was logged at all.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
};

// Records what reaches each observer slot, as short texts.
class RecordingRoom : public RealtimeObserver,
                      public VideoTileObserver,
                      public AudioVideoObserver,
                      public ContentShareObserver,
                      public ActiveSpeakerObserver {
 public:
  void attendeeDidJoin(const AttendeeModel& a) override {
    seen.push_back("join " + a.id);
    // Only a join is kept whole, for tests that look at more than the id.
    last = a;
  }
  void attendeeDidLeave(const AttendeeModel& a, bool drop) override {
    seen.push_back(std::string(drop ? "drop " : "leave ") + a.id);
  }
  void attendeeDidMute(const AttendeeModel& a) override { seen.push_back("mute " + a.id); }
  void attendeeDidUnmute(const AttendeeModel& a) override { seen.push_back("unmute " + a.id); }
  void messageDidReceive(const MessageModel& m) override { seen.push_back("message " + m.topic + " " + m.message); }
  void videoTileDidAdd(const std::string& id, const VideoTileModel& t) override {
    seen.push_back("tileAdd " + id + " " + std::to_string(t.tileId));
  }
  void videoTileDidRemove(const std::string& id, const VideoTileModel& t) override {
    seen.push_back("tileRemove " + id + " " + std::to_string(t.tileId));
  }
  void audioSessionDidStop(const std::optional<Json>& details) override {
    // "none" stands for no details at all; details that hold a JSON null are recorded as "null".
    seen.push_back("audioStop " + (details ? details->dump() : std::string("none")));
  }
  void contentShareStateDidChange(ContentShareState state, const std::optional<std::string>& error) override {
    seen.push_back("share " + toString(state) + " " + error.value_or("none"));
  }
  void speakingStateDidChange(const AttendeeModel& a) override {
    seen.push_back("speaking " + a.id + (a.talking ? " talking" : " quiet"));
  }

  // Door is any type with these five methods. One object fills all five slots, so `seen` keeps the
  // order of calls across the different observers.
  template <typename Door>
  static std::shared_ptr<RecordingRoom> registerIn(Door& door) {
    auto room = std::make_shared<RecordingRoom>();
    door.initializeRealtimeObserver(room);
    door.initializeVideoTileObserver(room);
    door.initializeAudioVideoObserver(room);
    door.initializeContentShareStateObserver(room);
    door.initializeActiveSpeakerObserver(room);
    return room;
  }

  std::vector<std::string> seen;
  std::optional<AttendeeModel> last;
};

}  // namespace korvella::chime::testing
