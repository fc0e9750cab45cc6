korvella_test(components_design_tests
  SOURCES design/tests/form_rules_test.cpp
  DEPS app_components)

korvella_qml_test(components_design_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/design/tests/qml"
  SOURCES design/tests/qml/design_qml_setup.cpp
  DEPS app_components app_componentsplugin power_form power_formplugin extensions provider)

korvella_benchmark(components_settings_page_bench SOURCES design/bench/settings_page_bench.cpp
  DEPS korvella_gui_bench_main app_components app_componentsplugin power_form power_formplugin Qt6::Quick)
