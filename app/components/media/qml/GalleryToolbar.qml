// The desktop gallery's toolbar: the page navigator, the zoom group, the item's actions and the close button.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Row {
    id: root
    required property DesktopGalleryState galleryState
    property var onAction: null
    readonly property var colors: ThemeSwitcher.darkTheme.colors
    readonly property var actions: galleryState.actions

    function run(name) { if (typeof onAction === "function") onAction(name) }

    spacing: 4

    component Divider: Rectangle {
        width: 1
        height: 16
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        color: Qt.rgba(1, 1, 1, 0.2)
    }
    component Label: Text {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        color: root.colors.text01
        font.pixelSize: 14
        font.weight: Font.Medium
    }

    GalleryButtonGroup {
        objectName: "galleryToolbar"
        Row {
            objectName: "galleryNavigator"
            visible: root.galleryState.medias.length > 1
            spacing: 8
            GalleryToolButton {
                objectName: "galleryPrevious"
                glyph: 0xF104
                label: Tr.galleryPrevious
                disabled: !root.galleryState.canPrevious
                onTapped: root.galleryState.navigateTo(root.galleryState.currentIndex - 1)
            }
            Label { objectName: "galleryCounter"; text: root.galleryState.pageText }
            GalleryToolButton {
                objectName: "galleryNext"
                glyph: 0xF1DC
                label: Tr.galleryNext
                disabled: !root.galleryState.canNext
                onTapped: root.galleryState.navigateTo(root.galleryState.currentIndex + 1)
            }
        }
        Divider { visible: root.galleryState.medias.length > 1 }
        Row {
            objectName: "galleryZoom"
            visible: root.galleryState.currentIsImage
            spacing: 8
            GalleryToolButton {
                objectName: "galleryReduce"
                glyph: 0xF1F9
                label: Tr.galleryReduce
                onTapped: root.galleryState.zoom(0.8333333333333334)
            }
            Label {
                objectName: "galleryPercent"
                text: root.galleryState.percentText
                horizontalAlignment: Text.AlignHCenter
                width: 44
            }
            GalleryToolButton {
                objectName: "galleryMagnify"
                glyph: 0xF261
                label: Tr.galleryMagnify
                onTapped: root.galleryState.zoom(1.2)
            }
        }
        GalleryToolButton {
            objectName: "galleryFit"
            visible: root.actions.indexOf("fit") >= 0
            glyph: root.galleryState.fitToPage ? 0xF294 : 0xF290
            label: root.galleryState.fitToPage ? Tr.galleryOriginalSize : Tr.galleryFitToPage
            onTapped: root.galleryState.toggleFit()
        }
        Divider { visible: root.actions.indexOf("fit") >= 0 }
        GalleryToolButton {
            objectName: "galleryRotate"
            visible: root.actions.indexOf("rotate") >= 0
            glyph: 0xF1CB
            label: Tr.galleryRotate
            onTapped: root.galleryState.rotate()
        }
        GalleryToolButton {
            objectName: "galleryEdit"
            visible: root.actions.indexOf("edit") >= 0
            glyph: 0xF177
            label: Tr.galleryEdit
            onTapped: root.run("edit")
        }
        GalleryToolButton {
            objectName: "galleryForward"
            visible: root.actions.indexOf("forward") >= 0
            glyph: 0xF159
            label: Tr.galleryForward
            onTapped: root.run("forward")
        }
        GalleryToolButton {
            objectName: "galleryCopy"
            visible: root.actions.indexOf("copy") >= 0
            glyph: 0xF260
            label: Tr.galleryCopyImage
            onTapped: root.run("copy")
        }
        GalleryToolButton {
            objectName: "galleryDownload"
            visible: root.actions.indexOf("download") >= 0
            glyph: 0xF277
            label: Tr.galleryDownload
            onTapped: root.galleryState.startDownload()
        }
    }
    GalleryButtonGroup {
        GalleryToolButton {
            objectName: "galleryClose"
            glyph: 0xF1A6
            label: Tr.galleryClose
            onTapped: root.run("close")
        }
    }
}
