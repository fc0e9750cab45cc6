// The reactive provider container: providers, families, notifiers, Ref.
//
// Single-threaded, on the UI thread. A provider is a recipe (a global object);
// the container holds one node per provider or family key, created on first
// use. Builds record what they watch; a change marks watchers dirty, and the
// dirty nodes rebuild in dependency order on the next microtask, each once.
// Unwatched auto-dispose nodes are disposed at the end of the turn.
#pragma once

#include <bit>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace korvella::provider {

class Container;
class Ref;

enum class Lifetime { autoDispose, keepAlive };

// The key of a global provider.
struct NoKey {
  bool operator==(const NoKey&) const { return true; }
  bool operator<(const NoKey&) const { return false; }
};

// ---- key text: a family member prints as name(key) ----
inline QString keyText(const QString& k) { return k; }
inline QString keyText(const std::string& k) { return QString::fromStdString(k); }
inline QString keyText(const char* k) { return QString::fromUtf8(k); }
inline QString keyText(const QUrl& k) { return k.toString(); }

template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

template <class K>
QString keyText(const K& k) {
  if constexpr (std::is_same_v<K, bool>) {
    return k ? QStringLiteral("true") : QStringLiteral("false");
  } else if constexpr (std::is_arithmetic_v<K>) {
    return QString::number(k);
  } else if constexpr (std::is_enum_v<K>) {
    return QString::number(static_cast<long long>(k));
  } else if constexpr (IsPair<K>::value) {
    return QLatin1Char('(') + keyText(k.first) + QStringLiteral(", ") + keyText(k.second) + QLatin1Char(')');
  } else {
    return QString::fromStdString(k.toString());
  }
}

template <class K>
QString describeMember(const QString& name, const K& key) {
  if constexpr (std::is_same_v<K, NoKey>) {
    return name;
  } else if constexpr (IsPair<K>::value) {
    return name + keyText(key);  // a pair brings its own parentheses
  } else {
    return name + QLatin1Char('(') + keyText(key) + QLatin1Char(')');
  }
}

// Whether a changed state should notify: `==` where the type has it (pointer
// comparison for shared pointers), else always.
template <class T>
bool sameValue(const T& a, const T& b) {
  if constexpr (requires { { a == b } -> std::convertible_to<bool>; }) {
    return a == b;
  } else {
    return false;
  }
}

namespace detail {

class NodeBase;

struct SelectorBase {
  virtual ~SelectorBase() = default;
  // Projects the new value; true when the projection changed.
  virtual bool changed(const void* next) = 0;
};

// A watch from `dependent` on `dependency`.
struct Edge {
  NodeBase* dependent = nullptr;
  NodeBase* dependency = nullptr;
  std::size_t indexInDependency = 0;
  std::size_t indexInDependent = 0;
  std::unique_ptr<SelectorBase> selector;
};

// The dependent's side of an edge: what a rebuild checks of each watch sits in
// the dependent's own array, so re-confirming an edge does not visit it.
struct DepSlot {
  NodeBase* dependency = nullptr;
  Edge* edge = nullptr;
  std::uint32_t epoch = 0;  // the dependent's build that last watched it
  bool narrowed = false;    // the edge holds a selector
};

// The dependency's side of an edge: a change marks its watchers from here,
// visiting an edge only for its selector.
struct DependentSlot {
  NodeBase* dependent = nullptr;
  Edge* edge = nullptr;
  bool narrowed = false;  // the edge holds a selector
};

class ListenerBase {
 public:
  virtual ~ListenerBase() = default;
  virtual void fire(const void* prev, const void* next) = 0;
  NodeBase* node = nullptr;
  std::size_t index = 0;
  NodeBase* owner = nullptr;  // the node whose Ref made it, if any
  bool weak = false;          // observes without keeping the node alive
};

struct NodeLife {
  std::uint64_t generation = 0;
  bool disposed = false;
};

struct LinkState {
  NodeBase* node = nullptr;
};

// What few nodes need, held apart so the walks of the graph read smaller nodes:
// a wide build's index of its edges, listeners made through the node's Ref,
// dispose callbacks and keep-alive links.
struct NodeExtras {
  // Dependency to its edge in deps_, so a wide build finds its edges without a
  // scan each; made only past kIndexFrom edges, else none: most nodes with
  // extras hold a link or a disposer and never an index.
  std::unique_ptr<std::unordered_map<NodeBase*, Edge*>> depIndex;
  std::vector<ListenerBase*> ownedListeners;
  std::vector<std::function<void()>> disposers;
  std::vector<std::shared_ptr<LinkState>> links;
};

class TableBase {
 public:
  virtual ~TableBase() = default;
  virtual void erase(NodeBase* node) = 0;
  virtual void collect(std::vector<NodeBase*>& out) const = 0;
};

// State shared by every node; the graph logic lives in container.cpp.
class NodeBase {
 public:
  NodeBase(Container& container, bool autoDispose);
  virtual ~NodeBase();
  NodeBase(const NodeBase&) = delete;
  NodeBase& operator=(const NodeBase&) = delete;

  virtual QString describe() const = 0;

