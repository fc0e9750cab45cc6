// A withdrawn message: by me, with "Edit again" for my own unattached text; by another, with their name.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Item {
    id: root
    required property imMessage message
    signal editAgain()
    readonly property bool byMe: message.retractId !== "" && message.retractId === ImRows.ownUserId
    readonly property string withdrawer: ImRows.namesVersion >= 0 ? ImRows.userName(message.retractId) : ""
    width: parent ? parent.width : implicitWidth
    implicitHeight: line.implicitHeight + 16
    visible: byMe || withdrawer !== ""

    Text {
        id: line
        anchors.centerIn: parent
        textFormat: Text.StyledText
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
        color: Theme.tokens.colors.icon03
        linkColor: Theme.tokens.colors.blueSecondary
        readonly property string name: "<font color=\"" + Theme.tokens.colors.bluePrimary + "\">"
                                       + ImRows.escape(root.withdrawer) + "</font>"
        text: root.byMe ? ImRows.escape(Tr.youWithdrewAMessage)
                          + (ImRows.showEditAgain(root.message) ? " <a href=\"edit\">" + ImRows.escape(Tr.editAgain) + "</a>" : "")
                        : ImRows.escape(Tr.someoneWithdrewAMessage).replace("[]", name)
        onLinkActivated: root.editAgain()
        HoverHandler { cursorShape: line.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
    }
}
