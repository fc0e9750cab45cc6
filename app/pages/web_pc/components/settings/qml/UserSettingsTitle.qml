// The settings dialog's title bar: the kind's fixed title (the circle and category kinds with their glyph), or
// for a channel its icon and live name; the close button at the top right.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: bar
    objectName: "settingsTitle"
    property QtObject model
    signal closeRequested()
    height: 56

    Row {
        x: 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        KvlIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: !!bar.model && bar.model.titleGlyph > 0
            codePoint: bar.model ? bar.model.titleGlyph : 0
            size: 20
            color: Theme.tokens.colors.text01
        }
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: !!bar.model && bar.model.channelTitle && bar.model.channelName() !== ""
            sourceComponent: Row {
                spacing: 8
                ChannelIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    channelId: bar.model.channelId
                    size: 20
                }
                RealtimeChannelName {
                    anchors.verticalCenter: parent.verticalCenter
                    channelId: bar.model.channelId
                    font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 18, weight: Font.DemiBold })
                }
                // Keeps a long name clear of the close button.
                Item { width: 48; height: 1 }
            }
        }
        Text {
            objectName: "settingsTitleText"
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            text: bar.model ? bar.model.title : ""
            textFormat: Text.PlainText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
    }
    AppIconButton {
        objectName: "settingsClose"
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        width: 32
        height: 32
        glyph: 0xF1A6
        iconSize: 20
        tapHandler: function() { bar.closeRequested() }
    }
}
