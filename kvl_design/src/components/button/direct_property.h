// What the button cores read and write of the items they serve, looked up once per class.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>

#include <unordered_map>

namespace korvella::design::button_detail {

// A property read and written straight through the metacall of the class that declares it: the label, background
// and button are QML types over Qt's classes, and the way through each QML layer's metacall with a QVariant cost
// more than the setter it reaches. Properties declared in QML take the ordinary way.
class Accessor {
 public:
  Accessor() = default;
  Accessor(const QMetaObject* meta, const char* name) {
    absolute_ = meta->indexOfProperty(name);
    if (absolute_ < 0) return;
    const QMetaObject* owner = meta->property(absolute_).enclosingMetaObject();
    if (owner && owner->d.static_metacall) {
      call_ = owner->d.static_metacall;
      relative_ = absolute_ - owner->propertyOffset();
    }
  }
  bool valid() const { return absolute_ >= 0; }
  template <class T>
  T get(QObject* object) const {
    T value{};
    void* argv[] = {&value, nullptr};
    run(object, QMetaObject::ReadProperty, argv);
    return value;
  }
  template <class T>
  void set(QObject* object, const T& value) const {
    int status = -1;
    int flags = 0;
    void* argv[] = {const_cast<T*>(&value), nullptr, &status, &flags};
    run(object, QMetaObject::WriteProperty, argv);
  }

 private:
  void run(QObject* object, QMetaObject::Call call, void** argv) const {
    if (!object || absolute_ < 0) return;
    if (call_)
      call_(object, call, relative_, argv);
    else
      QMetaObject::metacall(object, call, absolute_, argv);
  }
  QMetaObject::Data::StaticMetacallFunction call_ = nullptr;
  int absolute_ = -1;
  int relative_ = -1;
};

// What the core reads and writes of one class, looked up once per class. A QML type's meta object goes with its
// engine and another may later take its address: an entry is kept only for the same class name and the same
// property and method counts. The map keeps its entries in place as it grows: a caller holds its entry across
// writes whose handlers may make a button of a class not seen yet.
template <class T>
const T& classOf(const QObject* object) {
  struct Entry {
    QByteArray name;
    int properties;
    int methods;
    T value;
  };
  static std::unordered_map<const QMetaObject*, Entry> cache;
  const QMetaObject* meta = object->metaObject();
  auto it = cache.find(meta);
  if (it == cache.end())
    it = cache.emplace(meta, Entry{meta->className(), meta->propertyCount(), meta->methodCount(), T(meta)}).first;
  else if (it->second.properties != meta->propertyCount() || it->second.methods != meta->methodCount() ||
           it->second.name != meta->className())
    it->second = Entry{meta->className(), meta->propertyCount(), meta->methodCount(), T(meta)};
  return it->second.value;
}

}  // namespace korvella::design::button_detail
