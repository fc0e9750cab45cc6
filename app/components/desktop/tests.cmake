korvella_test(components_desktop_tests
  SOURCES desktop/tests/desktop_chrome_test.cpp
  DEPS app_components app_utils Qt6::Test)

korvella_qml_test(components_desktop_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/desktop/tests/qml"
  SOURCES desktop/tests/qml/desktop_qml_setup.cpp
  DEPS app_components app_componentsplugin bl_user provider)
