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

    Rectangle { anchors.fill: parent; radius: 16; color: Theme.tokens.colors.background03 }
    Column {
        id: column
        x: 24
        y: 32
        width: parent.width - 48
        spacing: 8
        MuteMemberTipsWidget {
            width: parent.width
            dialog: true
            communityId: card.communityId
            until: card.until
            // The mute is over: the notice has nothing left to say.
            onEnded: DialogHost.popRoute(card, false)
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
