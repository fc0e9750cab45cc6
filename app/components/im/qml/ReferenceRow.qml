// The quoted message above a reply: its author and one excerpt, joined to the reply by a bracket; a click
// asks the list to jump to it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im

Item {
    id: root
    // The quoted record when the host has it; else the row looks the reply's reference up itself.
    property imMessage quoted
    property string channelId
    property string referenceId
    property string communityId
    QuotedMessage {
        id: lookup
        channelId: root.quoted.valid ? "" : root.channelId
        messageId: root.quoted.valid ? "" : root.referenceId
    }
    // Invalid while it is not found.
    readonly property imMessage found: quoted.valid ? quoted : lookup.message
    readonly property bool shown: found.valid && !ImRows.isExpired(found)
    readonly property string content: !shown ? ""
        : found.recalled ? Tr.quotedMessageRecalled
        : ImRows.isDeleted(found) ? Tr.quotedMessageDeleted
        : ImRows.referenceText(found)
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
                userId: root.found.author
                size: 20
                showUserInfoOnTap: false
            }
            RealtimeNickname {
                userId: root.found.author
                communityId: root.communityId
                showUserInfoOnTap: false
                userName: ImRows.namesVersion >= 0 ? ImRows.userName(root.found.author) : ""
                font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 12, weight: Font.DemiBold })
            }
        }
        EmojiMessageText {
            id: excerpt
            objectName: "quotedText"
            width: parent.width
            readonly property bool plainNotice: root.found.recalled || ImRows.isDeleted(root.found)
            sourceText: root.content
            showTrailingIcon: !plainNotice && root.found.hasAttachments
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            font.weight: Font.Medium
            color: Theme.tokens.colors.text01
            TapHandler {
                onTapped: if (!ImRows.isDeleted(root.found)) ImRows.jumpTo(root.found)
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
