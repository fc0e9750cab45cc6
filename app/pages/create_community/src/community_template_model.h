// The channels of a template for its mock-up, fetched once when the view starts: circle channels go to the front
// (several thus end up in reverse order), the rest keep the service's order. Each entry is a category header or an
// indented channel row with its type's icon.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/QQmlParserStatus>

#include <vector>

#include "data_access_layer/src/models/community_template.h"

namespace korvella::pages {

struct TemplateEntry {
  QString name;
  bool category = false;
  int icon = 0;  // the channel type's glyph; 0 for a category
  bool operator==(const TemplateEntry&) const = default;
};

// The mock-up's rows in drawing order.
std::vector<TemplateEntry> templateEntries(const std::vector<models::ChannelTemplateResult>& channels);
// The glyph of a channel type by its wire code (absent counts as text).
int templateChannelIcon(std::optional<int64_t> type);

class CommunityTemplateModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(int templateId MEMBER templateId_ NOTIFY templateIdChanged FINAL)
  // [{name, category, icon}]
  Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged FINAL)
  Q_PROPERTY(int fetches READ fetches NOTIFY entriesChanged FINAL)
 public:
  using QObject::QObject;
  void classBegin() override {}
  void componentComplete() override;

  QVariantList entries() const;
  int fetches() const { return fetches_; }

 signals:
  void templateIdChanged();
  void entriesChanged();

 private:
  int templateId_ = 0;
  int fetches_ = 0;
  std::vector<TemplateEntry> entries_;
};

}  // namespace korvella::pages
