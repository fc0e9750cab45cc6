// What a circle home shows when the client does not know its community: a veiled, blurred backdrop and a card
// asking for an invitation. A tap on the card leaves the page; the backdrop takes taps without acting.
import QtQuick
import Qt5Compat.GraphicalEffects
import Korvella.Design
import Korvella.Components
import Korvella.L10n

Item {
    id: prompt
    objectName: "joinCommunityFirst"
    property string title
    // What lies behind the prompt, blurred; none leaves only the veil.
    property Item backdrop: null
    signal closeRequested()
    clip: true

    ShaderEffectSource {
        id: behind
        visible: false
        anchors.fill: parent
        sourceItem: prompt.backdrop
        live: true
        sourceRect: prompt.backdrop ? prompt.backdrop.mapFromItem(prompt, 0, 0, prompt.width, prompt.height) : Qt.rect(0, 0, 0, 0)
    }
    FastBlur {
        anchors.fill: parent
        visible: prompt.backdrop !== null
        source: behind
        radius: 40
    }
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 50 / 255)
    }
    // The backdrop swallows taps so nothing under it reacts.
    MouseArea { anchors.fill: parent }

    Rectangle {
        id: card
        objectName: "joinCommunityFirstCard"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        height: content.implicitHeight + 64
        radius: 12
        color: Theme.tokens.colors.background05
        Column {
            id: content
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 0
            Text {
                objectName: "joinCommunityFirstTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: prompt.title
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            Item { width: 1; height: 30 }
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 137
                height: 127
                sourceSize: Qt.size(137, 127)
                fillMode: Image.PreserveAspectFit
                source: "qrc:/qt-project.org/imports/Korvella/Components/assets/svg/"
                        + (Theme.dark ? "Alone_Usable_Dark" : "Alone_Usable_Light") + ".svg"
            }
            Item { width: 1; height: 16 }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Tr.circleJoinFirst
                font.pixelSize: 14
                color: Theme.tokens.colors.text03
            }
        }
        TapHandler { onTapped: prompt.closeRequested() }
    }
}
