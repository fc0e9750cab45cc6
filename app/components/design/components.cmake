# Form fields, sections and list rows, choice rows and image fields, over the form package.
list(APPEND components_sources
  design/src/form_rules.h design/src/form_rules.cpp
  design/src/form_resource.h design/src/form_resource.cpp
  design/src/list_item_face.h design/src/list_item_face.cpp)
list(APPEND components_qml
  design/form/FormErrorWidget.qml design/form/FormItemTips.qml design/form/InputField.qml
  design/form/InputFieldSuffix.qml design/form/MultilineInputField.qml design/form/FormSection.qml
  design/list/ListItem.qml design/list/ListItemChevron.qml design/list/ListItemWithChevron.qml
  design/list/ListItemWrap.qml design/list/AutoLoadingListItem.qml
  design/list/SwitchListItem.qml design/list/DesignSwitch.qml design/list/CheckListItem.qml design/list/RadioGroup.qml
  design/list/RadioListItem.qml design/list/RadioGroupField.qml design/list/ListItemParts.qml
  design/image/FormImageButtonStyle.qml design/image/FormImage.qml design/image/ImageFormField.qml
  design/image/ImageFormFieldAvatar.qml
  design/kvl_app_menu/KvlAppMenu.qml design/kvl_app_menu/ContextMenuBubble.qml)
set_source_files_properties(design/kvl_app_menu/KvlAppMenu.qml design/list/ListItemParts.qml
                            PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
list(APPEND components_deps power_form power_formplugin bl_utils)
