// A catalogue row: the app's icon, its name (with the official tag) over its description, and "Add" or "Added".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Settings

Rectangle {
    id: row
    required property string appId
    required property string name
    required property string icon
    required property string description
    required property bool official
    required property bool added
    signal tapped()
    signal addTapped()
    objectName: "appStoreAllItem_" + name
    height: 80
    radius: 12
    color: Theme.tokens.colors.background03

    TapHandler { onTapped: row.tapped() }
    AppIconTile {
        id: tile
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        width: 48
        height: 48
        radius: 12
        source: row.icon
        name: row.name
    }
    Column {
        anchors { left: tile.right; leftMargin: 16; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        Item {
            width: parent.width
            height: 28
            Row {
                anchors { left: parent.left; right: button.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                spacing: 4
                Text {
                    width: Math.min(implicitWidth, parent.width - (row.official ? 20 : 0))
                    text: row.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                    color: Theme.tokens.colors.text01
                }
                KvlIcon {
                    objectName: "officialTag"
                    visible: row.official
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: 0xF196
                    size: 16
                    color: Theme.tokens.colors.primary02
                }
            }
            AppFilledButton {
                id: button
                objectName: "appStoreAdd"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 86
                height: 28
                size: ButtonStyle.ButtonSize.Small
                glyph: row.added ? 0 : 0xF1F8
                label: row.added ? Tr.wpiAdded : Tr.rbAdd
                enabled: !row.added
                pressHandler: () => row.addTapped()
            }
        }
        Text {
            width: parent.width
            text: row.description !== "" ? row.description : Tr.wpiNoIntroduction
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
            color: Theme.tokens.colors.text03
        }
    }
}
