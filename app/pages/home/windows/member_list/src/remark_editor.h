// What the remark dialog reads and saves: the viewer's remark and memo for one user. The member pane and the
// full profile's notes card both open the dialog, each with an editor of its own.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQml/QJSValue>
#include <QtQml/qqml.h>

#include <memory>

#include "app/pages/home/windows/member_list/src/member_decisions.h"

namespace korvella::home {

class RemarkEditor : public QObject {
  Q_OBJECT
  QML_ELEMENT
 public:
  explicit RemarkEditor(QObject* parent = nullptr);
  ~RemarkEditor() override;

  // {remark, memo}, both "" when the viewer has none.
  Q_INVOKABLE QVariantMap remarkOf(const QString& userId) const;
  Q_INVOKABLE bool remarkValid(const QString& remark) const { return home::remarkValid(remark); }
  Q_INVOKABLE bool remarkCanFinish(const QString& remark, const QString& memo, const QString& initialRemark,
                                   const QString& initialMemo) const {
    return home::remarkCanFinish(remark, memo, initialRemark, initialMemo);
  }
  // Saves the trimmed remark and the memo as typed, then runs `done(ok)` unless the editor has gone.
  Q_INVOKABLE void saveRemark(const QString& userId, const QString& remark, const QString& memo, const QJSValue& done);

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::home
