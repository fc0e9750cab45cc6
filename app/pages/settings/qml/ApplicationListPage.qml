// The applications the account owns, each with the number of communities it is in; settled before deletion.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

SettingsScaffold {
    id: page
    objectName: "applicationListPage"
    title: Tr.ownedAppsTitle
    OwnedAppsModel { id: owned }

    Text {
        objectName: "ownedAppsTip"
        width: parent.width
        wrapMode: Text.Wrap
        text: Tr.ownedAppsTip
        font.family: Theme.controls.fontFamily
        font.pixelSize: 13
        color: Theme.tokens.colors.text03
    }
    Column {
        width: parent.width
        spacing: 10
        Repeater {
            model: owned
            delegate: Rectangle {
                id: ownedCard
                required property string name
                required property string description
                required property string communities
                required property string icon
                objectName: "ownedApp"
                width: parent.width
                height: card.implicitHeight + 32
                radius: 12
                color: Theme.tokens.colors.background02
                border.width: 1
                border.color: Theme.tokens.colors.border01
                Column {
                    id: card
                    x: 16; y: 16
                    width: parent.width - 32
                    spacing: 4
                    Row {
                        width: parent.width
                        spacing: 12
                        AppIconTile {
                            width: 48; height: 48
                            radius: 12
                            source: ownedCard.icon
                            name: ownedCard.name
                        }
                        Column {
                            width: parent.width - 60
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                objectName: "ownedAppName"
                                width: parent.width
                                text: name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.family: Theme.controls.fontFamily
                                font.pixelSize: 16
                                font.weight: Font.DemiBold
                                color: Theme.tokens.colors.text01
                            }
                            Text {
                                objectName: "ownedAppDescription"
                                width: parent.width
                                text: description
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.family: Theme.controls.fontFamily
                                font.pixelSize: 12
                                color: Theme.tokens.colors.text03
                            }
                        }
                    }
                    Row {
                        objectName: "ownedAppCommunities"
                        visible: communities !== ""
                        spacing: 6
                        KvlIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            codePoint: 0xF2E0
                            size: 16
                            color: Theme.tokens.colors.icon02
                        }
                        Text {
                            text: communities
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 12
                            color: Theme.tokens.colors.text02
                        }
                    }
                }
            }
        }
    }
}
