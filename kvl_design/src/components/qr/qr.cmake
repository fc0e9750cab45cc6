# QR codes in the application's style, and the accessor of the package's vector pictures.
find_library(QRENCODE_LIBRARY qrencode REQUIRED)
target_sources(kvl_design PRIVATE src/components/qr/qr_image.h src/components/qr/qr_image.cpp)
target_include_directories(kvl_design PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src/components/qr")
target_link_libraries(kvl_design PRIVATE ${QRENCODE_LIBRARY})
set(kvl_design_qr_qml src/components/qr/qml/AppQrImage.qml src/components/qr/qml/SvgGenImage.qml)
foreach(file IN LISTS kvl_design_qr_qml)
  get_filename_component(alias "${file}" NAME)
  set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS "${alias}")
endforeach()
qt_target_qml_sources(kvl_design QML_FILES ${kvl_design_qr_qml})

find_package(ZXing REQUIRED)
korvella_test(kvl_design_qr_tests SOURCES src/components/qr/tests/qr_image_test.cpp
  DEPS kvl_design Qt6::Quick ZXing::ZXing)