  // Rebuilds if stale, after bringing what it watches up to date. Inline: a
  // wide build checks every provider it watches, nearly always fresh.
  void ensureFresh() {
    if (!fresh()) freshen();
  }
  void freshen();
  // A rebuild watching, unnarrowed, the provider it watched next last time:
  // confirms that edge without the container's search. False when it is not.
  bool rewatchNext(NodeBase* dependency) {
    if (depCursor_ >= deps_.size()) return false;
    DepSlot& slot = deps_[depCursor_];
    if (slot.dependency != dependency || slot.epoch == epoch_) return false;
    slot.epoch = epoch_;
    ++confirmed_;
    if (slot.narrowed) {
      slot.edge->selector.reset();
      slot.narrowed = false;
      dependency->dependents_[slot.edge->indexInDependency].narrowed = false;
    }
    if (depth_ <= dependency->depth_) depth_ = dependency->depth_ + 1;
    ++depCursor_;
    return true;
  }
  // A rebuild's watch at its quickest: the member `key` of `definition` is the
  // provider this build watched next last time, it is fresh, the watch was
  // plain and is the first in this build. Confirms the edge and gives the node;
  // null when any of that fails.
  template <class NodeT, class S, class K>
  NodeT* rewatchFresh(const S* definition, const K& key) {
    DepSlot* slot = deps_.data() + depCursor_;
    if (slot >= std::to_address(deps_.end()) || !isExpected<NodeT>(slot, definition, key)) return nullptr;
    auto* dep = static_cast<NodeT*>(slot->dependency);
    if (!dep->fresh() || slot->epoch == epoch_ || slot->narrowed) return nullptr;
    slot->epoch = epoch_;
    ++confirmed_;
    if (depth_ <= dep->depth_) depth_ = dep->depth_ + 1;
    ++depCursor_;
    return dep;
  }
  // The slot at the cursor, or null past the last; by pointers, since the
  // slots' count would take a division.
  DepSlot* cursorSlot() {
    DepSlot* slot = deps_.data() + depCursor_;
    return slot < std::to_address(deps_.end()) ? slot : nullptr;
  }
  // rewatchNext for a dependency that expectedNext found at the cursor: only
  // what its freshening could have changed is checked again.
  bool rewatchExpected(NodeBase* dependency) {
    if (depCursor_ >= deps_.size()) [[unlikely]]
      return false;
    DepSlot& slot = deps_[depCursor_];
    if (slot.dependency != dependency || slot.epoch == epoch_ || slot.narrowed) [[unlikely]]
      return rewatchNext(dependency);
    slot.epoch = epoch_;
    ++confirmed_;
    if (depth_ <= dependency->depth_) depth_ = dependency->depth_ + 1;
    ++depCursor_;
    return true;
  }
  // The node this build watched next last time, when it is the member `key`
  // of `definition`: a rebuild finds it without the table's hash lookup.
  template <class NodeT, class S, class K>
  NodeT* expectedNext(const S* definition, const K& key) {
    const DepSlot* slot = cursorSlot();
    return slot && isExpected<NodeT>(slot, definition, key) ? static_cast<NodeT*>(slot->dependency) : nullptr;
  }
  // Whether `slot`, one of deps_, is of the member `key` of `definition`.
  template <class NodeT, class S, class K>
  bool isExpected(const DepSlot* slot, const S* definition, const K& key) const {
    if constexpr (requires { { key == key } -> std::convertible_to<bool>; }) {
      // The nodes lie apart on the heap; a wide build would wait on each in
      // turn, so the one a few watches on is fetched meanwhile.
      if (std::to_address(deps_.end()) - slot > std::ptrdiff_t(kFetchAhead))
        __builtin_prefetch(&slot[kFetchAhead].dependency->definition_);
      const NodeBase* next = slot->dependency;
      // One definition, one node type.
      return next->definition_ == definition && static_cast<const NodeT*>(next)->key_ == key;
    } else {
      return false;
    }
  }
  // Builds again: a node that makes its value in one step does it all at
  // once; the rest run runBuild between the build's start and its end.
  virtual void rebuild();
  // Brings a dirty node of the queue up to date: straight to its rebuild when
  // nothing upstream can be stale.
  void rebuildQueued() {
    if (flagsAre({.built = true, .maybeStale = true, .building = true}, {.built = true}))
      rebuild();
    else
      ensureFresh();
  }
  void beginBuild() {
    flags_.dirty = false;
    flags_.maybeStale = false;
    if (life_) ++life_->generation;
    if (flags_.built && extras_) runDisposers();
    ++epoch_;
    depth_ = 0;
    depCursor_ = 0;
    confirmed_ = 0;
    flags_.building = true;
  }
  void endBuild() {
    flags_.building = false;
    flags_.built = true;
    if (!error_) retryCount_ = 0;
    if (deps_.data() + confirmed_ != std::to_address(deps_.end())) dropUnwatched();
  }
  // Drops the edges the build just run no longer watched.
  void dropUnwatched();
  // After the value changed (null next: an error): marks watchers dirty.
  void markDependentsChanged(const void* next);
  // A build threw: keep the error, tell watchers, report it.
  void failBuild(std::exception_ptr error);
  bool isWatched() const { return listenerCount_ > 0 || !dependents_.empty(); }
  std::shared_ptr<NodeLife>& life();
  // Inside a batch of the container: listeners wait for its end.
  bool batching() const;
  // Queues the node for the end of the batch (once per batch).
  void holdForBatch();
  // The batch ended: tells listeners of the held change, if any is left.
  virtual void finishBatch() {}

  Container& container_;
  // The node's Ref, held in place: a build starts from it, and a Ref of its own
  // on the heap would be one more load waiting on memory. Ref is complete only
  // further down; container.cpp makes it and checks that it fits.
  Ref& ref();
  alignas(void*) unsigned char refStorage_[2 * sizeof(void*)];
  TableBase* table_ = nullptr;
  std::vector<DepSlot> deps_;
  static constexpr std::size_t kIndexFrom = 8;
  static constexpr std::size_t kFetchAhead = 6;
  std::vector<DependentSlot> dependents_;
  std::vector<ListenerBase*> listeners_;
  // Made on first use; most nodes never need it.
  std::unique_ptr<NodeExtras> extras_;
  NodeExtras& extras() {
    if (!extras_) extras_ = std::make_unique<NodeExtras>();
    return *extras_;
  }
  bool hasIndex() const { return extras_ && extras_->depIndex && !extras_->depIndex->empty(); }
  bool hasLinks() const { return extras_ && !extras_->links.empty(); }
  std::shared_ptr<NodeLife> life_;
  // Where the running build expects its next watch in deps_: a rebuild
  // usually watches the same providers in the same order.
  std::uint32_t depCursor_ = 0;
  // Edges the running build has watched so far: when it reaches deps_.size(),
  // the build dropped nothing and the sweep after it is skipped.
  std::uint32_t confirmed_ = 0;
  int listenerCount_ = 0;
  int retryCount_ = 0;
  int notifying_ = 0;
  bool autoDispose_;
  bool disposeQueued_ = false;
  bool listenersHaveHoles_ = false;
  bool heldForBatch_ = false;
  // Last, beside the value of the typed node: what a watch of a fresh node
  // reads, so it costs one cache line rather than three.
  std::exception_ptr error_;
  const void* definition_ = nullptr;  // the provider it is a member of
  std::uint32_t depth_ = 0;
  std::uint32_t epoch_ = 0;
  // Side by side in one word: whether a node is fresh is one load and one test.
  struct BuildFlags {
    bool built = false;
    bool dirty = false;
    bool maybeStale = false;  // something it depends on, further up, is dirty
    bool building = false;
  };
  BuildFlags flags_;
  // Whether the flags `mask` sets are as in `value`.
  bool flagsAre(BuildFlags mask, BuildFlags value) const {
    return (std::bit_cast<std::uint32_t>(flags_) & std::bit_cast<std::uint32_t>(mask)) ==
           std::bit_cast<std::uint32_t>(value);
  }
  bool fresh() const { return flagsAre({.built = true, .dirty = true, .maybeStale = true}, {.built = true}); }

