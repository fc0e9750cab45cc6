korvella_test(components_identity_tests
  SOURCES identity/tests/identity_rules_test.cpp
  DEPS app_components)

korvella_qml_test(components_identity_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/identity/tests/qml"
  SOURCES identity/tests/qml/identity_qml_setup.cpp
  DEPS app_components app_componentsplugin kvl_design_media_cache bl_storage fake_service_lib extensions provider)
