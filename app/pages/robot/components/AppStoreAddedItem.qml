// A row of the view-all sheet: the app's icon, name and description, and a chevron.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Settings

Rectangle {
    id: item
    property var app: ({})
    signal tapped()
    objectName: "appStoreAddedItem_" + (app.name || "")
    height: 64
    radius: 8
    color: Theme.tokens.colors.background03
    TapHandler { onTapped: item.tapped() }
    AppIconTile {
        id: tile
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        width: 40
        height: 40
        radius: 12
        source: item.app.icon || ""
        name: item.app.name || ""
    }
    Column {
        anchors { left: tile.right; leftMargin: 8; right: chevron.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        Text {
            width: parent.width
            text: item.app.name || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        Text {
            width: parent.width
            text: item.app.description ? item.app.description : Tr.wpiNoIntroduction
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
            color: Theme.tokens.colors.text03
        }
    }
    KvlIcon {
        id: chevron
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        codePoint: 0xF1DC
        size: 16
        color: Theme.tokens.colors.icon03
    }
}
