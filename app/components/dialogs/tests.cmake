# The update prompt's header picture and the empty views' illustrations (light and dark drawings).
qt_add_resources(app_components "dialogs_assets" PREFIX "/qt-project.org/imports/Korvella/Components" BASE dialogs
  FILES dialogs/assets/svg/Bj_Update.svg
  dialogs/assets/svg/Acknowledge_Light.svg dialogs/assets/svg/Celebrate_Light.svg
  dialogs/assets/svg/Add_friends_Light.svg dialogs/assets/svg/Add_friends_Dark.svg
  dialogs/assets/svg/Alone_Channel_Light.svg dialogs/assets/svg/Alone_Channel_Dark.svg
  dialogs/assets/svg/Alone_Premission_Light.svg dialogs/assets/svg/Alone_Premission_Dark.svg
  dialogs/assets/svg/Alone_Usable_Light.svg dialogs/assets/svg/Alone_Usable_Dark.svg
  dialogs/assets/svg/EmptyGray_Light.svg dialogs/assets/svg/EmptyGray_Dark.svg
  dialogs/assets/svg/No_network_Light.svg dialogs/assets/svg/No_network_Dark.svg
  dialogs/assets/svg/RestrictLight.svg dialogs/assets/svg/RestrictDark.svg
  dialogs/assets/svg/Search_Light.svg dialogs/assets/svg/Search_Dark.svg
  dialogs/assets/svg/Search_contacts_Light.svg dialogs/assets/svg/Search_contacts_Dark.svg)

korvella_qml_test(components_dialogs_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/dialogs/tests/qml"
  SOURCES dialogs/tests/qml/dialogs_qml_setup.cpp
  DEPS app_components app_componentsplugin router router_qml router_qmlplugin app_routes app_utils provider
       power_form power_formplugin)

korvella_test(components_dialogs_tests SOURCES dialogs/tests/dialog_action_test.cpp DEPS app_components)
