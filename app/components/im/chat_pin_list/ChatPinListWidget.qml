// The pinned messages of a conversation as read-only rows, newest pin first. A row before the cleared history is
// faded and cannot be jumped to; on desktop a hovered row offers "jump" and remove.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im

Item {
    id: root
    objectName: "chatPinListWidget"
    property string communityId
    property string channelId
    // The touch layout: a tap on a row asks for the jump; no hover actions.
    property bool mobile: false
    // remove false: jump to the message; true: remove its pin.
    signal tapped(var message, bool remove)
    readonly property alias pins: model
    implicitHeight: !model.loaded ? 320 : model.count === 0 ? empty.implicitHeight : Math.min(list.contentHeight + 72, 600)

    PinListModel { id: model; channelId: root.channelId }

    LoadingIndicator {
        objectName: "pinListLoading"
        visible: !model.loaded
        anchors.centerIn: parent
        size: 36
        color: Theme.tokens.colors.icon04
    }

    Column {
        id: empty
        objectName: "pinListEmpty"
        visible: model.loaded && model.count === 0
        width: parent.width
        Item { width: 1; height: 40 }
        EmptyView {
            width: parent.width
            size: "large"
            illustration: "Alone_Usable"
            text: Tr.pinListEmpty
        }
        Item { width: 1; height: 40 }
        Rectangle {
            objectName: "pinListTip"
            width: parent.width
            height: 32
            color: Theme.tokens.colors.fill03
            // Rounded only at the bottom, where it closes the panel.
            radius: 12
            Rectangle { width: parent.width; height: parent.radius; color: parent.color }
            Rectangle { width: parent.width; height: 1; color: Theme.tokens.colors.line06 }
            Text {
                anchors.centerIn: parent
                text: Tr.pinListTip
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: Theme.tokens.colors.text02
            }
        }
    }

    Rectangle {
        visible: model.loaded && model.count > 0
        anchors.fill: parent
        anchors.margins: 20
        radius: 12
        border.width: 1
        border.color: Theme.tokens.colors.line06
        color: "transparent"
        ListView {
            id: list
            objectName: "pinList"
            anchors.fill: parent
            anchors.topMargin: 16
            anchors.bottomMargin: 16
            clip: true
            spacing: 16
            model: model
            delegate: Item {
                id: row
                required property var message
                required property string messageId
                required property bool stale
                objectName: "pinRow_" + messageId
                width: list.width
                height: preview.height + (stale ? 24 : 0)
                function jump() {
                    if (stale) Toast.warning(Tr.pinListCannotAccess)
                    else root.tapped(message, false)
                }
                Column {
                    objectName: "pinRowBody"
                    opacity: row.stale ? 0.5 : 1
                    width: parent.width
                    MessageLayout {
                        id: preview
                        width: parent.width
                        message: row.message
                        isPreview: true
                        interactive: false
                        enabled: false
                    }
                    Row {
                        objectName: "recordDeleted"
                        visible: row.stale
                        anchors.right: parent.right
                        anchors.rightMargin: 28
                        spacing: 4
                        KvlIcon { codePoint: 62170; size: 16; color: Theme.tokens.colors.redPrimary }
                        Text {
                            objectName: "recordDeletedText"
                            text: Tr.pinListRecordDeleted
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 14
                            font.weight: Font.Medium
                            color: Theme.tokens.colors.redPrimary
                        }
                    }
                }
                TapHandler {
                    enabled: root.mobile
                    cursorShape: Qt.PointingHandCursor
                    onTapped: row.jump()
                }
                HoverHandler { id: hover; enabled: !root.mobile }
                Row {
                    objectName: "pinRowActions"
                    visible: hover.hovered && !root.mobile
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    height: 40
                    spacing: 4
                    AppOutlinedButton {
                        objectName: "pinJump"
                        anchors.verticalCenter: parent.verticalCenter
                        label: Tr.pinListJump
                        glyph: 62002
                        iconAtEnd: true
                        size: ButtonStyle.ButtonSize.Small
                        pressHandler: () => row.jump()
                    }
                    AppIconButton {
                        objectName: "pinRemove"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28; height: 28
                        glyph: 61938
                        tapHandler: () => root.tapped(row.message, true)
                    }
                }
            }
        }
    }
}
