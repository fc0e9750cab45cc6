// A channel's name, kept current; empty when the channel is not known.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    required property string channelId
    property font font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 14 })
    property color color: Theme.tokens.colors.text01
    // Gets `name` as a required property.
    property Component builder: null
    readonly property string name: live.name
    implicitWidth: builder ? custom.implicitWidth : label.implicitWidth
    implicitHeight: builder ? custom.implicitHeight : label.implicitHeight

    LiveChannelName {
        id: live
        channelId: root.channelId
    }
    Text {
        id: label
        objectName: "channelName"
        visible: root.builder === null
        width: Math.min(implicitWidth, root.width > 0 ? root.width : implicitWidth)
        text: live.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: root.font
        color: root.color
    }
    Loader {
        id: custom
        active: root.builder !== null
        sourceComponent: root.builder
        onLoaded: item.name = Qt.binding(() => live.name)
    }
}
