korvella_test(components_search_tests SOURCES search/tests/search_page_scaffold_test.cpp search/tests/invite_friends_test.cpp
  search/tests/invite_friends_panel_test.cpp
  DEPS dal_api_test_support app_components bl_im bl_im_send bl_user bl_community bl_global bl_global_events bl_l10n
       dal_database dal_http fake_service_lib bl_native secure_store boxes QCoro6::Core QCoro6::Network Qt6::Network
       Qt6::Test
  ENV "KORVELLA_NATIVE_LIB_DIR=${CMAKE_BINARY_DIR}/host")
korvella_benchmark(components_search_bench SOURCES search/bench/search_page_scaffold_bench.cpp
  search/bench/invite_filter_bench.cpp
  DEPS korvella_gui_bench_main app_components QCoro6::Core)
