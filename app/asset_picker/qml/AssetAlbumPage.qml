// The full album page over the picker's state, always dark: a grid of 4 columns of one album, the album pill
// with its drop-down list, and the bottom bar with "Original image" and "Confirm". It ends with the chosen
// files, or with nothing by the back button.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: page
    objectName: "assetAlbumPage"
    required property QtObject picker
    // Whether the page was opened over an earlier choice: it may then be confirmed as it stands.
    property bool hadSelection: false
    property bool listOpen: false
    signal finished(var paths)   // null: left by the back button

    Theme.mode: Theme.Dark
    color: Theme.tokens.colors.background01
    Component.onCompleted: hadSelection = picker.selectedCount > 0

    // The preview opens over the page; a choice made there ends the page with it.
    property Item preview: null
    Component { id: previewComponent; AssetPreviewPage {} }
    function openPreview(index) {
        if (preview) return
        preview = previewComponent.createObject(page, { picker: page.picker, startIndex: index,
                                                        width: page.width, height: page.height, z: 10 })
        preview.finished.connect(function(paths) {
            const shown = page.preview
            page.preview = null
            shown.visible = false
            shown.destroy()
            if (paths && paths.length > 0) page.finished(paths)
        })
    }

    // Over the window: nothing reaches what lies below.
    MouseArea { anchors.fill: parent; hoverEnabled: true; onWheel: (wheel) => { wheel.accepted = true } }

    Item {
        id: appBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 52
        z: 2
        Rectangle { anchors.fill: parent; color: Theme.tokens.colors.background01 }
        UIFeedback2 {
            objectName: "albumBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            width: 40; height: 40
            onTapped: page.finished(null)
            KvlIcon { anchors.centerIn: parent; codePoint: 0xF104; size: 24; color: Theme.tokens.colors.icon01 }
        }
        Rectangle {
            objectName: "albumSelector"
            anchors.centerIn: parent
            height: 32
            radius: 16
            width: Math.min(page.width / 2, pill.implicitWidth + 24)
            color: Theme.tokens.colors.fill02
            Row {
                id: pill
                anchors.centerIn: parent
                spacing: 6
                Text {
                    id: pillText
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, page.width / 2 - 56)
                    elide: Text.ElideRight
                    text: page.picker.albums.length > page.picker.currentAlbum
                          ? page.picker.albums[page.picker.currentAlbum].name : ""
                    font.pixelSize: 15
                    color: Theme.tokens.colors.text01
                }
                Rectangle {
                    width: 18; height: 18; radius: 9
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.tokens.colors.fill03
                    KvlIcon {
                        anchors.centerIn: parent
                        codePoint: 0xF104
                        size: 12
                        rotation: page.listOpen ? 90 : -90
                        Behavior on rotation { NumberAnimation { duration: 300 } }
                        color: Theme.tokens.colors.icon01
                    }
                }
            }
            TapHandler { onTapped: if (page.picker.albums.length > 0) page.listOpen = !page.listOpen }
        }
    }

    GridView {
        id: grid
        objectName: "albumGrid"
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: bottomBar.top; leftMargin: 2 }
        cellWidth: Math.floor((page.width - 2) / 4)
        cellHeight: cellWidth
        clip: true
        model: page.picker
        boundsBehavior: Flickable.StopAtBounds
        delegate: AssetPickerThumbnail {
            width: grid.cellWidth - 2
            height: grid.cellHeight - 2
            picker: page.picker
            badgeArea: 40
            onPreview: function(i) { page.openPreview(i) }
        }
        onAtYEndChanged: if (atYEnd && page.picker.hasMore) page.picker.loadMore()
    }

    // The album list slides down from under the app bar.
    Item {
        anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
        clip: true
        z: 1
        Rectangle {
            objectName: "albumList"
            width: parent.width
            height: Math.min(page.height * 0.8, albums.contentHeight)
            y: page.listOpen ? 0 : -height
            visible: y > -height
            Behavior on y { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
            color: Theme.tokens.colors.background03
            ListView {
                id: albums
                anchors.fill: parent
                interactive: contentHeight > height
                model: page.picker.albums
                delegate: Item {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "albumRow_" + index
                    width: albums.width
                    height: 64
                    Text {
                        anchors { left: parent.left; leftMargin: 16; right: tick.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        elide: Text.ElideRight
                        text: row.modelData.name + " (" + row.modelData.count + ")"
                        font.pixelSize: 15
                        color: Theme.tokens.colors.text01
                    }
                    KvlIcon {
                        id: tick
                        objectName: "albumTick"
                        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                        visible: row.index === page.picker.currentAlbum
                        codePoint: 0xF21F
                        size: 20
                        color: Theme.tokens.colors.primary03
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.tokens.colors.border01 }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            page.picker.currentAlbum = row.index
                            page.listOpen = false
                            grid.positionViewAtBeginning()
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: bottomBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 56
        color: Theme.tokens.colors.background03
        OriginalImageToggle {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            picker: page.picker
        }
        AppFilledButton {
            objectName: "albumConfirm"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            variant: ButtonStyle.FilledVariant.Primary
            size: ButtonStyle.ButtonSize.Medium
            label: page.picker.selectedCount >= 0 ? page.picker.confirmText(Tr.pickerConfirm) : ""
            enabled: page.picker.selectedCount > 0 || page.hadSelection
            pressHandler: function() { page.finished(page.picker.selected) }
        }
    }
}
