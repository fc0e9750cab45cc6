# The message items of the rows (images, media grids, voice clips, files, stickers, calls, check-ins, rich
# text): their decisions as a plain library, their views in Korvella.Im.
korvella_library(app_im_item_rules
  SOURCES message_items/item_rules.h message_items/item_rules.cpp
  PUBLIC_DEPS Qt6::Gui nlohmann_json::nlohmann_json
  DEPS app_format)

find_package(Qt6 6.4 REQUIRED COMPONENTS DBus Multimedia Network)
set(im_item_qml
  message_items/qml/ImSingleImage.qml message_items/qml/ImMedias.qml message_items/qml/MediaCell.qml
  message_items/qml/UploadProgressButton.qml message_items/qml/ImSticker.qml message_items/qml/ImFiles.qml
  message_items/qml/FileCard.qml message_items/qml/FileTypeIcon.qml message_items/qml/ImAudios.qml
  message_items/qml/VoiceClip.qml message_items/qml/ImCall.qml message_items/qml/ImCheckIn.qml
  message_items/qml/ImRichText.qml message_items/qml/DeltaPresentationView.qml message_items/qml/ImRichTextQuoteIndicatorBorder.qml
  message_items/qml/MessageItemContent.qml message_items/qml/ProgressRing.qml)
foreach(file IN LISTS im_item_qml)
  get_filename_component(alias "${file}" NAME)
  set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS "${alias}")
endforeach()
target_sources(app_im PRIVATE message_items/im_items.h message_items/im_items.cpp message_items/rich_block_stack.h message_items/rich_block_stack.cpp
  message_items/voice_player.h message_items/voice_player.cpp)
qt_target_qml_sources(app_im QML_FILES ${im_item_qml})
# The type registration includes each header by its bare name.
target_include_directories(app_im PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/message_items")
target_link_libraries(app_im PRIVATE app_im_item_rules bl_storage bl_im_send bl_im_view_state bl_call bl_user dal_http Qt6::DBus Qt6::Multimedia Qt6::Network
  QCoro6::Network)

korvella_test(app_im_item_rules_tests SOURCES message_items/tests/item_rules_test.cpp DEPS app_im_item_rules)

korvella_test(app_im_items_tests
  SOURCES message_items/tests/im_items_test.cpp ${PROJECT_SOURCE_DIR}/data_access_layer/src/api/tests/api_test_support.cpp
  DEPS app_im app_inlines dal_http bl_im bl_native bl_utils bl_global bl_global_events bl_user dal_database fake_service_lib
       secure_store QCoro6::Network Qt6::Network Qt6::Test
  ENV "KORVELLA_NATIVE_LIB_DIR=${CMAKE_BINARY_DIR}/host")

korvella_qml_test(app_im_items_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/message_items/tests/qml"
  SOURCES message_items/tests/qml/items_qml_setup.cpp
  DEPS app_im app_implugin app_components app_componentsplugin kvl_design_media_cache bl_storage dal_http provider)
if(KORVELLA_TESTS)
  add_dependencies(app_im_items_tests app_core_lib)
endif()

korvella_benchmark(app_im_media_items_bench SOURCES message_items/bench/media_items_bench.cpp
  message_items/bench/rich_text_hover_bench.cpp
  DEPS korvella_gui_bench_main app_im app_implugin app_components app_componentsplugin kvl_design_media_cache Qt6::Quick
       provider nlohmann_json::nlohmann_json)
