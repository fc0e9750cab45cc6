# The update prompt's header picture.
qt_add_resources(app_components "dialogs_assets" PREFIX "/qt-project.org/imports/Korvella/Components" BASE dialogs
  FILES dialogs/assets/svg/Bj_Update.svg)

korvella_qml_test(components_dialogs_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/dialogs/tests/qml"
  SOURCES dialogs/tests/qml/dialogs_qml_setup.cpp
  DEPS app_components app_componentsplugin router router_qml router_qmlplugin app_routes app_utils provider
       power_form power_formplugin)

korvella_test(components_dialogs_tests SOURCES dialogs/tests/dialog_action_test.cpp DEPS app_components)
