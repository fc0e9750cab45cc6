#include "app/pages/web_pc/components/src/menu_groups.h"

#include <QtCore/QVariantMap>

namespace korvella::webpc {

QVariantList joinMenuGroups(const QVariantList& groups) {
  // The divider entry of the design menu: enabled, not dangerous, closing on activation.
  static const QVariantMap divider{{QStringLiteral("isDivider"), true},
                                   {QStringLiteral("enabled"), true},
                                   {QStringLiteral("dangerous"), false},
                                   {QStringLiteral("closeOnTap"), true}};
  QVariantList out;
  for (const QVariant& group : groups) {
    const QVariantList entries = group.toList();
    if (entries.isEmpty()) continue;
    if (!out.isEmpty()) out.append(divider);
    out.append(entries);
  }
  return out;
}

}  // namespace korvella::webpc
