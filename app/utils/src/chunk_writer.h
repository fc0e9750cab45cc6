// Writes a transfer's body into a file on a thread of its own; used by the downloads and by saving media.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace korvella::utils::download_detail {

// Writes a transfer's body on its own thread, so that the thread receiving it never waits on the disk. The
// writer is woken once kBatch bytes wait (or at the end), not for every chunk; at most about kMaxPending bytes
// wait. `wake` runs on the writer's thread when a waiting receiver can go on.
class ChunkWriter {
 public:
  static constexpr qint64 kBatch = 1 << 19, kMaxPending = 4 << 20, kResume = 1 << 20;

  ChunkWriter(QFile* file, std::function<void()> wake) : file_(file), wake_(std::move(wake)) {
    thread_ = std::thread([this] { run(); });
  }
  ~ChunkWriter() { stop(); }

  enum class Room { open, full, failed };
  // Queues the chunk and tells whether the next one may follow; when full, `wake` comes once it may.
  Room push(QByteArray chunk) {
    bool wakeWriter;
    Room room;
    {
      std::lock_guard lock(mutex_);
      pending_ += chunk.size();
      queue_.push_back(std::move(chunk));
      wakeWriter = idle_ && pending_ >= kBatch;
      room = roomLocked();
    }
    if (wakeWriter) ready_.notify_one();
    return room;
  }
  Room room() {
    std::lock_guard lock(mutex_);
    return roomLocked();
  }
  // True when everything queued is written (or writing failed); else writes the rest and `wake` comes.
  bool drained() {
    {
      std::lock_guard lock(mutex_);
      if (pending_ == 0 || failed_) return true;
      wakeWanted_ = true;
      flushing_ = true;
    }
    ready_.notify_one();
    return false;
  }
  // Ends the thread; what is still queued is dropped.
  void stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

 private:
  Room roomLocked() {
    if (failed_) return Room::failed;
    if (pending_ < kMaxPending) return Room::open;
    wakeWanted_ = true;
    return Room::full;
  }
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      idle_ = true;
      ready_.wait(lock, [this] { return stopping_ || pending_ >= kBatch || (flushing_ && !queue_.empty()); });
      idle_ = false;
      while (!stopping_ && !queue_.empty()) {
        QByteArray chunk = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        const bool written = file_->write(chunk) == chunk.size();
        lock.lock();
        pending_ -= chunk.size();
        if (!written) failed_ = true;
        if (wakeWanted_ && (failed_ || pending_ <= kResume)) {
          wakeWanted_ = false;
          wake_();
        }
        if (failed_) return;
      }
      if (stopping_) return;
    }
  }

  QFile* file_;
  std::function<void()> wake_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<QByteArray> queue_;
  qint64 pending_ = 0;
  bool wakeWanted_ = false, flushing_ = false, failed_ = false, stopping_ = false, idle_ = false;
  std::thread thread_;
};

}  // namespace korvella::utils::download_detail
