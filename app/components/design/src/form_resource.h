// Picture values of form fields (a picked local file, an existing address, or no picture) and the one
// picking operation that image fields call.
#pragma once

#include <QtQml/QJSValue>
#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace korvella::components {

class FormResourceValue {
  Q_GADGET
  QML_VALUE_TYPE(formResourceValue)
  Q_PROPERTY(bool isLocal READ isLocal FINAL)
  Q_PROPERTY(bool isNetwork READ isNetwork FINAL)
  Q_PROPERTY(bool isNone READ isNone FINAL)
  // The picked file (local) or the image address (network).
  Q_PROPERTY(QString path READ path FINAL)
  Q_PROPERTY(QString url READ url FINAL)
 public:
  enum class Kind { none, local, network };
  FormResourceValue() = default;
  static FormResourceValue local(QString path) { return {Kind::local, std::move(path)}; }
  static FormResourceValue network(QString url) { return {Kind::network, std::move(url)}; }
  static FormResourceValue none() { return {}; }

  Kind kind() const { return kind_; }
  bool isLocal() const { return kind_ == Kind::local; }
  bool isNetwork() const { return kind_ == Kind::network; }
  bool isNone() const { return kind_ == Kind::none; }
  QString path() const { return isLocal() ? text_ : QString(); }
  QString url() const { return isNetwork() ? text_ : QString(); }
  // The picked file; empty for the other kinds.
  Q_INVOKABLE QString intoFile() const { return path(); }
  bool operator==(const FormResourceValue&) const = default;

 private:
  FormResourceValue(Kind kind, QString text) : kind_(kind), text_(std::move(text)) {}
  Kind kind_ = Kind::none;
  QString text_;
};

// Makes resource values from QML.
class FormResource : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE static korvella::components::FormResourceValue local(const QString& path) {
    return FormResourceValue::local(path);
  }
  Q_INVOKABLE static korvella::components::FormResourceValue network(const QString& url) {
    return FormResourceValue::network(url);
  }
  Q_INVOKABLE static korvella::components::FormResourceValue none() { return FormResourceValue::none(); }
  // The resource in a form value, or nothing when the value is not one.
  Q_INVOKABLE static QVariant of(const QVariant& value);
};

// Picks one image and lets the user crop it to `ratio` (width / height); answers the cropped file or nothing
// (cancelled or refused). The media part installs the real picker; without one every pick answers nothing.
class ImagePickerExtension : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using Answer = std::function<void(std::optional<QString> file)>;
  using Picker = std::function<void(double ratio, Answer answer)>;
  using QObject::QObject;

  static void setPicker(Picker picker);
  static void pickAndCropFile(double ratio, Answer answer);
  // QML: `answer` is called with the file path, or with null.
  Q_INVOKABLE void pickAndCropFile(double ratio, const QJSValue& answer);
};

}  // namespace korvella::components
