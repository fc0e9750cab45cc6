# The cards under a message that holds links, and the rules of what each card shows and may open.
list(APPEND components_sources link_preview/src/link_card_rules.h link_preview/src/link_card_rules.cpp
  link_preview/src/link_preview_list.h link_preview/src/link_preview_list.cpp)
list(APPEND components_qml link_preview/qml/LinkPreview.qml link_preview/qml/LinkCardFrame.qml
  link_preview/qml/LinkUserRow.qml link_preview/qml/DeletedLinkCard.qml link_preview/qml/WebLinkCard.qml link_preview/qml/WebSearchCard.qml
  link_preview/qml/InviteCard.qml link_preview/qml/ActivityLinkCard.qml link_preview/qml/CircleCard.qml
  link_preview/qml/QuestionCard.qml link_preview/qml/CircleHomeCard.qml link_preview/qml/BotInstallationWidget.qml)
list(APPEND components_deps bl_link_preview_state bl_community bl_badges bl_extensions bl_global bl_l10n app_activity_rules
  app_hooks)
