// "You and [] have become friends", with the new friend's name.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

ImTips {
    id: root
    required property imMessage message
    property string friendId
    textFormat: Text.StyledText
    text: ImRows.escape(Tr.becameFriends).replace("[]", "<font color=\"" + Theme.tokens.colors.primary02 + "\">"
        + ImRows.escape(ImRows.namesVersion >= 0 ? ImRows.userName(friendId) : "") + "</font>")
}
