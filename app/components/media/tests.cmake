korvella_test(components_media_tests
  SOURCES media/tests/media_saver_test.cpp
  DEPS app_components bl_storage bl_l10n Qt6::Network Qt6::Quick Qt6::Test)

korvella_qml_test(components_media_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/media/tests/qml" TIMEOUT 180
  SOURCES media/tests/qml/media_qml_setup.cpp
  DEPS app_components app_componentsplugin bl_l10n extensions provider app_hooks Qt6::DBus)
