# Shared input widgets: date and time fields and their panels, the date-time wheels, the code countdown,
# the country list, the keyboard area, copy text and invitation-link views.
list(APPEND components_sources format/src/format_widgets.h format/src/format_widgets.cpp)
list(APPEND components_qml
  format/qml/SelectFieldBox.qml format/qml/DateSelectField.qml format/qml/TimeSelectField.qml
  format/qml/PanelCard.qml format/qml/DatePickerDropdownPanel.qml format/qml/DatePickerDropdownField.qml
  format/qml/TimeEditBox.qml format/qml/TimeEditorPanel.qml format/qml/TimePickerDropdownField.qml
  format/qml/VerificationCodeCountdownTimer.qml format/qml/UiSearch.qml format/qml/CountrySearchList.qml
  format/qml/CountryListTile.qml format/qml/KeyboardInsetWidget.qml format/qml/PickerColumn.qml
  format/qml/DateTimeScrollSheet.qml format/qml/DateTimeScrollDialog.qml format/qml/CopyText.qml
  format/qml/InvitationLinkWidget.qml format/qml/EditInviteLink.qml format/qml/SharedIconButton.qml
  format/qml/InvitationShareButtonGroup.qml)
list(APPEND components_deps app_format app_utils bl_l10n bl_utils dal_http)
