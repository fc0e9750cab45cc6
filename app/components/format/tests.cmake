qt_add_resources(app_components "format_assets" PREFIX "/qt-project.org/imports/Korvella/Components" BASE format
  FILES format/assets/svg/Copy_Circular_Link.svg format/assets/svg/Share_Link.svg)

korvella_qml_test(components_format_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/format/tests/qml"
  SOURCES format/tests/qml/format_qml_setup.cpp
  DEPS app_components app_componentsplugin app_format kvl_designplugin bl_l10n bl_l10n_qmlplugin bl_utils dal_http provider)
