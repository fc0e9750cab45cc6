/*
 * Reads the viewer's remark and memo for a user from the remark provider and saves changes back
 * through it. Saving runs as a coroutine that can outlast the editor, so the two share a flag,
 * cleared on destruction, that decides whether the callback may still run.
 */
#include "app/pages/home/windows/member_list/src/remark_editor.h"

#include "business_layer/src/providers/user/user_remarks.h"
#include "provider/src/provider.h"

namespace korvella::home {

RemarkEditor::RemarkEditor(QObject* parent) : QObject(parent) {}
RemarkEditor::~RemarkEditor() { *alive_ = false; }

QVariantMap RemarkEditor::remarkOf(const QString& userId) const {
  QVariantMap out{{QStringLiteral("remark"), QString()}, {QStringLiteral("memo"), QString()}};
  auto* root = provider::Container::root();
  if (!root) return out;
  const auto& remarks = root->read(bl::userRemarkProvider);
  auto it = remarks.find(userId.toStdString());
  if (it == remarks.end()) return out;
  out[QStringLiteral("remark")] = QString::fromStdString(it->second.remark);
  out[QStringLiteral("memo")] = QString::fromStdString(it->second.intro.value_or(""));
  return out;
}

void RemarkEditor::saveRemark(const QString& userId, const QString& remark, const QString& memo,
                              const QJSValue& done) {
  auto* root = provider::Container::root();
  // Validity is checked again here, whatever the caller did before; a refusal calls back at once,
  // before this method returns.
  if (!root || !home::remarkValid(remark)) {
    if (done.isCallable()) QJSValue(done).call({false});
    return;
  }
  models::UserRemarkStruct r;
  r.userId = userId.toStdString();
  r.remark = remarkToSave(remark).toStdString();
  r.intro = memo.toStdString();
  // Everything the coroutine needs is passed as a parameter and so kept in its frame, with no use
  // of the editor itself.
  [](provider::Container* root, models::UserRemarkStruct r, QJSValue done,
     std::shared_ptr<bool> alive) -> QCoro::Task<> {
    bool ok = true;
    try {
      co_await root->notifier(bl::userRemarkProvider).userUpdateUserRemark(r);
    } catch (const std::exception&) {
      ok = false;  // toasted by the remark operation
    }
    if (*alive && done.isCallable()) done.call({ok});
  }(root, r, done, alive_);
}

}  // namespace korvella::home
