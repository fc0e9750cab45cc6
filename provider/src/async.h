// Asynchronous providers: values that arrive later, held as AsyncValue
// (loading / data / error) that keeps the previous data while reloading and
// after an error.
#pragma once

#include <coroutine>

#include <qcoro/qcorotask.h>

#include "provider/src/microtask.h"
#include "provider/src/provider.h"

namespace korvella::provider {

template <class T>
class AsyncValue {
 public:
  enum class Kind { loading, data, error };

  static AsyncValue loading(std::optional<T> previous = std::nullopt) {
    return AsyncValue(Kind::loading, std::move(previous), nullptr);
  }
  static AsyncValue data(T value) { return AsyncValue(Kind::data, std::move(value), nullptr); }
  static AsyncValue error(std::exception_ptr e, std::optional<T> previous = std::nullopt) {
    return AsyncValue(Kind::error, std::move(previous), e);
  }

  Kind kind() const { return kind_; }
  bool isLoading() const { return kind_ == Kind::loading; }
  bool hasError() const { return kind_ == Kind::error; }
  // Data, or the previous data kept while loading or after an error.
  bool hasValue() const { return value_.has_value(); }
  const T& value() const {
    if (!value_) {
      if (error_) std::rethrow_exception(error_);
      throw std::logic_error("async value has no data yet");
    }
    return *value_;
  }
  const std::optional<T>& valueOrNull() const { return value_; }
  std::exception_ptr error() const { return error_; }

  bool operator==(const AsyncValue& o) const {
    if (kind_ != o.kind_ || error_ != o.error_ || value_.has_value() != o.value_.has_value()) return false;
    return !value_ || sameValue(*value_, *o.value_);
  }

 private:
  AsyncValue(Kind k, std::optional<T> v, std::exception_ptr e) : kind_(k), value_(std::move(v)), error_(e) {}
  Kind kind_;
  std::optional<T> value_;
  std::exception_ptr error_;
};

namespace detail {

// Runs one build's task; the result lands only while the build is current. The provider is kept until the task
// ends: the build holds its Ref, and a build that reads through it after a wait would otherwise reach a provider
// disposed meanwhile (its last watcher gone while it loaded).
template <class T, class NodeT>
QCoro::Task<> completeAsyncBuild(NodeT* node, QCoro::Task<T> task, MountedToken token, KeepAliveLink kept) {
  try {
    T value = co_await std::move(task);
    if (token) node->setValue(AsyncValue<T>::data(std::move(value)));
  } catch (...) {
    if (token) node->asyncFailed(std::current_exception());
  }
  kept.close();
}

template <class T>
class AsyncNodeBase : public ValueNode<AsyncValue<T>> {
 public:
  using ValueNode<AsyncValue<T>>::ValueNode;

  void asyncFailed(std::exception_ptr e) {
    std::optional<T> previous = this->value_ ? this->value_->valueOrNull() : std::nullopt;
    this->setValue(AsyncValue<T>::error(e, std::move(previous)));
    this->container_.buildFailed(this, e);
  }

 protected:
  virtual QCoro::Task<T> startBuild(Ref& ref) = 0;

  void runBuild(Ref& ref) override {
    std::optional<T> previous = this->value_ ? this->value_->valueOrNull() : std::nullopt;
    this->setValue(AsyncValue<T>::loading(previous));
    MountedToken token = ref.mounted();
    QCoro::Task<T> task;
    try {
      task = startBuild(ref);
    } catch (...) {
      asyncFailed(std::current_exception());
      return;
    }
    completeAsyncBuild<T>(this, std::move(task), token, ref.keepAlive());
  }
};

}  // namespace detail

// ---- future providers: an asynchronous derived value ----

template <class T, class K>
class FutureSpec;

namespace detail {
template <class T, class K>
class FutureNode final : public KeyedNode<AsyncNodeBase<T>, FutureSpec<T, K>, K> {
 public:
  using Base = KeyedNode<AsyncNodeBase<T>, FutureSpec<T, K>, K>;
  using BuildFn = std::function<QCoro::Task<T>(Ref&, const K&)>;
  FutureNode(Container& c, const FutureSpec<T, K>& definition, K key, const BuildFn* build)
      : Base(c, definition, std::move(key)), build_(build) {}

 protected:
  QCoro::Task<T> startBuild(Ref& ref) override { return (*build_)(ref, this->key_); }
  const BuildFn* build_;
};
}  // namespace detail

template <class T, class K>
class FutureSpec : public SpecBase {
 public:
  using Value = AsyncValue<T>;
  using Data = T;
  using Key = K;
  using BuildFn = std::function<QCoro::Task<T>(Ref&, const K&)>;
  using Node = detail::FutureNode<T, K>;
  FutureSpec(QString name, BuildFn build, Lifetime lifetime)
      : SpecBase(std::move(name), lifetime), build_(std::move(build)) {}
  std::unique_ptr<Node> create(Container& c, const K& key) const {
    const BuildFn* o = c.overrideFor<BuildFn>(this);
    return std::make_unique<Node>(c, *this, key, o ? o : &build_);
  }
  BuildFn build_;
};

template <class T>
class FutureProvider : public FutureSpec<T, NoKey> {
 public:
  FutureProvider(QString name, std::function<QCoro::Task<T>(Ref&)> build, Lifetime lifetime = Lifetime::autoDispose)
      : FutureSpec<T, NoKey>(
            std::move(name), [b = std::move(build)](Ref& ref, const NoKey&) { return b(ref); }, lifetime) {}
  Instance<FutureSpec<T, NoKey>, NoKey> instance() const { return {this, {}}; }
};

template <class T, class K>
class FutureProviderFamily : public FutureSpec<T, K> {
 public:
  FutureProviderFamily(QString name, typename FutureSpec<T, K>::BuildFn build,
                       Lifetime lifetime = Lifetime::autoDispose)
      : FutureSpec<T, K>(std::move(name), std::move(build), lifetime) {}
  Instance<FutureSpec<T, K>, K> operator()(K key) const { return {this, std::move(key)}; }
};

// ---- asynchronous notifiers ----

template <class N, class K>
class AsyncNotifierSpec;

namespace detail {
template <class T>
class AsyncNotifierAccess;
}

template <class T>
class AsyncNotifier {
 public:
  using State = AsyncValue<T>;
  using Data = T;
  virtual ~AsyncNotifier() = default;
  virtual QCoro::Task<T> build(Ref& ref) = 0;

