# The sheets' QML tests share the dialogs' set-up: the real router as the root router.
korvella_qml_test(components_sheets_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/sheets/tests/qml"
  SOURCES dialogs/tests/qml/dialogs_qml_setup.cpp
  DEPS app_components app_componentsplugin router router_qml router_qmlplugin app_routes app_utils provider
       power_form power_formplugin)
korvella_test(components_option_sheets_tests SOURCES sheets/tests/option_sheets_test.cpp DEPS app_components bl_l10n)
# The send picker and the searchable choice against the loopback service.
korvella_qml_test(components_send_sheet_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/sheets/send/tests/qml"
  SOURCES sheets/send/tests/qml/send_qml_setup.cpp ${PROJECT_SOURCE_DIR}/data_access_layer/src/api/tests/api_test_support.cpp
  DEPS app_components app_componentsplugin router router_qml router_qmlplugin app_routes app_utils bl_im_send bl_im
       bl_user bl_providers boxes secure_store dal_database dal_http provider fake_service_lib QCoro6::Core
       QCoro6::Network Qt6::Network Qt6::Test GTest::gtest)
korvella_test(components_send_sheet_tests SOURCES sheets/send/tests/send_sheet_test.cpp DEPS app_components bl_l10n)
korvella_test(components_send_targets_tests
  SOURCES sheets/send/tests/send_targets_test.cpp ${PROJECT_SOURCE_DIR}/data_access_layer/src/api/tests/api_test_support.cpp
  DEPS app_components bl_badges bl_community bl_im bl_user bl_utils dal_database boxes secure_store fake_service_lib
       QCoro6::Core QCoro6::Network Qt6::Network Qt6::Test)
korvella_benchmark(send_sheet_bench SOURCES sheets/send/bench/send_sheet_bench.cpp DEPS app_components Qt6::Core)
korvella_test(components_report_sheet_tests SOURCES sheets/report/tests/report_sheet_test.cpp DEPS app_components bl_l10n)
korvella_qml_test(components_report_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/sheets/report/tests/qml"
  SOURCES sheets/report/tests/qml/report_qml_setup.cpp ${PROJECT_SOURCE_DIR}/data_access_layer/src/api/tests/api_test_support.cpp
  DEPS app_im app_implugin app_components app_componentsplugin kvl_design_media_cache router router_qml router_qmlplugin
       app_routes app_utils bl_im_send bl_im bl_message_text bl_user bl_providers bl_storage boxes secure_store
       dal_database dal_http provider fake_service_lib QCoro6::Core QCoro6::Network Qt6::Network Qt6::Test GTest::gtest)
korvella_test(components_community_menus_tests SOURCES sheets/community_menus/tests/community_menus_test.cpp
  sheets/invite/tests/invite_channel_test.cpp
  DEPS app_components bl_l10n)
korvella_test(components_post_items_tests SOURCES sheets/share/tests/post_items_test.cpp
  DEPS app_components bl_l10n bl_permission)
# With the role overview's save, which needs the signed-in session of the messaging tests.
korvella_test(components_post_detail_tests
  SOURCES sheets/share/tests/post_detail_test.cpp permissions/tests/role_views_bridge_test.cpp
  DEPS app_components dal_api_test_support bl_circle bl_question_answer bl_community bl_im bl_user bl_native
       dal_database fake_service_lib secure_store boxes QCoro6::Core QCoro6::Network Qt6::Network Qt6::Test
  ENV "KORVELLA_NATIVE_LIB_DIR=${CMAKE_BINARY_DIR}/host")
if(TARGET components_post_detail_tests)
  add_dependencies(components_post_detail_tests app_core_lib)
endif()
