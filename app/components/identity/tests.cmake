korvella_test(components_identity_tests
  SOURCES identity/tests/identity_rules_test.cpp
  DEPS app_components)

korvella_qml_test(components_identity_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/identity/tests/qml"
  SOURCES identity/tests/qml/identity_qml_setup.cpp
  DEPS app_components app_componentsplugin kvl_design_media_cache bl_storage bl_user dal_database fake_service_lib extensions provider)

korvella_test(components_identity_live_tests
  SOURCES identity/tests/live_views_test.cpp ${PROJECT_SOURCE_DIR}/data_access_layer/src/api/tests/api_test_support.cpp
  DEPS app_components app_componentsplugin bl_community bl_user bl_utils dal_database boxes secure_store
       fake_service_lib QCoro6::Core QCoro6::Network Qt6::Network Qt6::Quick Qt6::Test
  ENV "KORVELLA_SCREENSHOTS=${CMAKE_BINARY_DIR}/screenshots/components_identity_live_tests")
if(TARGET components_identity_live_tests)
  target_compile_definitions(components_identity_live_tests PRIVATE
    KORVELLA_IDENTITY_GALLERY="${CMAKE_CURRENT_SOURCE_DIR}/identity/tests/qml_gallery/NamesGallery.qml")
endif()

korvella_benchmark(components_identity_rows_bench SOURCES identity/bench/identity_rows_bench.cpp
  DEPS korvella_gui_bench_main app_components app_componentsplugin kvl_design_media_cache bl_storage bl_user dal_database Qt6::Quick)
