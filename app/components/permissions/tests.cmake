# The gate against the real community state: roles, channels and conversations read at start-up.
korvella_qml_test(components_permissions_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/permissions/tests/qml"
  SOURCES permissions/tests/qml/permission_views_qml_setup.cpp
  DEPS app_components app_componentsplugin bl_community bl_user dal_database provider)
korvella_benchmark(components_permission_gates_bench SOURCES permissions/bench/permission_gates_bench.cpp
  DEPS korvella_gui_bench_main app_components app_componentsplugin bl_community bl_user dal_database Qt6::Quick)
