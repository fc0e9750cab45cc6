# Media: the desktop gallery, saving media with the download pill.
list(APPEND components_sources media/src/media_gallery.h media/src/media_gallery.cpp
  media/src/media_saver.h media/src/media_saver.cpp media/src/page_background.h media/src/page_background.cpp
  media/src/desktop_gallery.h media/src/desktop_gallery.cpp media/src/common_gallery.h media/src/common_gallery.cpp media/src/load_image.h media/src/load_image.cpp media/src/qr_page_actions.h media/src/qr_page_actions.cpp media/src/permission_hooks.h media/src/permission_hooks.cpp media/src/photo_hero.h media/src/photo_hero.cpp
  ../asset_picker/src/photo_library.h ../asset_picker/src/photo_library.cpp
  ../asset_picker/src/asset_picker_state.h ../asset_picker/src/asset_picker_state.cpp)
list(APPEND components_qml media/qml/DesktopGallery.qml media/qml/CommonGalleryPage.qml media/qml/ImGalleryPage.qml media/qml/GalleryToolbar.qml media/qml/GalleryToolButton.qml media/qml/GalleryButtonGroup.qml media/qml/LoadImage.qml media/qml/DownloadProgressBar.qml
  media/qml/NewKvlPageBackground.qml media/qml/QrCodePageScaffold.qml media/qml/QrPageTile.qml media/qml/QrCodeWidget.qml
  media/qml/ReorderableMediaHorizontalList.qml media/qml/MediaStripTile.qml
  ../asset_picker/qml/AssetPickerWidget.qml ../asset_picker/qml/AssetPickerThumbnail.qml ../asset_picker/qml/OriginalImageToggle.qml
  ../asset_picker/qml/AssetAlbumPage.qml ../asset_picker/qml/AssetPreviewPage.qml ../asset_picker/qml/AssetPreviewVideoPage.qml ../asset_picker/qml/CameraPage.qml)
find_package(Qt6 6.4 REQUIRED COMPONENTS Network)
list(APPEND components_deps bl_storage bl_video app_routes app_utils dal_http dal_models bl_l10n app_hooks app_permissions bl_call Qt6::Network)