  void runDisposers();
  // Most nodes have one listener: it is called here without the loop that
  // tolerates listeners leaving or joining while they are told.
  void fireListeners(const void* prev, const void* next) {
    if (listeners_.size() != 1 || notifying_ != 0) {
      fireEach(prev, next);
      return;
    }
    ++notifying_;
    try {
      listeners_.front()->fire(prev, next);
    } catch (...) {
      reportListenerError(std::current_exception());
    }
    if (--notifying_ == 0 && listenersHaveHoles_) closeListenerHoles();
  }
  void fireEach(const void* prev, const void* next);
  void reportListenerError(std::exception_ptr error);
  void closeListenerHoles();

 protected:
  // The build itself, for nodes that keep the shared rebuild.
  virtual void runBuild(Ref&) {}
  // Tells watchers about a value set during the build, once it has finished.
  virtual void afterBuild() {}
};

template <class T>
class ValueNode : public NodeBase {
 public:
  using NodeBase::NodeBase;

  // Inline up to the throw: a wide build reads every provider it watches.
  const T& value() {
    ensureFresh();
    return freshValue();
  }
  // The value of a node just brought up to date.
  const T& freshValue() const {
    if (error_ || !value_) [[unlikely]]
      failRead();
    return *value_;
  }
  const std::optional<T>& current() const { return value_; }
  [[noreturn, gnu::noinline, gnu::cold]] void failRead() const {
    if (error_) std::rethrow_exception(error_);
    throw std::logic_error("provider read before its first value");
  }
  T& mutableValue() {
    ensureFresh();
    if (!value_) throw std::logic_error("provider changed before its first value");
    return *value_;
  }

  // Stores a new value; tells watchers when it differs by == (or when forced).
  void setValue(T next, bool force = false) {
    if (error_) error_ = nullptr;
    if (value_ && !force && sameValue(*value_, next)) return;
    if (flags_.building) {
      // The value the build began with moves straight to where afterBuild
      // looks for it; the first value reaches nobody.
      if (flags_.built && !pending_) {
        aside().pending = std::move(value_);
        pending_ = true;
      }
      value_.emplace(std::move(next));
      return;
    }
    replaceValue(std::move(next), force);
  }
  // Outside a build, with a value that differs (or is forced): stores it and
  // tells watchers.
  void replaceValue(T next, bool force) {
    std::optional<T> prev;
    if (value_) prev.emplace(std::move(*value_));
    value_.emplace(std::move(next));
    if (batching()) {
      hold(std::move(prev), force);
      return;
    }
    announce(prev ? &*prev : nullptr);
  }
  // The value was changed in place.
  void notifyInPlace() {
    if (!value_) return;
    if (batching()) {
      // No copy of the old value exists: this change is always told.
      if (!heldForBatch_) heldInPlace_ = true;
      hold(std::nullopt, true);
      return;
    }
    announce(&*value_);
  }

 protected:
  void announce(const T* prev) {
    if (!dependents_.empty()) markDependentsChanged(&*value_);
    if (!listeners_.empty()) fireListeners(prev, &*value_);
  }
  // Watchers are marked at once, so reads inside the batch stay fresh; only
  // the listener calls wait. The first change keeps the value the batch began with.
  void hold(std::optional<T> prev, bool force) {
    markDependentsChanged(&*value_);
    if (!heldForBatch_) {
      if (prev)
        aside().held = std::move(prev);
      else if (hasAside())
        aside().held.reset();
      heldForced_ = force;
      holdForBatch();
    } else {
      heldForced_ = heldForced_ || force;
    }
  }
  void finishBatch() override {
    std::optional<T> prev = takeAside(&Aside::held);
    const bool forced = std::exchange(heldForced_, false);
    const bool inPlace = std::exchange(heldInPlace_, false);
    if (!value_ || error_) return;
    if (!forced && prev && sameValue(*prev, *value_)) return;  // set back to where it began
    fireListeners(prev ? &*prev : inPlace ? &*value_ : nullptr, &*value_);
  }
  void afterBuild() override {
    if (!pending_) return;
    pending_ = false;
    std::optional<T> prev = takeAside(&Aside::pending);
    if (!value_) return;
    if (batching()) {
      hold(std::move(prev), false);
      return;
    }
    announce(prev ? &*prev : nullptr);
  }

  // The values a change keeps aside for its watchers: the one a build began
  // with, until the build has ended, and the one an open batch began with,
  // until the batch ends. Nearly every node holds neither nearly always, so a
  // value larger than two pointers keeps them on the heap while they are held:
  // a large account's thousands of records would otherwise carry two idle
  // copies of their value's room each.
  struct Aside {
    std::optional<T> pending, held;
  };
  static constexpr bool kAsideInPlace = sizeof(std::optional<T>) <= 2 * sizeof(void*);
  using AsideSlot = std::conditional_t<kAsideInPlace, Aside, std::unique_ptr<Aside>>;
  bool hasAside() const {
    if constexpr (kAsideInPlace)
      return true;
    else
      return aside_ != nullptr;
  }
  Aside& aside() {
    if constexpr (kAsideInPlace) {
      return aside_;
    } else {
      if (!aside_) aside_ = std::make_unique<Aside>();
      return *aside_;
    }
  }
  // Moves one of the kept values out; the heap room goes once both are out.
  std::optional<T> takeAside(std::optional<T> Aside::*which) {
    if (!hasAside()) return std::nullopt;
    Aside& a = aside();
    std::optional<T> out = std::move(a.*which);
    (a.*which).reset();
    if constexpr (!kAsideInPlace)
      if (!a.pending && !a.held) aside_.reset();
    return out;
  }

