# The cards under a message that holds links, and the rules of what each card shows and may open.
list(APPEND components_sources link_preview/src/link_card_rules.h link_preview/src/link_card_rules.cpp
  link_preview/src/link_preview_list.h link_preview/src/link_preview_list.cpp)
list(APPEND components_qml link_preview/qml/LinkPreview.qml link_preview/qml/WebLinkCard.qml
  link_preview/qml/ServiceLinkCard.qml)
list(APPEND components_deps bl_link_preview_state bl_community bl_global bl_l10n app_activity_rules)
