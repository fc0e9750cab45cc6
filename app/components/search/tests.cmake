korvella_test(components_search_tests SOURCES search/tests/search_page_scaffold_test.cpp search/tests/invite_friends_test.cpp
  DEPS app_components QCoro6::Core Qt6::Test)
korvella_benchmark(components_search_bench SOURCES search/bench/search_page_scaffold_bench.cpp
  DEPS korvella_gui_bench_main app_components QCoro6::Core)
