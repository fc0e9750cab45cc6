#include <algorithm>

#include <QtCore/QTimer>

#include "extensions/src/logger.h"
#include "provider/src/microtask.h"
#include "provider/src/provider.h"

namespace korvella::provider {

namespace {

Container* g_rootContainer = nullptr;

std::string errorText(std::exception_ptr e) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown error";
  }
  return "no error";
}

}  // namespace

void Container::queueDirty(detail::NodeBase* node) {
  dirtyAt(node->depth_).push_back(node);
  if (!node->dependents_.empty()) markMaybeStale(node);
  drainSoon();
}

namespace detail {

static_assert(sizeof(Ref) <= sizeof(NodeBase::refStorage_) && alignof(Ref) <= alignof(void*));
static_assert(std::is_trivially_destructible_v<Ref>, "the node never destroys its Ref");

NodeBase::NodeBase(Container& container, bool autoDispose) : container_(container), autoDispose_(autoDispose) {
  new (refStorage_) Ref(container, this);
}

NodeBase::~NodeBase() = default;

std::shared_ptr<NodeLife>& NodeBase::life() {
  if (!life_) life_ = std::make_shared<NodeLife>();
  return life_;
}

void NodeBase::holdForBatch() {
  if (heldForBatch_) return;
  heldForBatch_ = true;
  container_.held_.push_back(this);
}

void NodeBase::freshen() {
  if (flags_.building) throw std::logic_error("provider depends on itself: " + describe().toStdString());
  if (flags_.built) {
    // Bring what it watched up to date first, so a change there marks this
    // node before it builds rather than during its build. Only a node marked
    // maybe-stale has anything dirty upstream.
    if (flags_.maybeStale) {
      for (std::size_t i = 0; i < deps_.size(); ++i) deps_[i].dependency->ensureFresh();
      flags_.maybeStale = false;
    }
    if (!flags_.dirty) return;
  }
  rebuild();
}

void NodeBase::runDisposers() {
  if (!extras_) return;
  NodeExtras& x = *extras_;
  if (!x.disposers.empty()) {
    auto disposers = std::move(x.disposers);
    x.disposers.clear();
    for (auto& fn : disposers) {
      try {
        fn();
      } catch (...) {
        container_.reportError(this, std::current_exception());
      }
    }
  }
  // extras_ is never dropped, so x outlives what the disposers do.
  if (!x.ownedListeners.empty()) {
    auto owned = std::move(x.ownedListeners);
    x.ownedListeners.clear();
    for (auto* l : owned) container_.removeListener(l);
  }
  if (!x.links.empty()) {
    for (auto& link : x.links) link->node = nullptr;
    x.links.clear();
    container_.scheduleDisposeCheck(this);
  }
}

void NodeBase::rebuild() {
  beginBuild();
  runBuild(ref());
  endBuild();
  afterBuild();
}

void NodeBase::dropUnwatched() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < deps_.size(); ++i) {
    const DepSlot slot = deps_[i];
    if (slot.epoch == epoch_) {
      slot.edge->indexInDependent = kept;
      deps_[kept++] = slot;
    } else {
      if (hasIndex()) extras_->depIndex->erase(slot.dependency);
      container_.removeEdge(slot.edge);
    }
  }
  deps_.resize(kept);
  if (kept <= kIndexFrom && hasIndex()) extras_->depIndex.reset();
}

void NodeBase::markDependentsChanged(const void* next) {
  // Marking changes flags and queues only, never this list nor the queues'
  // list: both are walked by pointer, without reloading them at each watcher.
  // Only a selector runs outside code, so the walk takes them up again after it.
  Container& c = container_;
  const DependentSlot* slot = dependents_.data();
  const DependentSlot* end = slot + dependents_.size();
  std::vector<NodeBase*>* queue = nullptr;
  std::uint32_t queueDepth = 0;
  for (; slot != end; ++slot) {
    NodeBase* d = slot->dependent;
    if (d->flags_.dirty) continue;
    if (next && slot->narrowed) {
      const std::size_t at = std::size_t(slot - dependents_.data());
      const bool changed = slot->edge->selector->changed(next);
      slot = dependents_.data() + at;
      end = dependents_.data() + dependents_.size();
      queue = nullptr;
      if (!changed || d->flags_.dirty) continue;
    }
    d->flags_.dirty = true;
    if (!d->flags_.built) continue;
    if (!queue || d->depth_ != queueDepth) {
      queue = &c.dirtyAt(d->depth_);
      queueDepth = d->depth_;
      c.drainSoon();
    }
    queue->push_back(d);
    if (!d->dependents_.empty()) c.markMaybeStale(d);
  }
}