  std::optional<T> value_;
  AsideSlot aside_{};
  bool pending_ = false;
  bool heldForced_ = false;
  bool heldInPlace_ = false;
};

template <class T, class R, class F>
struct Selector final : SelectorBase {
  Selector(F f, R initial) : project(std::move(f)), last(std::move(initial)) {}
  bool changed(const void* next) override {
    if (!next) return true;
    R r = project(*static_cast<const T*>(next));
    if (sameValue(r, last)) return false;
    last = std::move(r);
    return true;
  }
  F project;
  R last;
};

template <class T, class F>
class Listener final : public ListenerBase {
 public:
  explicit Listener(F f) : callback(std::move(f)) {}
  void fire(const void* prev, const void* next) override {
    callback(static_cast<const T*>(prev), *static_cast<const T*>(next));
  }
  F callback;
};

template <class T, class R, class P, class F>
class SelectListener final : public ListenerBase {
 public:
  SelectListener(P p, F f, std::optional<R> initial)
      : project(std::move(p)), callback(std::move(f)), last(std::move(initial)) {}
  void fire(const void*, const void* next) override {
    R r = project(*static_cast<const T*>(next));
    if (last && sameValue(*last, r)) return;
    std::optional<R> prev = std::move(last);
    last.emplace(std::move(r));
    callback(prev ? &*prev : nullptr, *last);
  }
  P project;
  F callback;
  std::optional<R> last;
};

// One node per key of a family (one entry for a global provider). A family
// whose key hashes keeps its nodes in a set found by each node's own key: a
// large account's thousands of members would otherwise hold every key twice.
template <class K, class NodeT>
class Table final : public TableBase {
 public:
  Table() = default;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
  ~Table() override {
    if constexpr (kHashed)
      for (NodeT* n : map_) delete n;
  }
  NodeT* find(const K& key) const {
    if constexpr (kHashed) {
      auto it = map_.find(key);
      return it == map_.end() ? nullptr : *it;
    } else if constexpr (kOrdered) {
      auto it = map_.find(key);
      return it == map_.end() ? nullptr : it->second.get();
    } else {
      for (const auto& [k, n] : map_)
        if (k == key) return n.get();
      return nullptr;
    }
  }
  // `node` is made for `key`: a hashed family reads the key from the node.
  NodeT* insert(const K& key, std::unique_ptr<NodeT> node) {
    NodeT* raw = node.get();
    raw->table_ = this;
    if constexpr (kHashed) {
      map_.insert(raw);
      node.release();
    } else if constexpr (kOrdered) {
      map_.emplace(key, std::move(node));
    } else {
      map_.emplace_back(key, std::move(node));
    }
    return raw;
  }
  void erase(NodeBase* node) override {
    if constexpr (kHashed) {
      eraseKey(static_cast<NodeT*>(node)->key_, node);
    } else {
      for (auto it = map_.begin(); it != map_.end(); ++it) {
        if (it->second.get() == node) {
          auto owned = std::move(it->second);
          map_.erase(it);
          return;  // `owned` destroys the node here
        }
      }
    }
  }
  void eraseKey(const K& key, NodeBase* node) {
    if constexpr (kHashed) {
      auto it = map_.find(key);
      if (it != map_.end() && *it == node) {
        std::unique_ptr<NodeT> owned(*it);
        map_.erase(it);
      }
    } else if constexpr (kOrdered) {
      auto it = map_.find(key);
      if (it != map_.end() && it->second.get() == node) {
        auto owned = std::move(it->second);
        map_.erase(it);
      }
    } else {
      erase(node);
    }
  }
  void collect(std::vector<NodeBase*>& out) const override {
    if constexpr (kHashed) {
      for (NodeT* n : map_) out.push_back(n);
    } else {
      for (const auto& [k, n] : map_) out.push_back(n.get());
    }
  }

 private:
  static constexpr bool kHashed = requires(const K& k) { std::hash<K>{}(k); };
  static constexpr bool kOrdered = !kHashed && requires(const K& a) { a < a; };
  // A node stands for its key, in the set and in a look-up by key.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const K& k) const { return std::hash<K>{}(k); }
    std::size_t operator()(const NodeT* n) const { return std::hash<K>{}(n->key_); }
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(const NodeT* a, const NodeT* b) const { return a->key_ == b->key_; }
    bool operator()(const K& k, const NodeT* n) const { return k == n->key_; }
    bool operator()(const NodeT* n, const K& k) const { return n->key_ == k; }
  };
  using Map = std::conditional_t<kHashed, std::unordered_set<NodeT*, KeyHash, KeyEqual>,
                                 std::conditional_t<kOrdered, std::map<K, std::unique_ptr<NodeT>>,
                                                    std::vector<std::pair<K, std::unique_ptr<NodeT>>>>>;
  Map map_;
};

// A keyed node remembers its key and where it is stored.
template <class Base, class Spec, class K>
class KeyedNode : public Base {
 public:
  KeyedNode(Container& c, const Spec& definition, K key)
      : Base(c, definition.lifetime() == Lifetime::autoDispose), spec_(definition), key_(std::move(key)) {
    this->definition_ = &definition;
  }
  QString describe() const override { return describeMember(spec_.name(), key_); }
  const Spec& spec_;
  K key_;
};

}  // namespace detail

// Identity shared by every kind of provider.
class SpecBase {
 public:
  SpecBase(QString name, Lifetime lifetime) : name_(std::move(name)), lifetime_(lifetime) {}
  SpecBase(const SpecBase&) = delete;
  SpecBase& operator=(const SpecBase&) = delete;
  const QString& name() const { return name_; }
  Lifetime lifetime() const { return lifetime_; }

 private:
  QString name_;
  Lifetime lifetime_;
};

// One provider: a global one or a family member. Two are equal when they are
// of the same provider and their keys are equal.
template <class Spec, class K>
struct Instance {
  const Spec* definition;
  K key;
  using Value = typename Spec::Value;
  bool operator==(const Instance& o) const { return definition == o.definition && key == o.key; }
  QString toString() const { return describeMember(definition->name(), key); }
};

