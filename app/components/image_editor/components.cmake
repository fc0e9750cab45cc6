# The image editor: our own component (layers, paint modes, text layers, history, renderer), its controller,
# and the desktop and mobile editor pages, whose files live in app/pages/edit_image.
find_package(Qt6 6.4 REQUIRED COMPONENTS Concurrent)
list(APPEND components_sources image_editor/src/editor_core.h image_editor/src/editor_core.cpp
  image_editor/src/edit_image_controller.h image_editor/src/edit_image_controller.cpp
  image_editor/src/edit_image_shared.h image_editor/src/edit_image_shared.cpp
  image_editor/src/image_editor_canvas.h image_editor/src/image_editor_canvas.cpp
  ../pages/edit_image/edit_image_desktop_state.h ../pages/edit_image/edit_image_desktop_state.cpp
  ../pages/edit_image/edit_image_page_state.h ../pages/edit_image/edit_image_page_state.cpp
  ../pages/edit_image/edit_image_page_base.h ../pages/edit_image/edit_image_page_base.cpp)
list(APPEND components_qml ../pages/edit_image/qml/EditImageScreen.qml ../pages/edit_image/qml/EditImageDesktopPage.qml
  ../pages/edit_image/qml/EditImagePage.qml
  ../pages/edit_image/qml/EditImagePresetColorRow.qml ../pages/edit_image/qml/EditImageSizeSelector.qml)
list(APPEND components_deps Qt6::Concurrent)
