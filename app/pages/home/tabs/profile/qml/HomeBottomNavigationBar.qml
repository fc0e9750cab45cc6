// The mobile home's bottom navigation: Community, Chat and Me, the current one in the primary colour.
import QtQuick
import Korvella.Design
import Korvella.L10n

Rectangle {
    id: bar
    objectName: "homeBottomNavigationBar"
    property int currentTab: 0
    signal tabChanged(int tab)
    implicitHeight: 56
    color: Theme.tokens.colors.background02

    Rectangle { width: parent.width; height: 1; color: Theme.tokens.colors.border01 }

    Row {
        anchors.fill: parent
        Repeater {
            model: [
                { glyph: 0xF2E0, label: Tr.helpSectionCommunity },
                { glyph: 0xF174, label: Tr.meChatTitle },
                { glyph: 0xF2CC, label: Tr.helpSectionMe }
            ]
            delegate: Item {
                id: item
                required property var modelData
                required property int index
                objectName: "homeTab_" + index
                readonly property bool current: bar.currentTab === index
                readonly property color tint: current ? Theme.tokens.colors.primary01 : Theme.tokens.colors.icon03
                width: bar.width / 3
                height: bar.height
                Column {
                    anchors.centerIn: parent
                    spacing: 2
                    KvlIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        codePoint: item.modelData.glyph
                        size: 24
                        color: item.tint
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: item.modelData.label
                        font { family: Theme.controls.fontFamily; pixelSize: 11; weight: item.current ? Font.DemiBold : Font.Normal }
                        color: item.current ? Theme.tokens.colors.primary01 : Theme.tokens.colors.text03
                    }
                }
                TapHandler { onTapped: bar.tabChanged(item.index) }
            }
        }
    }
}