void NodeBase::failBuild(std::exception_ptr error) {
  error_ = error;
  if (flags_.built) markDependentsChanged(nullptr);
  container_.buildFailed(this, error);
}

void NodeBase::fireEach(const void* prev, const void* next) {
  if (listeners_.empty()) return;
  ++notifying_;
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
    ListenerBase* l = listeners_[i];
    if (!l) continue;
    try {
      l->fire(prev, next);
    } catch (...) {
      reportListenerError(std::current_exception());
    }
  }
  if (--notifying_ == 0 && listenersHaveHoles_) closeListenerHoles();
}

void NodeBase::reportListenerError(std::exception_ptr error) { container_.reportError(this, std::move(error)); }

void NodeBase::closeListenerHoles() {
  listenersHaveHoles_ = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    if (ListenerBase* l = listeners_[i]) {
      l->index = kept;
      listeners_[kept++] = l;
    }
  }
  listeners_.resize(kept);
}

}  // namespace detail

using detail::Edge;
using detail::ListenerBase;
using detail::NodeBase;

Subscription::Subscription(Container* c, detail::ListenerBase* l)
    : container_(c), alive_(c->aliveToken()), listener_(l) {}

void Subscription::close() {
  if (listener_ && !alive_.expired()) container_->removeListener(listener_);
  listener_ = nullptr;
}

void KeepAliveLink::close() {
  if (state_ && state_->node) state_->node->container_.releaseLink(*state_);
  state_.reset();
}

KeepAliveLink Ref::keepAlive() {
  auto state = std::make_shared<detail::LinkState>();
  state->node = node_;
  node_->extras().links.push_back(state);
  return KeepAliveLink(std::move(state));
}

MountedToken Ref::mounted() const {
  auto& life = node_->life();
  return MountedToken(life, life->generation);
}

Container::Container() : alive_(std::make_shared<bool>(true)) {
  errorHandler_ = [](const QString& provider, std::exception_ptr error) {
    log::error("Uncaught error in provider " + provider.toStdString() + ": " + errorText(error));
  };
}

Container::~Container() {
  tearingDown_ = true;
  alive_.reset();
  std::vector<NodeBase*> all;
  for (auto& [definition, table] : tables_) table->collect(all);
  for (NodeBase* n : all) {
    if (n->life_) {
      n->life_->disposed = true;
      ++n->life_->generation;
    }
    if (!n->extras_) continue;
    n->extras_->ownedListeners.clear();
    auto disposers = std::move(n->extras_->disposers);
    for (auto& fn : disposers) {
      try {
        fn();
      } catch (...) {
      }
    }
    for (auto& link : n->extras_->links) link->node = nullptr;
  }
  for (NodeBase* n : all) {
    for (const auto& slot : n->deps_) delete slot.edge;
    for (ListenerBase* l : n->listeners_) delete l;
  }
  tables_.clear();
  if (g_rootContainer == this) g_rootContainer = nullptr;
}

Container* Container::root() { return g_rootContainer; }
void Container::setRoot(Container* container) { g_rootContainer = container; }

Container& globalRef() {
  if (!g_rootContainer) throw std::logic_error("no root provider container");
  return *g_rootContainer;
}

void Container::setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
void Container::setRetryRule(RetryRule rule) { retryRule_ = std::move(rule); }

void Container::attachListener(NodeBase* node, ListenerBase* listener, NodeBase* owner) {
  listener->node = node;
  listener->owner = owner;
  listener->index = node->listeners_.size();
  node->listeners_.push_back(listener);
  if (!listener->weak) ++node->listenerCount_;
  if (owner) owner->extras().ownedListeners.push_back(listener);
}