// ---- normalising what callers pass ----

// An instance passes through by reference: a read by a long string key copies
// nothing. Bind the result to a reference only within one full expression.
template <class S, class K>
const Instance<S, K>& toInstance(const Instance<S, K>& i) {
  return i;
}
template <class P>
  requires requires(const P& p) { p.instance(); }
auto toInstance(const P& p) {
  return p.instance();
}

template <class I, class F>
struct Selected {
  I instance;
  F project;
};

// Narrows a provider to a projection; watchers rebuild only when it changes.
template <class P, class F>
auto select(const P& provider, F project) {
  auto inst = toInstance(provider);
  return Selected<decltype(inst), F>{inst, std::move(project)};
}

// ---- derived synchronous values (and constants) ----

template <class T, class K>
class ComputedSpec;

namespace detail {
template <class T, class K>
class ComputedNode final : public KeyedNode<ValueNode<T>, ComputedSpec<T, K>, K> {
 public:
  using Base = KeyedNode<ValueNode<T>, ComputedSpec<T, K>, K>;
  using BuildFn = std::function<T(Ref&, const K&)>;
  ComputedNode(Container& c, const ComputedSpec<T, K>& definition, K key, const BuildFn* build)
      : Base(c, definition, std::move(key)), build_(build) {}

  // The value is stored once the build has ended and its dropped edges are
  // gone, as a value set during a build is; its first value reaches nobody.
  void rebuild() override {
    const bool wasBuilt = this->flags_.built;
    this->beginBuild();
    std::optional<T> next;
    try {
      next.emplace((*build_)(this->ref(), this->key_));
      if (this->error_) this->error_ = nullptr;
    } catch (...) {
      this->failBuild(std::current_exception());
    }
    this->endBuild();
    if (!next) return;
    if (!wasBuilt) {
      this->value_.emplace(std::move(*next));
    } else if (!this->value_ || !sameValue(*this->value_, *next)) {
      this->replaceValue(std::move(*next), false);
    }
  }

 protected:
  const BuildFn* build_;
};
}  // namespace detail

template <class T, class K>
class ComputedSpec : public SpecBase {
 public:
  using Value = T;
  using Key = K;
  using BuildFn = std::function<T(Ref&, const K&)>;
  using Node = detail::ComputedNode<T, K>;
  ComputedSpec(QString name, BuildFn build, Lifetime lifetime)
      : SpecBase(std::move(name), lifetime), build_(std::move(build)) {}
  std::unique_ptr<Node> create(Container& c, const K& key) const;
  BuildFn build_;
};

// A derived value: `Provider<int> doubled{"doubled", [](Ref& ref) { return ref.watch(counter) * 2; }};`
template <class T>
class Provider : public ComputedSpec<T, NoKey> {
 public:
  Provider(QString name, std::function<T(Ref&)> build, Lifetime lifetime = Lifetime::autoDispose)
      : ComputedSpec<T, NoKey>(
            std::move(name), [b = std::move(build)](Ref& ref, const NoKey&) { return b(ref); }, lifetime) {}
  Instance<ComputedSpec<T, NoKey>, NoKey> instance() const { return {this, {}}; }
};

template <class T, class K>
class ProviderFamily : public ComputedSpec<T, K> {
 public:
  using ComputedSpec<T, K>::ComputedSpec;
  ProviderFamily(QString name, typename ComputedSpec<T, K>::BuildFn build)
      : ComputedSpec<T, K>(std::move(name), std::move(build), Lifetime::autoDispose) {}
  Instance<ComputedSpec<T, K>, K> operator()(K key) const { return {this, std::move(key)}; }
};

// ---- simple observable state ----

template <class T, class K>
class StateSpec;

// What `notifier(stateProvider)` gives: the current value and a setter.
template <class T>
class StateController {
 public:
  explicit StateController(detail::ValueNode<T>* node) : node_(node) {}
  const T& state() const { return node_->value(); }
  void set(T value) { node_->setValue(std::move(value)); }
  template <class F>
  void update(F f) {
    set(f(node_->value()));
  }

 private:
  detail::ValueNode<T>* node_;
};

namespace detail {
template <class T, class K>
class StateNode final : public KeyedNode<ValueNode<T>, StateSpec<T, K>, K> {
 public:
  using Base = KeyedNode<ValueNode<T>, StateSpec<T, K>, K>;
  using Base::Base;
  StateController<T> controller() { return StateController<T>(this); }

 protected:
  void runBuild(Ref& ref) override {
    try {
      this->setValue(this->spec_.initial_(ref, this->key_));
    } catch (...) {
      this->failBuild(std::current_exception());
    }
  }
};
}  // namespace detail

template <class T, class K>
class StateSpec : public SpecBase {
 public:
  using Value = T;
  using Key = K;
  using InitialFn = std::function<T(Ref&, const K&)>;
  using Node = detail::StateNode<T, K>;
  StateSpec(QString name, InitialFn initial, Lifetime lifetime)
      : SpecBase(std::move(name), lifetime), initial_(std::move(initial)) {}
  std::unique_ptr<Node> create(Container& c, const K& key) const {
    return std::make_unique<Node>(c, *this, key);
  }
  static StateController<T> notifierOf(Node& node) { return node.controller(); }
  InitialFn initial_;
};

template <class T>
class StateProvider : public StateSpec<T, NoKey> {
 public:
  StateProvider(QString name, T initial, Lifetime lifetime = Lifetime::autoDispose)
      : StateSpec<T, NoKey>(
            std::move(name), [v = std::move(initial)](Ref&, const NoKey&) { return v; }, lifetime) {}
  Instance<StateSpec<T, NoKey>, NoKey> instance() const { return {this, {}}; }
};

// ---- notifiers: state plus operations ----

template <class N, class K>
class NotifierSpec;

namespace detail {
template <class T>
class NotifierAccess;
}

// Base of a synchronous notifier. A family notifier takes its key in its
// constructor; a global one is default-constructible.
template <class T>
class Notifier {
 public:
  using State = T;
  virtual ~Notifier() = default;
  virtual T build(Ref& ref) = 0;

