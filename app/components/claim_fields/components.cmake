# The answer fields of a claim-role question (one answer or several) and the role picker with its search.
list(APPEND components_sources claim_fields/role_picker.h claim_fields/role_picker.cpp)
list(APPEND components_qml claim_fields/qml/RadioQuestionFormField.qml claim_fields/qml/CheckboxQuestionFormField.qml
  claim_fields/qml/SelectRolesPage.qml)
list(APPEND components_deps bl_community bl_l10n)
