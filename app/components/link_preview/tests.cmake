korvella_test(components_link_preview_tests SOURCES link_preview/tests/link_preview_test.cpp
  DEPS app_components bl_link_preview_state bl_l10n Qt6::Test)

korvella_qml_test(components_link_preview_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/link_preview/tests/qml"
  SOURCES link_preview/tests/qml/link_preview_qml_setup.cpp
  DEPS app_components app_componentsplugin bl_link_preview_state bl_user dal_database provider)

korvella_benchmark(components_link_cards_bench SOURCES link_preview/bench/link_cards_bench.cpp
  DEPS korvella_gui_bench_main app_components app_componentsplugin bl_link_preview_state bl_user dal_database Qt6::Quick Qt6::Test)
