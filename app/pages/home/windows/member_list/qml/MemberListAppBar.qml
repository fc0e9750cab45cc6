// A phone browser's bar over the member window: back, and the channel's icon and live name as its title.
import QtQuick
import Korvella.Design
import Korvella.Components

Rectangle {
    id: root
    objectName: "memberListAppBar"
    property string channelId: ""
    property int channelType: 0
    signal backTapped()
    signal titleTapped()
    height: 52
    color: Theme.tokens.colors.background01
    AppIconButton {
        objectName: "memberListBack"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        glyph: 0xF104
        iconSize: 20
        tapHandler: () => root.backTapped()
    }
    Row {
        objectName: "memberListTitle"
        anchors.centerIn: parent
        spacing: 4
        ChannelIcon {
            anchors.verticalCenter: parent.verticalCenter
            channelId: root.channelId
            type: root.channelType
            size: 20
        }
        RealtimeChannelName {
            anchors.verticalCenter: parent.verticalCenter
            channelId: root.channelId
        }
        TapHandler { onTapped: root.titleTapped() }
    }
}
