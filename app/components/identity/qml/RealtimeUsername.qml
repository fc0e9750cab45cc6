// A user's account name (not the nickname), or the given one as it is.
import QtQuick
import Korvella.Design
import Korvella.Components

Text {
    id: root
    property string userId
    property string username
    textFormat: Text.PlainText
    elide: Text.ElideRight
    maximumLineCount: 1
    font.family: Theme.controls.fontFamily
    color: Theme.tokens.colors.text01
    text: username.length > 0 ? username : live.name
    LiveUsername {
        id: live
        userId: root.username.length > 0 ? "" : root.userId
    }
}
