# The QR page's logo, at assets/svg/ under the module (added here, once the module exists).
set_source_files_properties("media/assets/svg/Logo icon.svg" PROPERTIES QT_RESOURCE_ALIAS "assets/svg/Logo icon.svg")
qt_target_qml_sources(app_components RESOURCES "media/assets/svg/Logo icon.svg")

korvella_test(components_media_tests
  SOURCES media/tests/media_saver_test.cpp media/tests/permission_hooks_test.cpp media/tests/cached_video_test.cpp media/tests/desktop_gallery_test.cpp media/tests/circle_video_gallery_test.cpp media/tests/common_gallery_test.cpp
          ../asset_picker/tests/asset_picker_state_test.cpp
          image_editor/tests/editor_core_test.cpp ../pages/edit_image/tests/edit_image_desktop_test.cpp
  DEPS app_components bl_storage bl_video bl_circle bl_native bl_l10n bl_call fake_service_lib provider Qt6::Network Qt6::Quick Qt6::Test
  ENV "KORVELLA_NATIVE_LIB_DIR=${CMAKE_BINARY_DIR}/host")
if(KORVELLA_TESTS)
  add_dependencies(components_media_tests app_core_lib)
endif()

find_package(ZXing REQUIRED)
korvella_qml_test(components_media_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/media/tests/qml" TIMEOUT 180
  SOURCES media/tests/qml/media_qml_setup.cpp ${PROJECT_SOURCE_DIR}/tools/testing/screen_saver_recorder.h
  DEPS app_components app_componentsplugin app_post_utils bl_l10n extensions provider app_hooks Qt6::DBus ZXing::ZXing
       app_im)  # the emoji pictures of the sticker sheet

korvella_benchmark(components_media_save_bench SOURCES media/bench/save_media_bench.cpp
  DEPS korvella_gui_bench_main app_components bl_storage bl_l10n Qt6::Network)
korvella_benchmark(components_qr_page_bench SOURCES media/bench/qr_page_bench.cpp
  DEPS korvella_gui_bench_main app_components app_componentsplugin bl_l10n Qt6::Quick)
find_package(Qt6 REQUIRED COMPONENTS Multimedia)
korvella_benchmark(components_gallery_bench SOURCES media/bench/gallery_bench.cpp media/bench/circle_video_gallery_bench.cpp
  DEPS korvella_gui_bench_main app_components app_componentsplugin bl_l10n bl_circle bl_video bl_storage fake_service_lib provider
       Qt6::Quick Qt6::Multimedia Qt6::Network)
korvella_benchmark(components_image_editor_bench SOURCES image_editor/bench/image_editor_bench.cpp
  DEPS korvella_gui_bench_main app_components bl_l10n)
korvella_benchmark(asset_picker_album_bench SOURCES ../asset_picker/bench/album_page_bench.cpp
  DEPS korvella_gui_bench_main app_components app_componentsplugin bl_l10n Qt6::Quick)
