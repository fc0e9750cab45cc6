// "Authorization Selection": install the app into the user's own account or add it to a community. Closes
// with "installToApp" or "addToCommunity".
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings
import Korvella.Settings

Column {
    id: dialog
    objectName: "appAuthorizationSelection"
    property string appJson: ""
    readonly property var app: appJson !== "" ? JSON.parse(appJson) : ({})
    width: 372
    spacing: 12

    AppIconTile {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 64
        height: 64
        radius: 32
        source: dialog.app.icon || ""
        name: dialog.app.name || ""
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        text: dialog.app.name || ""
        textFormat: Text.PlainText
        font { family: Theme.controls.fontFamily; pixelSize: 18; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    Text {
        id: description
        objectName: "selectionDescription"
        property bool expanded: false
        visible: (dialog.app.description || "").trim() !== ""
        width: parent.width
        wrapMode: Text.Wrap
        height: expanded ? implicitHeight : Math.min(implicitHeight, 88)
        clip: true
        text: dialog.app.description || ""
        textFormat: Text.PlainText
        font { family: Theme.controls.fontFamily; pixelSize: 14 }
        color: Theme.tokens.colors.text02
        TapHandler { onTapped: description.expanded = !description.expanded }
    }
    Rectangle {
        width: parent.width
        height: choices.height
        radius: 12
        color: Theme.tokens.colors.background02
        Column {
            id: choices
            width: parent.width
            Repeater {
                model: [
                    { key: "installToApp", label: Tr.wpiInstallToApp, glyph: 0xF2AE },
                    { key: "addToCommunity", label: Tr.wpiAddToCommunity, glyph: 0xF215 }
                ]
                delegate: Rectangle {
                    id: choice
                    required property var modelData
                    objectName: "choice_" + modelData.key
                    width: choices.width
                    height: 52
                    radius: 12
                    color: choiceHover.hovered ? Theme.tokens.colors.fill03 : "transparent"
                    KvlIcon {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: choice.modelData.glyph
                        size: 20
                        color: Theme.tokens.colors.icon02
                    }
                    Text {
                        x: 48
                        anchors.verticalCenter: parent.verticalCenter
                        text: choice.modelData.label
                        font { family: Theme.controls.fontFamily; pixelSize: 15 }
                        color: Theme.tokens.colors.text01
                    }
                    KvlIcon {
                        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                        codePoint: 0xF1DC
                        size: 16
                        color: Theme.tokens.colors.icon03
                    }
                    HoverHandler { id: choiceHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: DialogHost.popRoute(dialog, choice.modelData.key) }
                }
            }
        }
    }
}