 protected:
  const T& state() const { return node_->value(); }
  // Notifies when `value` differs from the current state by ==.
  void setState(T value) { node_->setValue(std::move(value)); }
  // Notifies even when equal.
  void setStateForced(T value) { node_->setValue(std::move(value), true); }
  // For stores changed in place: change through mutableState(), then notify.
  T& mutableState() { return node_->mutableValue(); }
  void notifyListeners() { node_->notifyInPlace(); }
  Ref& ref() { return *ref_; }

 private:
  friend class detail::NotifierAccess<T>;
  detail::ValueNode<T>* node_ = nullptr;
  Ref* ref_ = nullptr;
};

namespace detail {
template <class T>
class NotifierAccess {
 public:
  static void bind(Notifier<T>& n, ValueNode<T>* node, Ref* ref) {
    n.node_ = node;
    n.ref_ = ref;
  }
};

template <class N, class K>
class NotifierNode final : public KeyedNode<ValueNode<typename N::State>, NotifierSpec<N, K>, K> {
 public:
  using T = typename N::State;
  using Base = KeyedNode<ValueNode<T>, NotifierSpec<N, K>, K>;
  NotifierNode(Container& c, const NotifierSpec<N, K>& definition, K key) : Base(c, definition, std::move(key)) {
    if constexpr (std::is_same_v<K, NoKey>) {
      notifier_ = std::make_unique<N>();
    } else {
      notifier_ = std::make_unique<N>(this->key_);
    }
  }
  N& notifier() {
    this->ensureFresh();
    return *notifier_;
  }

 protected:
  void runBuild(Ref& ref) override {
    NotifierAccess<T>::bind(*notifier_, this, &ref);
    try {
      this->setValue(notifier_->build(ref));
    } catch (...) {
      this->failBuild(std::current_exception());
    }
  }
  std::unique_ptr<N> notifier_;
};
}  // namespace detail

template <class N, class K>
class NotifierSpec : public SpecBase {
 public:
  using Value = typename N::State;
  using Key = K;
  using Node = detail::NotifierNode<N, K>;
  using SpecBase::SpecBase;
  std::unique_ptr<Node> create(Container& c, const K& key) const { return std::make_unique<Node>(c, *this, key); }
  static N& notifierOf(Node& node) { return node.notifier(); }
};

template <class N>
class NotifierProvider : public NotifierSpec<N, NoKey> {
 public:
  explicit NotifierProvider(QString name, Lifetime lifetime = Lifetime::autoDispose)
      : NotifierSpec<N, NoKey>(std::move(name), lifetime) {}
  Instance<NotifierSpec<N, NoKey>, NoKey> instance() const { return {this, {}}; }
};

template <class N, class K>
class NotifierFamily : public NotifierSpec<N, K> {
 public:
  explicit NotifierFamily(QString name, Lifetime lifetime = Lifetime::autoDispose)
      : NotifierSpec<N, K>(std::move(name), lifetime) {}
  Instance<NotifierSpec<N, K>, K> operator()(K key) const { return {this, std::move(key)}; }
};

// Closes a keep-alive link; the provider may then be disposed when unwatched.
class KeepAliveLink {
 public:
  KeepAliveLink() = default;
  explicit KeepAliveLink(std::shared_ptr<detail::LinkState> s) : state_(std::move(s)) {}
  void close();

 private:
  std::shared_ptr<detail::LinkState> state_;
};

// True while the node that handed it out has neither been rebuilt, invalidated
// nor disposed: async work checks it after each wait and drops stale results.
class MountedToken {
 public:
  MountedToken() = default;
  MountedToken(std::weak_ptr<detail::NodeLife> life, std::uint64_t generation)
      : life_(std::move(life)), generation_(generation) {}
  bool isMounted() const {
    auto l = life_.lock();
    return l && !l->disposed && l->generation == generation_;
  }
  explicit operator bool() const { return isMounted(); }

 private:
  std::weak_ptr<detail::NodeLife> life_;
  std::uint64_t generation_ = 0;
};

// An external subscription (from the container, a screen or the QML bridge).
// Closing it, or destroying it, stops the callbacks.
class Subscription {
 public:
  Subscription() = default;
  Subscription(Container* c, detail::ListenerBase* l);
  Subscription(Subscription&& o) noexcept
      : container_(o.container_), alive_(std::move(o.alive_)), listener_(std::exchange(o.listener_, nullptr)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      close();
      container_ = o.container_;
      alive_ = std::move(o.alive_);
      listener_ = std::exchange(o.listener_, nullptr);
    }
    return *this;
  }
  ~Subscription() { close(); }
  void close();
  bool active() const { return listener_ != nullptr; }

 private:
  Container* container_ = nullptr;
  std::weak_ptr<bool> alive_;
  detail::ListenerBase* listener_ = nullptr;
};

// Options of the container.
using ErrorHandler = std::function<void(const QString& provider, std::exception_ptr error)>;
// Given the retry count (0 first) and the error of a failed build: the delay
// before rebuilding, or none for no retry.
using RetryRule = std::function<std::optional<std::chrono::milliseconds>(int retryCount, std::exception_ptr error)>;

class Container {
 public:
  Container();
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // The root container (set by the root of the screen tree); code outside
  // the tree reads providers through it.
  static Container* root();
  static void setRoot(Container* container);

  void setErrorHandler(ErrorHandler handler);
  // No retry unless a rule is set; start-up installs the application's rule.
  void setRetryRule(RetryRule rule);

  // Replaces how a derived value is built (endpoints, clocks) before first use.
  template <class T, class K>
  void overrideWith(const ComputedSpec<T, K>& definition, typename ComputedSpec<T, K>::BuildFn build) {
    overrides_[&definition] = std::make_shared<typename ComputedSpec<T, K>::BuildFn>(std::move(build));
  }
  template <class T>
  void overrideWithValue(const ComputedSpec<T, NoKey>& definition, T value) {
    overrideWith(definition, [v = std::move(value)](Ref&, const NoKey&) { return v; });
  }
  template <class Fn>
  const Fn* overrideFor(const void* definition) const {
    auto it = overrides_.find(definition);
    return it == overrides_.end() ? nullptr : static_cast<const Fn*>(it->second.get());
  }

