# Sheets: the scaffold of sheet routes and its desktop form, the action and choice sheets.
list(APPEND components_sources sheets/src/choice_sheets.h sheets/src/choice_sheets.cpp sheets/src/option_sheets.h
  sheets/src/option_sheets.cpp)
list(APPEND components_qml sheets/qml/ModalSheetScaffold.qml sheets/qml/ModalSheetDialog.qml
  sheets/qml/ChoiceSheetAppBar.qml sheets/qml/SingleItemSheet.qml sheets/qml/MultiItemSheet.qml
  sheets/qml/ActionSheetList.qml sheets/qml/SheetContent.qml sheets/qml/SheetTitleBar.qml sheets/qml/SheetBottomBar.qml)
