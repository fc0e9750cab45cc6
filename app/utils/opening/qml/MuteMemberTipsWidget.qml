// The signed-in user's own mute: in a dialog the voice-channel notice above the countdown; otherwise a rounded
// card with the warning and the countdown under it, to the right.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Opening

Item {
    id: tips
    objectName: "muteMemberTips"
    property string communityId: ""
    property var until
    property bool dialog: false
    signal ended(bool muted)

    implicitWidth: 360
    implicitHeight: body.item ? body.item.implicitHeight : 0

    // One layout at a time, so only one countdown holds the tick.
    Loader {
        id: body
        width: parent.width
        sourceComponent: tips.dialog ? dialogLayout : cardLayout
    }

    Component {
        id: dialogLayout
        Column {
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
            CommunityUserMuteCountdown {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                communityId: tips.communityId
                until: tips.until
                font.pixelSize: 20
                color: Theme.tokens.colors.redPrimary
                onEnded: muted => tips.ended(muted)
            }
        }
    }

    Component {
        id: cardLayout
        Rectangle {
            implicitHeight: cardColumn.implicitHeight + 24
            radius: 8
            color: Theme.tokens.colors.background03
            border.color: Theme.tokens.colors.line04
            Column {
                id: cardColumn
                x: 12; y: 12
                width: parent.width - 24
                spacing: 4
                Row {
                    width: parent.width
                    spacing: 8
                    KvlIcon { codePoint: 0xF224; size: 16; color: Theme.tokens.colors.yellowPrimary }
                    Text {
                        width: parent.width - 24
                        wrapMode: Text.Wrap
                        text: Tr.homeMutedSpeaking
                        textFormat: Text.PlainText
                        font { family: Theme.controls.fontFamily; pixelSize: 14 }
                        color: Theme.tokens.colors.text02
                    }
                }
                CommunityUserMuteCountdown {
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    communityId: tips.communityId
                    until: tips.until
                    onEnded: muted => tips.ended(muted)
                }
            }
        }
    }
}
