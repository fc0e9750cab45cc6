// The media picker panel of the phone layout: a dark side bar (camera, albums), the library's newest pictures
// and videos as a strip to choose from, the "Original image" toggle and the confirm button. It hands the chosen
// files to its host and neither closes itself nor clears the choice.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: panel
    objectName: "assetPickerWidget"
    property string channelId: ""
    property string confirmLabel: Tr.ok
    property int maxCount: 9
    property bool showCamera: true
    // The library folder; empty: the default one.
    property string libraryRoot: ""
    property var onConfirm: null   // function(paths, isOriginal)
    property var onCamera: null    // function(path, isVideo, isOriginal): a photo or video just taken
    // Stands in for the camera device (tests); see CameraPage.
    property var captureOverride: null
    readonly property alias picker: pickerState
    // The bottom view padding of the screen.
    property real bottomPadding: 0

    implicitHeight: 360

    AssetPickerState {
        id: pickerState
        Component.onCompleted: root = panel.libraryRoot
    }

    // The full-screen pages over the window, on the same state; a page that ends with a choice confirms it.
    readonly property Item openPage: pageHolder.page
    QtObject {
        id: pageHolder
        property Item page: null
    }
    function openOver(component, properties) {
        if (pageHolder.page) return
        const host = panel.Window.window ? panel.Window.window.contentItem : panel
        const page = component.createObject(host, Object.assign({ picker: pickerState, width: host.width, height: host.height }, properties))
        page.finished.connect(function(paths) {
            pageHolder.page = null
            // Gone at once: its destruction waits for the event loop.
            page.visible = false
            page.destroy()
            if (paths && paths.length > 0 && typeof panel.onConfirm === "function") panel.onConfirm(paths, pickerState.isOriginal)
        })
        pageHolder.page = page
    }
    function openAlbums() { openOver(albumPage, {}) }
    function openPreview(index) { openOver(previewPage, { startIndex: index }) }
    Component { id: albumPage; AssetAlbumPage {} }
    Component { id: previewPage; AssetPreviewPage {} }
    Component.onDestruction: if (pageHolder.page) pageHolder.page.destroy()

    function takePhoto() {
        if (pickerState.maxReached) {
            Toast.warning(Tr.pickerMaxNineFiles)
            return
        }
        if (pageHolder.page) return
        pickerState.requestCamera()
    }
    Connections {
        target: pickerState
        function onCameraAllowed() { panel.openCamera() }
    }
    function openCamera() {
        if (pageHolder.page) return
        const host = panel.Window.window ? panel.Window.window.contentItem : panel
        const page = cameraPage.createObject(host, { libraryRoot: pickerState.root, picker: pickerState, captureOverride: panel.captureOverride,
                                                     width: host.width, height: host.height })
        page.finished.connect(function(path, isVideo) {
            pageHolder.page = null
            page.visible = false
            page.destroy()
            if (path.length === 0) return
            // The new file is the newest of the library: reread it and choose the file.
            pickerState.reload()
            pickerState.select(path)
            if (typeof panel.onCamera === "function") panel.onCamera(path, isVideo, pickerState.isOriginal)
        })
        pageHolder.page = page
    }
    Component { id: cameraPage; CameraPage {} }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bottomBar.top }

        Rectangle {
            id: sideBar
            objectName: "assetPickerSideBar"
            width: 56
            height: parent.height
            Theme.mode: Theme.Dark
            color: Theme.tokens.colors.background03
            Item {
                anchors.fill: parent
                Repeater {
                    model: panel.showCamera ? ["camera", "albums"] : ["albums"]
                    delegate: UIFeedback2 {
                        id: action
                        required property string modelData
                        required property int index
                        y: index * height
                        objectName: "assetPicker_" + modelData
                        width: sideBar.width
                        height: sideBar.height / (panel.showCamera ? 2 : 1)
                        onTapped: action.modelData === "camera" ? panel.takePhoto() : panel.openAlbums()
                        KvlIcon {
                            anchors.centerIn: parent
                            codePoint: action.modelData === "camera" ? 0xF1AB : 0xF1E2
                            size: 24
                            color: Theme.tokens.colors.icon01
                        }
                    }
                }
            }
        }

        ListView {
            id: strip
            objectName: "assetPickerStrip"
            anchors { left: sideBar.right; right: parent.right; top: parent.top; bottom: parent.bottom; margins: 4 }
            orientation: ListView.Horizontal
            spacing: 4
            clip: true
            model: pickerState
            boundsBehavior: Flickable.StopAtBounds
            onAtXEndChanged: if (atXEnd && pickerState.hasMore) pickerState.loadMore()
            delegate: AssetPickerThumbnail {
                height: strip.height
                width: Math.floor(panel.width / 3)
                picker: pickerState
                onPreview: function(i) { panel.openPreview(i) }
            }
        }
    }

    Rectangle {
        id: bottomBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: panel.bottomPadding }
        height: 56
        color: Theme.tokens.colors.background01
        OriginalImageToggle {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            picker: pickerState
        }
        AppFilledButton {
            objectName: "assetPickerConfirm"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            variant: ButtonStyle.FilledVariant.Primary
            size: ButtonStyle.ButtonSize.Medium
            label: pickerState.selectedCount >= 0 ? pickerState.confirmText(panel.confirmLabel) : ""
            enabled: pickerState.selectedCount > 0
            pressHandler: function() {
                if (typeof panel.onConfirm === "function") panel.onConfirm(pickerState.selected, pickerState.isOriginal)
            }
        }
    }
}
