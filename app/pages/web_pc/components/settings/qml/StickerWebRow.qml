// One row of the emoji page: a section heading (a group's name and count) or a sticker with its uploader and
// the edit and delete buttons. Both kinds have fixed heights, so the list never measures a row.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n

Item {
    id: row
    required property string kind
    required property string rowId
    required property string name
    required property string image
    required property string userId
    required property string count
    required property bool first
    property QtObject model: null
    signal editRequested(string stickerId)

    objectName: (kind === "heading" ? "stickerWebHeading_" : "stickerWebRow_") + rowId
    height: kind === "heading" ? (first ? 30 : 50) : 56

    Item {
        visible: row.kind === "heading"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 8 }
        height: 22
        Text {
            anchors { left: parent.left; right: headingCount.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            elide: Text.ElideRight
            text: row.name
            textFormat: Text.PlainText
            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        Text {
            id: headingCount
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            text: row.count
            font { family: Theme.controls.fontFamily; pixelSize: 13 }
            color: Theme.tokens.colors.text03
        }
    }

    Item {
        visible: row.kind === "sticker"
        anchors.fill: parent
        Row {
            width: 212
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Rectangle {
                width: 40
                height: 40
                radius: 4
                color: Theme.tokens.colors.fill01
                Image {
                    id: picture
                    anchors.fill: parent
                    source: row.kind === "sticker" ? row.image : ""
                    sourceSize: Qt.size(80, 80)
                    asynchronous: true
                    fillMode: Image.PreserveAspectFit
                }
                // The broken tile: a refused address or a failed load.
                Text {
                    anchors.centerIn: parent
                    visible: row.image.length === 0 || picture.status === Image.Error
                    text: "?"
                    color: Theme.tokens.colors.text03
                    font.pixelSize: 18
                }
            }
            Text {
                width: 164
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: row.name
                textFormat: Text.PlainText
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text01
            }
        }
        Row {
            x: 244
            width: 212
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                active: row.kind === "sticker"
                sourceComponent: RealtimeAvatar { userId: row.userId; size: 24; showUserInfoOnTap: false }
            }
            Loader {
                width: 180
                anchors.verticalCenter: parent.verticalCenter
                active: row.kind === "sticker"
                sourceComponent: RealtimeNickname { userId: row.userId; showUserInfoOnTap: false }
            }
        }
        Row {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: 8
            KvlTooltip {
                width: 32
                height: 32
                message: Tr.swpEdit
                direction: KvlTooltip.Up
                AppIconButton3 {
                    objectName: "stickerWebEdit_" + row.rowId
                    anchors.fill: parent
                    size: ButtonStyle.ButtonSize.Small
                    glyph: 0xF177
                    enabled: row.model !== null && !row.model.busy
                    pressHandler: () => { if (row.model.canManage) row.editRequested(row.rowId) }
                }
            }
            KvlTooltip {
                width: 32
                height: 32
                message: Tr.swpDelete
                direction: KvlTooltip.Up
                AppIconButton3 {
                    objectName: "stickerWebDelete_" + row.rowId
                    anchors.fill: parent
                    size: ButtonStyle.ButtonSize.Small
                    glyph: 0xF194
                    enabled: row.model !== null && !row.model.busy
                    pressHandler: () => row.model.deleteSticker(row.rowId)
                }
            }
        }
    }
}