 protected:
  const AsyncValue<T>& state() const { return node_->value(); }
  void setState(AsyncValue<T> value) { node_->setValue(std::move(value)); }
  void setData(T value) { setState(AsyncValue<T>::data(std::move(value))); }
  // Loading again, keeping the current data.
  void setLoading() { setState(AsyncValue<T>::loading(state().valueOrNull())); }
  void notifyListeners() { node_->notifyInPlace(); }
  Ref& ref() { return *ref_; }

 private:
  friend class detail::AsyncNotifierAccess<T>;
  detail::ValueNode<AsyncValue<T>>* node_ = nullptr;
  Ref* ref_ = nullptr;
};

namespace detail {
template <class T>
class AsyncNotifierAccess {
 public:
  static void bind(AsyncNotifier<T>& n, ValueNode<AsyncValue<T>>* node, Ref* ref) {
    n.node_ = node;
    n.ref_ = ref;
  }
};

template <class N, class K>
class AsyncNotifierNode final : public KeyedNode<AsyncNodeBase<typename N::Data>, AsyncNotifierSpec<N, K>, K> {
 public:
  using T = typename N::Data;
  using Base = KeyedNode<AsyncNodeBase<T>, AsyncNotifierSpec<N, K>, K>;
  AsyncNotifierNode(Container& c, const AsyncNotifierSpec<N, K>& definition, K key) : Base(c, definition, std::move(key)) {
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
  QCoro::Task<T> startBuild(Ref& ref) override {
    AsyncNotifierAccess<T>::bind(*notifier_, this, &ref);
    return notifier_->build(ref);
  }
  std::unique_ptr<N> notifier_;
};
}  // namespace detail

template <class N, class K>
class AsyncNotifierSpec : public SpecBase {
 public:
  using Value = AsyncValue<typename N::Data>;
  using Data = typename N::Data;
  using Key = K;
  using Node = detail::AsyncNotifierNode<N, K>;
  using SpecBase::SpecBase;
  std::unique_ptr<Node> create(Container& c, const K& key) const { return std::make_unique<Node>(c, *this, key); }
  static N& notifierOf(Node& node) { return node.notifier(); }
};

template <class N>
class AsyncNotifierProvider : public AsyncNotifierSpec<N, NoKey> {
 public:
  explicit AsyncNotifierProvider(QString name, Lifetime lifetime = Lifetime::autoDispose)
      : AsyncNotifierSpec<N, NoKey>(std::move(name), lifetime) {}
  Instance<AsyncNotifierSpec<N, NoKey>, NoKey> instance() const { return {this, {}}; }
};

template <class N, class K>
class AsyncNotifierFamily : public AsyncNotifierSpec<N, K> {
 public:
  explicit AsyncNotifierFamily(QString name, Lifetime lifetime = Lifetime::autoDispose)
      : AsyncNotifierSpec<N, K>(std::move(name), lifetime) {}
  Instance<AsyncNotifierSpec<N, K>, K> operator()(K key) const { return {this, std::move(key)}; }
};

namespace detail {
template <class Data, class Inst>
class FutureAwaiter {
 public:
  FutureAwaiter(Container& c, Inst inst) : container_(c), inst_(std::move(inst)) {}
  bool await_ready() {
    const auto& v = container_.read(inst_);
    if (v.isLoading()) return false;
    result_.emplace(v);
    return true;
  }
  void await_suspend(std::coroutine_handle<> h) {
    sub_ = container_.listen(inst_, [this, h](const AsyncValue<Data>*, const AsyncValue<Data>& next) {
      if (next.isLoading() || result_) return;
      result_.emplace(next);
      microtask::post([h] { h.resume(); });  // never resume inside a notification
    });
  }
  Data await_resume() {
    sub_.close();
    if (result_->hasError()) std::rethrow_exception(result_->error());
    return result_->value();
  }

 private:
  Container& container_;
  Inst inst_;
  Subscription sub_;
  std::optional<AsyncValue<Data>> result_;
};
}  // namespace detail

// The data of an asynchronous provider once it is no longer loading; rethrows
// its error. The provider is kept while waiting.
template <class P>
auto futureOf(Container& c, const P& provider) {
  auto inst = toInstance(provider);
  using Spec = std::remove_cvref_t<decltype(*inst.definition)>;
  return detail::FutureAwaiter<typename Spec::Data, decltype(inst)>(c, inst);
}

}  // namespace korvella::provider
