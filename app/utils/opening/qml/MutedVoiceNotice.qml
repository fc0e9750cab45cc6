// In front of a voice channel while the user's speaking ban runs: the notice, the time left, "I Got It".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Opening

FocusScope {
    id: card
    objectName: "mutedVoiceNotice"
    property string communityId: ""
    property var until
    property real cardWidth: 420
    implicitWidth: cardWidth
    implicitHeight: column.implicitHeight + 64
    focus: true
    Keys.onEscapePressed: DialogHost.popRoute(card)

    MuteCountdown {
        id: countdown
        until: card.until
        // The ban is over: the notice has nothing left to say.
        onFinished: DialogHost.popRoute(card, false)
    }

    Rectangle { anchors.fill: parent; radius: 16; color: Theme.tokens.colors.background03 }
    Column {
        id: column
        x: 24
        y: 32
        width: parent.width - 48
        spacing: 8
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.mutedCannotJoinVoice
            textFormat: Text.PlainText
            font.pixelSize: 16; lineHeight: 1.4
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "muteCountdownText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: countdown.text
            font.pixelSize: 20; font.weight: Font.DemiBold
            color: Theme.tokens.colors.redPrimary
        }
        Item { width: 1; height: 16 }
        AppFilledButton {
            objectName: "mutedNoticeOk"
            width: parent.width
            size: ButtonStyle.ButtonSize.Large
            label: Tr.iGotIt
            pressHandler: function() { DialogHost.popRoute(card, true) }
        }
    }
}
