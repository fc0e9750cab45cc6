korvella_test(components_list_decisions_tests SOURCES lists/tests/list_decisions_test.cpp DEPS app_components bl_l10n)
korvella_qml_test(components_lists_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/lists/tests/qml"
  SOURCES lists/tests/qml/lists_qml_setup.cpp
  DEPS app_components app_componentsplugin kvl_design kvl_designplugin bl_l10n_qmlplugin provider)
korvella_benchmark(components_list_views_bench SOURCES lists/bench/list_views_bench.cpp
  DEPS korvella_gui_bench_main app_components app_componentsplugin app_mixins QCoro6::Core Qt6::Quick)
