// The time left of the signed-in user's own mute in a community, the text alone; the caller styles it.
import QtQuick
import Korvella.Design
import Korvella.Opening

Text {
    id: label
    objectName: "muteCountdown"
    property string communityId: ""
    // An end handed in by the caller; otherwise the community record's own membership.
    property var until
    // The mute ran out while shown (false: no longer muted).
    signal ended(bool muted)

    textFormat: Text.PlainText
    font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
    color: Theme.tokens.colors.text01

    MuteCountdown {
        id: countdown
        target: label
        communityId: label.communityId
        until: label.until instanceof Date ? label.until : new Date(NaN)
        onFinished: label.ended(false)
    }
}