void Container::removeListener(ListenerBase* listener) {
  NodeBase* node = listener->node;
  if (node->notifying_ > 0) {
    node->listeners_[listener->index] = nullptr;
    node->listenersHaveHoles_ = true;
  } else {
    auto& v = node->listeners_;
    std::size_t i = listener->index;
    if (i != v.size() - 1) {
      v[i] = v.back();
      v[i]->index = i;
    }
    v.pop_back();
  }
  if (!listener->weak) --node->listenerCount_;
  delete listener;
  if (!node->isWatched()) scheduleDisposeCheck(node);
}

void Container::addDependency(NodeBase* dependent, NodeBase* dependency, std::unique_ptr<detail::SelectorBase> selector) {
  if (!dependent) throw std::logic_error("watch is only possible inside a provider's build");
  if (dependent == dependency) throw std::logic_error("provider watches itself: " + dependent->describe().toStdString());
  dependent->depth_ = std::max(dependent->depth_, dependency->depth_ + 1);
  auto& deps = dependent->deps_;
  detail::DepSlot* found = nullptr;
  if (dependent->depCursor_ < deps.size() && deps[dependent->depCursor_].dependency == dependency) {
    found = &deps[dependent->depCursor_++];
  } else if (dependent->hasIndex()) {
    auto& index = *dependent->extras_->depIndex;
    if (auto it = index.find(dependency); it != index.end()) found = &deps[it->second->indexInDependent];
  } else {
    for (auto& slot : deps) {
      if (slot.dependency == dependency) {
        found = &slot;
        break;
      }
    }
  }
  if (found) {
    if (found->epoch == dependent->epoch_) {
      // Watched twice in one build: any change must rebuild unless both were
      // the same narrow projection, so keep it plain.
      found->edge->selector.reset();
    } else {
      found->epoch = dependent->epoch_;
      ++dependent->confirmed_;
      found->edge->selector = std::move(selector);
    }
    found->narrowed = found->edge->selector != nullptr;
    dependency->dependents_[found->edge->indexInDependency].narrowed = found->narrowed;
    return;
  }
  auto* e = new Edge;
  e->dependent = dependent;
  e->dependency = dependency;
  e->selector = std::move(selector);
  e->indexInDependency = dependency->dependents_.size();
  e->indexInDependent = deps.size();
  dependency->dependents_.push_back({dependent, e, e->selector != nullptr});
  deps.push_back({dependency, e, dependent->epoch_, e->selector != nullptr});
  ++dependent->confirmed_;
  if (dependent->hasIndex()) {
    dependent->extras_->depIndex->emplace(dependency, e);
  } else if (deps.size() > NodeBase::kIndexFrom) {
    auto& made = dependent->extras().depIndex;
    made = std::make_unique<std::unordered_map<NodeBase*, Edge*>>();
    auto& index = *made;
    index.reserve(deps.size() * 2);
    for (const auto& slot : deps) index.emplace(slot.dependency, slot.edge);
  }
}

void Container::removeEdge(Edge* e) {
  NodeBase* dep = e->dependency;
  auto& v = dep->dependents_;
  std::size_t i = e->indexInDependency;
  if (i != v.size() - 1) {
    v[i] = v.back();
    v[i].edge->indexInDependency = i;
  }
  v.pop_back();
  delete e;
  if (!dep->isWatched()) scheduleDisposeCheck(dep);
}

void Container::markDirty(NodeBase* node) {
  if (node->flags_.dirty) return;
  node->flags_.dirty = true;
  if (node->flags_.built) queueDirty(node);
}

// Reads further down must check upstream before trusting their value.
void Container::markMaybeStale(NodeBase* node) {
  for (const auto& slot : node->dependents_) {
    NodeBase* d = slot.dependent;
    if (d->flags_.maybeStale) continue;
    // A dirty node is marked too, so its rebuild freshens upstream first;
    // what lies below it was marked when it became dirty.
    d->flags_.maybeStale = true;
    if (!d->flags_.dirty) markMaybeStale(d);
  }
}

void Container::invalidateNode(NodeBase* node) {
  if (node->life_) ++node->life_->generation;
  markDirty(node);
}

void Container::scheduleDisposeCheck(NodeBase* node) {
  if (!node->autoDispose_ || node->disposeQueued_ || tearingDown_) return;
  node->disposeQueued_ = true;
  disposeQueue_.push_back(node);
  scheduleDrain();
}