  // ---- root reference operations (a node's Ref has the same ones) ----

  template <class P>
  decltype(auto) read(const P& p) {
    if constexpr (requires { p.project; }) {
      return p.project(obtain(p.instance)->value());
    } else {
      return obtain(toInstance(p))->value();
    }
  }

  // A family member's value by a key the caller holds: no instance is made, so
  // a caller that keeps one key object and reassigns it reads without copying
  // (or allocating) a key where the member exists.
  template <class F>
  decltype(auto) readMember(const F& family, const typename F::Key& key) {
    using S = std::remove_cvref_t<decltype(*family(key).definition)>;
    return obtainMember(static_cast<const S*>(&family), key)->value();
  }

  // An instance passed in is used where it lies (a global provider's is made
  // here and lives to the end of the call): a long key is not copied.
  template <class P>
  decltype(auto) notifier(const P& p) {
    const auto& inst = toInstance(p);
    using Spec = std::remove_cvref_t<decltype(*inst.definition)>;
    return Spec::notifierOf(*obtain(inst));
  }

  template <class P>
  bool exists(const P& p) const {
    return find(toInstance(p)) != nullptr;
  }

  template <class P>
  void invalidate(const P& p) {
    if (auto* node = find(toInstance(p))) invalidateNode(node);
  }

  // Rebuilds now and gives the new value.
  template <class P>
  decltype(auto) refresh(const P& p) {
    auto* node = obtain(toInstance(p));
    invalidateNode(node);
    return node->value();
  }

  // callback(const T* previous, const T& next); previous is null the first time.
  template <class P, class F>
  [[nodiscard]] Subscription listen(const P& p, F callback, bool fireImmediately = false) {
    return Subscription(this, addListener(nullptr, p, std::move(callback), fireImmediately));
  }

  // Runs pending rebuilds and disposals now (the microtask does this too).
  void flush();

  // Runs `fn` with listener calls held back until the outermost batch ends.
  // Then each state changed in it is told once, from its value before the
  // batch to its last one; a state set back to where it began is not told.
  // Watchers are marked at once, so reads inside the batch are fresh.
  template <class F>
  void batch(F&& fn) {
    BatchScope scope(*this);
    std::forward<F>(fn)();
  }
  class BatchScope {
   public:
    explicit BatchScope(Container& c) : c_(c) { ++c_.batchDepth_; }
    ~BatchScope() { c_.endBatch(); }
    BatchScope(const BatchScope&) = delete;
    BatchScope& operator=(const BatchScope&) = delete;

   private:
    Container& c_;
  };
  bool batching() const { return batchDepth_ > 0; }

  // ---- internals used by Ref and the typed nodes ----

  template <class S, class K>
  typename S::Node* find(const Instance<S, K>& inst) const {
    detail::TableBase* table = cachedTable(inst.definition);
    if (!table) {
      auto it = tables_.find(inst.definition);
      if (it == tables_.end()) return nullptr;
      table = it->second.get();
      cacheTable(inst.definition, table);
    }
    return static_cast<detail::Table<K, typename S::Node>*>(table)->find(inst.key);
  }

  template <class S, class K>
  typename S::Node* obtain(const Instance<S, K>& inst) {
    return obtainMember(inst.definition, inst.key);
  }
  template <class S, class K>
  typename S::Node* obtainMember(const S* definition, const K& key) {
    using NodeT = typename S::Node;
    detail::TableBase* base = cachedTable(definition);
    if (!base) {
      auto& slot = tables_[definition];
      if (!slot) slot = std::make_unique<detail::Table<K, NodeT>>();
      base = slot.get();
      cacheTable(definition, base);
    }
    auto* table = static_cast<detail::Table<K, NodeT>*>(base);
    if (NodeT* node = table->find(key)) return node;
    NodeT* node = table->insert(key, definition->create(*this, key));
    scheduleDisposeCheck(node);
    return node;
  }

  template <class P, class F>
  detail::ListenerBase* addListener(detail::NodeBase* owner, const P& p, F callback, bool fireImmediately,
                                    bool weak = false) {
    if constexpr (requires { p.project; }) {
      using T = typename std::remove_cvref_t<decltype(p.instance)>::Value;
      using R = std::remove_cvref_t<decltype(p.project(std::declval<const T&>()))>;
      auto* node = obtain(p.instance);
      node->ensureFresh();  // subscribing builds the provider
      std::optional<R> initial;
      if (!fireImmediately) initial.emplace(p.project(node->value()));
      auto* l = new detail::SelectListener<T, R, decltype(p.project), F>(p.project, std::move(callback),
                                                                         std::move(initial));
      attachListener(node, l, owner);
      if (fireImmediately) l->fire(nullptr, &node->value());
      return l;
    } else {
      auto inst = toInstance(p);
      using T = typename decltype(inst)::Value;
      auto* node = obtain(inst);
      auto* l = new detail::Listener<T, F>(std::move(callback));
      l->weak = weak;
      attachListener(node, l, owner);
      if (!weak) node->ensureFresh();  // subscribing builds the provider
      if (fireImmediately && node->current()) l->callback(static_cast<const T*>(nullptr), *node->current());
      return l;
    }
  }

  void attachListener(detail::NodeBase* node, detail::ListenerBase* listener, detail::NodeBase* owner);
  void removeListener(detail::ListenerBase* listener);
  void addDependency(detail::NodeBase* dependent, detail::NodeBase* dependency,
                     std::unique_ptr<detail::SelectorBase> selector);
  void markDirty(detail::NodeBase* node);
  // Queues a node just marked dirty for the next drain, in its depth's turn.
  void queueDirty(detail::NodeBase* node);
  std::vector<detail::NodeBase*>& dirtyAt(std::uint32_t depth) {
    if (dirty_.size() <= depth) [[unlikely]]
      dirty_.resize(depth + 1);
    return dirty_[depth];
  }
  void drainSoon() {
    if (!drainScheduled_ && !draining_) scheduleDrain();
  }
  void invalidateNode(detail::NodeBase* node);
  void scheduleDisposeCheck(detail::NodeBase* node);
  // A build failed: the error handler, then the retry rule.
  void buildFailed(detail::NodeBase* node, std::exception_ptr error);
  // An error outside a build (a listener threw).
  void reportError(detail::NodeBase* node, std::exception_ptr error);
  void releaseLink(detail::LinkState& link);
  std::weak_ptr<bool> aliveToken() const { return alive_; }

