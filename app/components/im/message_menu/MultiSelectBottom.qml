// The bar that replaces the composer in multi-select mode: delete for me, delete for everyone where allowed,
// and close.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im

Rectangle {
    id: root
    objectName: "multiSelectBottom"
    required property MultiSelection selection
    implicitHeight: 136
    color: Theme.tokens.colors.background02
    Rectangle { width: parent.width; height: 1; color: Theme.tokens.colors.line07 }

    function toDelete(forEveryone) {
        const check = selection.checkDelete()
        if (check.startsWith("warning:")) {
            Toast.warning(check.slice(8))
            return
        }
        DialogHost.showConfirmationRoute({
            subtitle: Tr.menuDeleteWarning, okText: Tr.menuDelete, dangerous: true,
            showCancel: true, barrierDismissible: true,
            onOk: () => root.selection.deleteSelected(forEveryone)
        })
    }

    component DeleteButton: Column {
        id: button
        property int glyph
        property string label
        property bool busy
        signal tapped()
        width: 64
        spacing: 0
        Item { width: 1; height: 12 }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64; height: 64; radius: 12
            color: Theme.tokens.colors.fill21
            KvlIcon { anchors.centerIn: parent; visible: !button.busy; codePoint: button.glyph; size: 32; color: Theme.tokens.colors.icon03 }
            LoadingIndicator { objectName: "deleteSpinner"; anchors.centerIn: parent; visible: button.busy; size: 22; strokeWidth: 2; color: Theme.tokens.colors.icon04 }
            HoverHandler { enabled: !button.busy; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: button.tapped() }
        }
        Item { width: 1; height: 8 }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            text: button.busy ? Tr.multiDeleting : button.label
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Theme.tokens.colors.text02
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        DeleteButton {
            objectName: "deleteForMe"
            glyph: 0xF170
            label: Tr.multiDeleteForMe
            busy: root.selection.busyUser
            onTapped: root.toDelete(false)
        }
        Item { width: 40; height: 1; visible: forAll.visible }
        DeleteButton {
            id: forAll
            objectName: "deleteForEveryone"
            visible: root.selection.canDeleteForEveryone
            glyph: 0xF171
            label: Tr.menuDeleteForEveryone
            busy: root.selection.busyAll
            onTapped: root.toDelete(true)
        }
        Item {
            width: 64; height: 56
            AppIconButton {
                objectName: "multiSelectBottomClose"
                x: 40; y: 32; width: 24; height: 24
                glyph: 0xF1F2
                iconSize: 16
                tapHandler: () => root.selection.setActive(false)
            }
        }
    }
}