void Container::buildFailed(NodeBase* node, std::exception_ptr error) {
  reportError(node, error);
  if (!retryRule_) return;
  std::optional<std::chrono::milliseconds> delay;
  try {
    delay = retryRule_(node->retryCount_, error);
  } catch (...) {
    return;
  }
  if (!delay) return;
  ++node->retryCount_;
  std::weak_ptr<detail::NodeLife> life = node->life();
  const std::uint64_t generation = node->life()->generation;
  QTimer::singleShot(*delay, [this, alive = std::weak_ptr<bool>(alive_), life, generation, node] {
    auto l = life.lock();
    if (alive.expired() || !l || l->disposed || l->generation != generation) return;
    invalidateNode(node);
  });
}

void Container::reportError(NodeBase* node, std::exception_ptr error) {
  if (!errorHandler_) return;
  try {
    errorHandler_(node->describe(), error);
  } catch (...) {
  }
}

void Container::releaseLink(detail::LinkState& link) {
  NodeBase* node = link.node;
  link.node = nullptr;
  auto& links = node->extras().links;
  links.erase(std::remove_if(links.begin(), links.end(), [&](const auto& s) { return s.get() == &link; }), links.end());
  scheduleDisposeCheck(node);
}

void Container::scheduleDrain() {
  if (drainScheduled_ || draining_) return;
  drainScheduled_ = true;
  microtask::post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired()) return;
    drainScheduled_ = false;
    flush();
  });
}

void Container::flush() {
  if (draining_) return;
  draining_ = true;
  do {
    flushDirty();
    processDisposals();
  } while (!disposeQueue_.empty() || std::any_of(dirty_.begin(), dirty_.end(), [](const auto& b) { return !b.empty(); }));
  draining_ = false;
}

void Container::flushDirty() {
  for (;;) {
    std::size_t d = 0;
    while (d < dirty_.size() && dirty_[d].empty()) ++d;
    if (d == dirty_.size()) return;
    std::vector<NodeBase*> batch;
    batch.swap(dirty_[d]);
    for (NodeBase* n : batch) {
      // Unwatched nodes stay dirty and rebuild on their next read.
      if (n && n->flags_.dirty && n->isWatched()) n->rebuildQueued();
    }
    if (dirty_[d].empty()) {
      batch.clear();
      dirty_[d].swap(batch);  // keeps the capacity for the next change
    }
  }
}

void Container::endBatch() {
  if (--batchDepth_ > 0 || finishingBatch_) return;  // an outer finish takes what a listener's batch held
  finishingBatch_ = true;
  // By index: a listener may start a batch of its own, which appends here.
  for (std::size_t i = 0; i < held_.size(); ++i) {
    NodeBase* n = held_[i];
    if (!n) continue;  // disposed meanwhile
    held_[i] = nullptr;
    n->heldForBatch_ = false;
    n->finishBatch();
  }
  held_.clear();
  finishingBatch_ = false;
}

bool Container::canDispose(const NodeBase* node) const {
  return node->autoDispose_ && !node->isWatched() && !node->hasLinks() && !node->flags_.building;
}

void Container::processDisposals() {
  while (!disposeQueue_.empty()) {
    std::vector<NodeBase*> batch;
    batch.swap(disposeQueue_);
    for (NodeBase* n : batch) {
      n->disposeQueued_ = false;
      if (canDispose(n)) dispose(n);
    }
  }
}

void Container::dispose(NodeBase* node) {
  auto& life = node->life();
  life->disposed = true;
  ++life->generation;
  node->runDisposers();
  for (const auto& slot : node->deps_) removeEdge(slot.edge);
  node->deps_.clear();
  if (node->extras_) node->extras_->depIndex.reset();
  for (auto& bucket : dirty_)
    for (auto*& n : bucket)
      if (n == node) n = nullptr;
  if (node->heldForBatch_)
    for (auto*& n : held_)
      if (n == node) n = nullptr;
  if (node->disposeQueued_) {
    for (auto*& n : disposeQueue_)
      if (n == node) n = nullptr;
    disposeQueue_.erase(std::remove(disposeQueue_.begin(), disposeQueue_.end(), nullptr), disposeQueue_.end());
  }
  node->table_->erase(node);
}

}  // namespace korvella::provider
