// Persisting a notifier's state: restore on its first build, write on each
// new value with an expiry. The storage is an interface; the per-user
// database supplies the real one.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "extensions/src/logger.h"
#include "provider/src/async.h"

namespace korvella::provider {

struct PersistOptions {
  std::optional<std::string> destroyKey;  // version tag of the stored form
  std::chrono::seconds cacheTime{172800};
};

struct StoredState {
  std::string json;
  std::optional<std::string> destroyKey;
  std::int64_t expireAt = 0;  // ms since the epoch, UTC
};

class StateStorage {
 public:
  virtual ~StateStorage() = default;
  virtual QCoro::Task<std::optional<StoredState>> read(std::string key) = 0;
  // Inserts or replaces the row; expireAt is now plus the cache time.
  virtual QCoro::Task<> write(std::string key, std::string json, PersistOptions options) = 0;
  virtual QCoro::Task<> remove(std::string key) = 0;
  virtual std::int64_t nowMs() const = 0;
};

namespace detail {

inline QCoro::Task<> persistWrite(std::shared_ptr<StateStorage> storage, std::string key, std::string json,
                                  PersistOptions options) {
  try {
    co_await storage->write(std::move(key), std::move(json), std::move(options));
  } catch (const std::exception& e) {
    log::info(std::string("persist write failed: ") + e.what());
  }
}

inline QCoro::Task<> persistRemove(std::shared_ptr<StateStorage> storage, std::string key) {
  try {
    co_await storage->remove(std::move(key));
  } catch (const std::exception& e) {
    log::info(std::string("persist delete failed: ") + e.what());
  }
}

// Applies a stored row (decode and set); false when it could not be decoded.
using ApplyStored = std::function<void(const std::string& json)>;

inline QCoro::Task<> persistRestore(MountedToken token, std::shared_ptr<StateStorage> storage, std::string key,
                                    ApplyStored apply, PersistOptions options) {
  std::optional<StoredState> row;
  try {
    row = co_await storage->read(key);
  } catch (const std::exception& e) {
    log::info(std::string("persist read failed: ") + e.what());
  }
  if (!token || !row) co_return;
  if (row->destroyKey != options.destroyKey || row->expireAt < storage->nowMs()) {
    co_await persistRemove(storage, key);
    co_return;
  }
  try {
    apply(row->json);
  } catch (const std::exception& e) {
    log::info(std::string("persist decode failed: ") + e.what());
  }
}

}  // namespace detail

// Called from a notifier's build with its own provider: restores the stored
// state when the row is current, and writes every later state. For an
// asynchronous notifier, data is written, an error deletes the row and
// loading writes nothing.
template <class P, class Decode, class Encode>
void persist(Ref& ref, const P& self, std::shared_ptr<StateStorage> storage, std::string key, Decode decode,
             Encode encode, PersistOptions options = {}) {
  auto inst = toInstance(self);
  using V = typename decltype(inst)::Value;
  auto* node = ref.container().find(inst);
  if (!node || !storage) return;
  ref.observe(inst, [storage, key, encode, options](const V*, const V& next) {
    if constexpr (requires { next.isLoading(); }) {
      if (next.isLoading()) return;
      if (next.hasError()) {
        detail::persistRemove(storage, key);
        return;
      }
      detail::persistWrite(storage, key, encode(next.value()), options);
    } else {
      detail::persistWrite(storage, key, encode(next), options);
    }
  });
  MountedToken token = ref.mounted();
  detail::persistRestore(
      token, storage, key,
      [node, token, decode](const std::string& json) {
        auto value = decode(json);
        // Applied after the build has returned its first state; forced, so
        // the write renews the row's expiry.
        microtask::post([node, token, value = std::move(value)]() mutable {
          if (!token) return;
          if constexpr (requires { V::data(std::move(value)); }) {
            node->setValue(V::data(std::move(value)), true);
          } else {
            node->setValue(std::move(value), true);
          }
        });
      },
      options);
}

}  // namespace korvella::provider
