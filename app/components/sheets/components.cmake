# Sheets: the scaffold of sheet routes and its desktop form.
list(APPEND components_qml sheets/qml/ModalSheetScaffold.qml sheets/qml/ModalSheetDialog.qml)
