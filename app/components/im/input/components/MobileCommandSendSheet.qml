// The send sheet of a bot command in a phone's browser: the same options and "Send", as a plain bottom
// sheet across the whole width, its top corners rounded.
import QtQuick
import Korvella.Design
import Korvella.Im.Input

CommandSendSheet {
    id: sheet
    objectName: "commandSendSheetMobile"
    width: parent ? parent.width : 0
    height: parent ? Math.round(parent.height * 0.75) : 0
    x: 0
    background: Item {
        clip: true
        // Rounded above only: the lower corners fall outside.
        Rectangle {
            width: parent.width
            height: parent.height + 16
            radius: 16
            color: Theme.tokens.colors.background01
        }
    }
}
