korvella_test(components_list_decisions_tests SOURCES lists/tests/list_decisions_test.cpp DEPS app_components bl_l10n)
korvella_qml_test(components_lists_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/lists/tests/qml"
  SOURCES lists/tests/qml/lists_qml_setup.cpp
  DEPS app_components app_componentsplugin kvl_design kvl_designplugin bl_l10n_qmlplugin provider)
korvella_benchmark(components_list_views_bench SOURCES lists/bench/list_views_bench.cpp
  DEPS korvella_gui_bench_main app_components app_componentsplugin app_mixins QCoro6::Core Qt6::Quick)
korvella_test(components_translation_switch_tests
  SOURCES lists/tests/translation_switch_test.cpp ${PROJECT_SOURCE_DIR}/data_access_layer/src/api/tests/api_test_support.cpp
  DEPS app_components bl_preferences bl_user dal_database boxes secure_store fake_service_lib QCoro6::Core
       QCoro6::Network Qt6::Network Qt6::Test)
