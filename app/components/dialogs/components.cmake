# Dialogs: the dialog card, its title block and button row, the dialog route's screens, the show functions and
# the update dialog.
list(APPEND components_sources dialogs/src/dialog_host.h dialogs/src/dialog_host.cpp
  dialogs/src/update_dialog.h dialogs/src/update_dialog.cpp dialogs/src/dialog_background.h
  dialogs/src/dialog_background.cpp dialogs/src/keep_alive_wrap.h dialogs/src/keep_alive_wrap.cpp)
list(APPEND components_qml
  dialogs/qml/GeneralDialog.qml dialogs/qml/GeneralDialogTitle.qml dialogs/qml/GeneralDialogButton.qml
  dialogs/qml/DialogContentHost.qml dialogs/qml/ConfirmationDialog.qml dialogs/qml/UpdateDialogView.qml
  dialogs/qml/EmptyView.qml dialogs/qml/BadConnectionWidget.qml dialogs/qml/EventBanner.qml
  dialogs/qml/ConditionalBackButton.qml dialogs/qml/DashLine.qml dialogs/qml/DashedLine.qml
  dialogs/qml/SafeAreaAdaptation.qml dialogs/qml/IconConfirmationDialog.qml
  dialogs/qml/EmptyWidget.qml dialogs/qml/NoSearchResultsWidget.qml dialogs/qml/LoadingWidget.qml
  dialogs/qml/CommunityContentDisabledWidget.qml)
list(APPEND components_deps app_routes app_utils app_ui_helpers bl_l10n dal_http)
