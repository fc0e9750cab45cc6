# Sheets: the scaffold of sheet routes and its desktop form, the action and choice sheets.
list(APPEND components_sources sheets/src/choice_sheets.h sheets/src/choice_sheets.cpp sheets/src/option_sheets.h
  sheets/src/option_sheets.cpp)
list(APPEND components_qml sheets/qml/ModalSheetScaffold.qml sheets/qml/ModalSheetDialog.qml
  sheets/qml/ChoiceSheetAppBar.qml sheets/qml/SingleItemSheet.qml sheets/qml/MultiItemSheet.qml
  sheets/qml/ActionSheetList.qml sheets/qml/SheetContent.qml sheets/qml/SheetTitleBar.qml sheets/qml/SheetBottomBar.qml
  sheets/qml/ConfirmationSheet.qml)
# The searchable choice and the send and forward picker.
list(APPEND components_sources sheets/choice/src/search_choice.h sheets/choice/src/search_choice.cpp
  sheets/send/src/send_sheet.h sheets/send/src/send_sheet.cpp)
list(APPEND components_qml sheets/choice/qml/SearchChoiceRow.qml sheets/choice/qml/SearchChoiceList.qml
  sheets/choice/qml/SearchChoiceWebWidget.qml sheets/choice/qml/SearchChoiceSheet.qml sheets/send/qml/SendMessageDialog.qml)
list(APPEND components_deps app_downloads bl_im bl_im_send bl_community bl_badges bl_user bl_extensions)
# The report form and its openers.
list(APPEND components_sources sheets/report/src/report_sheet.h sheets/report/src/report_sheet.cpp)
list(APPEND components_qml sheets/report/qml/ReportFormView.qml sheets/report/qml/ReportPreview.qml
  sheets/report/qml/ReportHeading.qml sheets/report/qml/ReportReasonChips.qml)
list(APPEND components_deps bl_im bl_storage bl_community bl_user dal_api bl_circle bl_question_answer)
# The community sheet's operation buttons and menu rows.
list(APPEND components_sources sheets/community_menus/src/community_menus.h sheets/community_menus/src/community_menus.cpp)
list(APPEND components_qml sheets/community_menus/qml/CommunityMenuSheet.qml
  sheets/community_menus/qml/CommunitySheetTag.qml sheets/community_menus/qml/ExclusiveLinkDialog.qml
  sheets/community_menus/qml/CommunityPrivacySettingsDialog.qml)
list(APPEND components_deps bl_preferences)
# Post actions, the desktop post menu and the common share targets.
list(APPEND components_sources sheets/share/src/post_items.h sheets/share/src/post_items.cpp
  sheets/share/src/post_detail.h sheets/share/src/post_detail.cpp
  sheets/share/src/share_sheet.h sheets/share/src/share_sheet.cpp)
list(APPEND components_qml sheets/share/qml/SharedWidgetView.qml sheets/share/qml/ShareTargetTile.qml
  sheets/share/qml/PostVisibleDialog.qml)
list(APPEND components_deps bl_permission dal_content_models bl_circle bl_question_answer)
# The invite sheet and the community card.
list(APPEND components_sources sheets/invite/src/invite_channel.h sheets/invite/src/invite_channel.cpp
  sheets/invite/src/invite_sheet.h sheets/invite/src/invite_sheet.cpp
  sheets/invite/src/community_info_sheet.h sheets/invite/src/community_info_sheet.cpp)
list(APPEND components_qml sheets/invite/qml/InviteSheet.qml sheets/invite/qml/CommunityInfoSheet.qml
  sheets/invite/qml/CommunitySheetLauncher.qml)
list(APPEND components_deps bl_quest dal_api)
# The guide's quest header and the content helpers both name the guide's completed bit.
set_source_files_properties(sheets/invite/src/invite_sheet.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
