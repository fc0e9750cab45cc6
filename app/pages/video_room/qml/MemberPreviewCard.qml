// One person of a call not joined yet: the avatar on the card colour and the microphone state with the name along
// the bottom, clipped to the card's corners.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.VideoRoom

Rectangle {
    id: card
    property string userId
    property bool microphoneOn: false
    property bool hudVisible: true
    property real barMargin: 8
    radius: 8
    clip: true
    color: Theme.tokens.colors.fill01
    RealtimeAvatar { anchors.centerIn: parent; userId: card.userId; size: 72; showUserInfoOnTap: false }
    VideoFrameStatusBar {
        objectName: "memberStatusBar"
        x: card.barMargin
        anchors { bottom: parent.bottom; bottomMargin: card.barMargin }
        maxWidth: card.width - 2 * card.barMargin
        userId: card.userId
        microphoneOn: card.microphoneOn
        hudVisible: card.hudVisible
        color: card.Theme.tokens.colors.scrimSecondary
        mutedColor: card.Theme.tokens.colors.redPrimary
        fontFamily: card.Theme.controls.fontFamily
    }
}
