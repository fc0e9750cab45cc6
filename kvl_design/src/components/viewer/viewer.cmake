# The pan-and-zoom viewer, the video rules and the dialog body.
target_sources(kvl_design PRIVATE
  src/components/viewer/interactive_viewer.h src/components/viewer/interactive_viewer.cpp
  src/components/viewer/video_rules.h src/components/viewer/video_rules.cpp)
target_include_directories(kvl_design PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src/components/viewer")
set(kvl_design_viewer_qml qml/KvlInteractiveViewer.qml qml/AppDialog.qml)
foreach(file IN LISTS kvl_design_viewer_qml)
  get_filename_component(alias "${file}" NAME)
  set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS "${alias}")
endforeach()
qt_target_qml_sources(kvl_design QML_FILES ${kvl_design_viewer_qml})

korvella_test(kvl_design_viewer_tests SOURCES tests/interactive_viewer_test.cpp tests/video_rules_test.cpp
  DEPS kvl_design Qt6::Test)
