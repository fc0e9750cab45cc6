// The quoted message above a reply: its author and one excerpt, joined to the reply by a bracket; a click
// asks the list to jump to it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im

Item {
    id: root
    // The quoted record as the host found it; invalid while it is not found.
    property imMessage quoted
    property string communityId
    readonly property bool shown: quoted.valid && !ImRows.isExpired(quoted)
    readonly property string content: !shown ? ""
        : quoted.recalled ? Tr.quotedMessageRecalled
        : ImRows.isDeleted(quoted) ? Tr.quotedMessageDeleted
        : ImRows.referenceText(quoted)
    width: parent ? parent.width : 400
    height: shown ? column.implicitHeight : 0
    visible: shown

    Canvas {
        id: bracket
        x: 36
        width: 26
        height: root.height
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.lineWidth = 2
            ctx.lineCap = "round"
            ctx.strokeStyle = Theme.tokens.colors.icon04
            ctx.beginPath()
            ctx.moveTo(1, height - 4)
            ctx.lineTo(1, 15)
            ctx.arc(5, 15, 4, Math.PI, 1.5 * Math.PI, false)
            ctx.lineTo(25, 11)
            ctx.stroke()
        }
    }
    Column {
        id: column
        x: 36 + 28
        width: root.width - x - 16
        spacing: 4
        Row {
            spacing: 4
            RealtimeAvatar {
                userId: root.quoted.author
                size: 20
                showUserInfoOnTap: false
            }
            RealtimeNickname {
                userId: root.quoted.author
                communityId: root.communityId
                showUserInfoOnTap: false
                userName: ImRows.namesVersion >= 0 ? ImRows.userName(root.quoted.author) : ""
                font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 12, weight: Font.DemiBold })
            }
        }
        EmojiMessageText {
            id: excerpt
            objectName: "quotedText"
            width: parent.width
            readonly property bool plainNotice: root.quoted.recalled || ImRows.isDeleted(root.quoted)
            sourceText: root.content
            showTrailingIcon: !plainNotice && root.quoted.hasAttachments
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            font.weight: Font.Medium
            color: Theme.tokens.colors.text01
            TapHandler {
                onTapped: if (!ImRows.isDeleted(root.quoted)) ImRows.jumpTo(root.quoted)
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
