// The welcome line of a member who joined: glyph, the sentence with the name and community, the time.
import QtQuick
import Korvella.Design
import Korvella.Im

Row {
    id: root
    required property imMessage message
    property string communityName
    property bool authorIsBot: false
    spacing: 16
    leftPadding: 16
    width: parent ? parent.width : implicitWidth

    KvlIcon {
        codePoint: 0xF196
        size: 20
        color: Theme.tokens.colors.primary02
    }
    Text {
        objectName: "welcomeText"
        width: root.width - 16 - 20 - 16 - 16
        height: Math.max(24, implicitHeight)
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        lineHeight: 1.43
        color: Theme.tokens.colors.text01
        readonly property string accent: Theme.tokens.colors.primary02
        text: ImRows.escape(ImRows.welcomeTemplate(root.message, root.authorIsBot))
              .replace("$USER_NAME$", "<font color=\"" + accent + "\">"
                       + ImRows.escape(ImRows.namesVersion >= 0 ? ImRows.userName(root.message.author) : "") + "</font>")
              .replace("$COMMUNITY_NAME$", "<font color=\"" + accent + "\">" + ImRows.escape(root.communityName) + "</font>")
              + "&nbsp;&nbsp;<font color=\"" + Theme.tokens.colors.text04 + "\" size=\"2\">"
              + ImRows.escape(ImRows.humanTime(root.message)) + "</font>"
    }
}