 private:
  void scheduleDrain();
  void flushDirty();
  void processDisposals();
  void removeEdge(detail::Edge* edge);
  void markMaybeStale(detail::NodeBase* node);
  void dispose(detail::NodeBase* node);
  bool canDispose(const detail::NodeBase* node) const;
  void endBatch();

  // Tables live as long as the container, so a few recent lookups are kept:
  // a build watching many members of one family finds its table at once.
  static constexpr std::size_t kTableCache = 16;
  static std::size_t tableSlot(const void* definition) {
    // Fibonacci hashing: neighbouring globals spread over the slots.
    return std::size_t((std::uint64_t(reinterpret_cast<std::uintptr_t>(definition)) * 0x9E3779B97F4A7C15ull) >> 60) % kTableCache;
  }
  detail::TableBase* cachedTable(const void* definition) const {
    const std::size_t i = tableSlot(definition);
    return tableCacheKeys_[i] == definition ? tableCacheValues_[i] : nullptr;
  }
  void cacheTable(const void* definition, detail::TableBase* table) const {
    const std::size_t i = tableSlot(definition);
    tableCacheKeys_[i] = definition;
    tableCacheValues_[i] = table;
  }

  std::unordered_map<const void*, std::unique_ptr<detail::TableBase>> tables_;
  mutable const void* tableCacheKeys_[kTableCache] = {};
  mutable detail::TableBase* tableCacheValues_[kTableCache] = {};
  std::unordered_map<const void*, std::shared_ptr<void>> overrides_;
  std::vector<std::vector<detail::NodeBase*>> dirty_;  // by depth
  std::vector<detail::NodeBase*> disposeQueue_;
  std::vector<detail::NodeBase*> held_;  // changed inside the open batch, in order
  int batchDepth_ = 0;
  bool finishingBatch_ = false;
  ErrorHandler errorHandler_;
  RetryRule retryRule_;
  std::shared_ptr<bool> alive_;
  bool drainScheduled_ = false;
  bool draining_ = false;
  bool tearingDown_ = false;
  friend class detail::NodeBase;
};

// What a build (or a notifier) uses to reach other providers.
class Ref {
 public:
  Ref(Container& c, detail::NodeBase* node) : container_(&c), node_(node) {}

  // The value, and a dependency: this provider rebuilds when it changes.
  template <class P>
  decltype(auto) watch(const P& p) {
    if constexpr (requires { p.project; }) {
      using T = typename std::remove_cvref_t<decltype(p.instance)>::Value;
      using R = std::remove_cvref_t<decltype(p.project(std::declval<const T&>()))>;
      auto* dep = container_->obtain(p.instance);
      dep->ensureFresh();
      if (dep->error_) {
        container_->addDependency(node_, dep, nullptr);
        std::rethrow_exception(dep->error_);
      }
      R r = p.project(dep->value());
      container_->addDependency(node_, dep, std::make_unique<detail::Selector<T, R, decltype(p.project)>>(p.project, r));
      return r;
    } else {
      const auto& inst = toInstance(p);
      using NodeT = typename std::remove_cvref_t<decltype(*inst.definition)>::Node;
      if (node_) {
        if (NodeT* dep = node_->template rewatchFresh<NodeT>(inst.definition, inst.key)) return dep->freshValue();
      }
      return watchMember<NodeT>(inst);
    }
  }
  template <class P>
  decltype(auto) read(const P& p) {
    return container_->read(p);
  }
  template <class P>
  decltype(auto) notifier(const P& p) {
    return container_->notifier(p);
  }
  template <class P>
  bool exists(const P& p) const {
    return container_->exists(p);
  }
  template <class P>
  void invalidate(const P& p) {
    container_->invalidate(p);
  }
  template <class P>
  decltype(auto) refresh(const P& p) {
    return container_->refresh(p);
  }
  // Closed before the next build and when this provider is disposed.
  template <class P, class F>
  void listen(const P& p, F callback, bool fireImmediately = false) {
    container_->addListener(node_, p, std::move(callback), fireImmediately);
  }
  // Observes a provider without keeping it alive (a provider watching its own
  // state, as persistence does); closed like listen.
  template <class P, class F>
  void observe(const P& p, F callback) {
    container_->addListener(node_, p, std::move(callback), false, true);
  }
  void invalidateSelf() { container_->invalidateNode(node_); }
  // Runs before the next build and when the provider is disposed.
  void onDispose(std::function<void()> fn) { node_->extras().disposers.push_back(std::move(fn)); }
  KeepAliveLink keepAlive();
  MountedToken mounted() const;
  QString describe() const { return node_->describe(); }
  Container& container() const { return *container_; }

 private:
  // Every other plain watch: a new or moved edge, a stale provider, a read
  // outside a build.
  template <class NodeT, class I>
  [[gnu::noinline]] decltype(auto) watchMember(const I& inst) {
    NodeT* dep = node_ ? node_->template expectedNext<NodeT>(inst.definition, inst.key) : nullptr;
    if (dep) {
      dep->ensureFresh();
      if (!node_->rewatchExpected(dep)) container_->addDependency(node_, dep, nullptr);
    } else {
      dep = container_->obtain(inst);
      dep->ensureFresh();
      if (!node_ || node_ == dep || !node_->rewatchNext(dep)) container_->addDependency(node_, dep, nullptr);
    }
    return dep->freshValue();
  }

  Container* container_;
  detail::NodeBase* node_;
};

inline bool detail::NodeBase::batching() const { return container_.batchDepth_ > 0; }

inline Ref& detail::NodeBase::ref() { return *std::launder(reinterpret_cast<Ref*>(refStorage_)); }

template <class T, class K>
std::unique_ptr<typename ComputedSpec<T, K>::Node> ComputedSpec<T, K>::create(Container& c, const K& key) const {
  const BuildFn* build = c.overrideFor<BuildFn>(this);
  return std::make_unique<Node>(c, *this, key, build ? build : &build_);
}

// The root reference, for code outside the screen tree.
Container& globalRef();

}  // namespace korvella::provider
