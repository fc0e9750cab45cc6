# Sheets: the scaffold of sheet routes and its desktop form, the action and choice sheets.
list(APPEND components_sources sheets/src/choice_sheets.h sheets/src/choice_sheets.cpp sheets/src/option_sheets.h
  sheets/src/option_sheets.cpp)
list(APPEND components_qml sheets/qml/ModalSheetScaffold.qml sheets/qml/ModalSheetDialog.qml
  sheets/qml/ChoiceSheetAppBar.qml sheets/qml/SingleItemSheet.qml sheets/qml/MultiItemSheet.qml
  sheets/qml/ActionSheetList.qml sheets/qml/SheetContent.qml sheets/qml/SheetTitleBar.qml sheets/qml/SheetBottomBar.qml)
# The searchable choice and the send and forward picker.
list(APPEND components_sources sheets/choice/src/search_choice.h sheets/choice/src/search_choice.cpp
  sheets/send/src/send_sheet.h sheets/send/src/send_sheet.cpp)
list(APPEND components_qml sheets/choice/qml/SearchChoiceRow.qml sheets/choice/qml/SearchChoiceList.qml
  sheets/choice/qml/SearchChoiceWebWidget.qml sheets/send/qml/SendMessageDialog.qml)
list(APPEND components_deps bl_im bl_im_send bl_community bl_badges bl_user bl_extensions)
