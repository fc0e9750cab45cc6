# The video player, its controls and full screen, on Qt Multimedia.
find_package(Qt6 6.4 REQUIRED COMPONENTS Multimedia)
target_sources(kvl_design PRIVATE
  src/components/video/video_controller.h src/components/video/video_controller.cpp)
target_include_directories(kvl_design PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src/components/video")
target_link_libraries(kvl_design PUBLIC Qt6::Multimedia)
set(kvl_design_video_qml
  src/components/video/qml/VideoControls.qml src/components/video/qml/VideoControlsDesktop.qml
  src/components/video/qml/VideoControlsMobile.qml src/components/video/qml/VideoProgressBar.qml
  src/components/video/qml/KvlVideoPlayer.qml src/components/video/qml/VideoFullScreenUtils.qml
  src/components/video/qml/VideoFullScreenPage.qml)
foreach(file IN LISTS kvl_design_video_qml)
  get_filename_component(alias "${file}" NAME)
  set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS "${alias}")
endforeach()
qt_target_qml_sources(kvl_design QML_FILES ${kvl_design_video_qml})

korvella_qml_test(kvl_design_video_qml_tests DIR "${CMAKE_CURRENT_SOURCE_DIR}/src/components/video/tests" TIMEOUT 240
  SOURCES src/components/video/tests/video_qml_setup.cpp
  DEPS kvl_design kvl_designplugin extensions provider)
