// The full-screen preview of the picker: pages through the album's assets from the tapped one, selects with a
// numbered badge, "Original image", "Edit" (the edited picture comes back first and selected) and "Confirm".
// Ends with the chosen files, or nothing by the back button.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: page
    objectName: "assetPreviewPage"
    required property QtObject picker
    property int startIndex: 0
    readonly property int current: pages.currentIndex
    readonly property string currentPath: current >= 0 && current < pages.count && pages.currentItem ? pages.currentItem.path : ""
    readonly property int currentNumber: picker.selectedCount >= 0 && currentPath.length > 0
                                         ? picker.selectionNumber(currentPath) : 0
    signal finished(var paths)   // null: left by the back button
    // The app bar and the bottom bar; a video hides them while it plays, a tap on a paused one toggles them.
    property bool detailsShown: true

    Theme.mode: Theme.Dark
    color: "black"
    // The editor's page opens beneath this one: step aside while it is open.
    visible: !picker.editing
    Connections {
        target: page.picker
        function onEdited(row) {
            pages.currentIndex = row
            pages.positionViewAtIndex(row, ListView.Beginning)
        }
    }

    // Over the window: nothing reaches what lies below.
    MouseArea { anchors.fill: parent; hoverEnabled: true; onWheel: (wheel) => { wheel.accepted = true } }

    ListView {
        id: pages
        objectName: "previewPages"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: count > 1 ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        model: page.picker
        currentIndex: page.startIndex
        Component.onCompleted: positionViewAtIndex(page.startIndex, ListView.Beginning)
        delegate: Item {
            id: assetPage
            objectName: "previewPage_" + index
            required property int index
            required property string path
            required property bool isVideo
            required property string description
            required property int selectionNumber
            width: pages.width
            height: pages.height
            AppImage {
                anchors.fill: parent
                visible: !parent.isVideo
                file: parent.isVideo ? "" : parent.path
                fit: AppImage.Contain
                placeholderColor: "transparent"
            }
            Loader {
                id: videoPage
                anchors.fill: parent
                active: parent.isVideo
                readonly property bool current: assetPage.ListView.isCurrentItem
                sourceComponent: AssetPreviewVideoPage {
                    Accessible.name: assetPage.description
                    Accessible.selected: assetPage.selectionNumber > 0
                    picker: page.picker
                    preview: page
                    path: assetPage.path
                    current: videoPage.current
                }
            }
        }
    }

    Rectangle {
        objectName: "previewAppBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 52
        transform: Translate {
            y: page.detailsShown ? 0 : -52
            Behavior on y { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        }
        color: Qt.rgba(0, 0, 0, 0.5)
        UIFeedback2 {
            objectName: "previewBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            width: 40; height: 40
            onTapped: page.finished(null)
            KvlIcon { anchors.centerIn: parent; codePoint: 0xF1F2; size: 22; color: "white" }
        }
        Item {
            objectName: "previewSelect"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: 52; height: 52
            // An unselected asset cannot be added to a full selection.
            visible: page.currentPath.length > 0 && (page.currentNumber > 0 || !page.picker.maxReached)
            Accessible.role: Accessible.Button
            Accessible.name: Tr.pickerSelect
            Accessible.description: Tr.pickerSelect
            Accessible.onPressAction: page.picker.toggle(page.currentPath)
            SelectionIndicator {
                anchors.centerIn: parent
                index: page.currentNumber - 1
            }
            TapHandler { onTapped: page.picker.toggle(page.currentPath) }
        }
    }

    Rectangle {
        objectName: "previewBottomBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 56
        transform: Translate {
            y: page.detailsShown ? 0 : 56
            Behavior on y { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        }
        color: Qt.rgba(0, 0, 0, 0.5)
        OriginalImageToggle {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            picker: page.picker
            Theme.mode: Theme.Dark
        }
        AppTextButton {
            objectName: "previewEdit"
            anchors.centerIn: parent
            visible: page.currentPath.length > 0 && !page.picker.isVideo(page.currentPath)
            label: Tr.galleryEdit
            pressHandler: function() { page.picker.edit(page.currentPath) }
        }
        AppFilledButton {
            objectName: "previewConfirm"
            Theme.mode: Theme.Light
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            variant: ButtonStyle.FilledVariant.Primary
            size: ButtonStyle.ButtonSize.Medium
            label: page.picker.selectedCount >= 0 ? page.picker.confirmText(Tr.pickerConfirm) : ""
            pressHandler: function() {
                // With nothing chosen, confirming takes the asset on screen.
                if (page.picker.selectedCount === 0 && !page.picker.select(page.currentPath)) return
                page.finished(page.picker.selected)
            }
        }
    }
}
