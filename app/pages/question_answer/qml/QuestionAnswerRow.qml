// One row of a question's answers: an answer, or a reply indented under its answer, with the writer's avatar,
// name ("OP" after the asker's), the time, the text and its likes. A row whose sending failed says so.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n

Item {
    id: row
    objectName: "questionAnswerRow_" + commentId
    required property int index
    required property string commentId
    required property string userId
    required property string content
    required property string timeText
    required property string likeText
    required property bool isReply
    required property bool isOp
    required property bool failed
    required property bool expanded
    property string communityId
    // A longer answer shows this much until "Expand".
    readonly property real collapsedHeight: 120
    signal expandRequested()
    readonly property real indent: isReply ? 44 : 0
    readonly property bool collapsed: !expanded && !isReply && body.implicitHeight > collapsedHeight
    implicitHeight: body.y + body.height + (collapsed ? expandLine.height : 0) + 12

    RealtimeAvatar {

        showUserInfoOnTap: true
        id: avatar
        x: 16 + row.indent
        y: 12
        userId: row.userId
        size: row.isReply ? 20 : 28
    }
    Row {
        id: nameLine
        anchors.left: avatar.right
        anchors.leftMargin: 8
        anchors.verticalCenter: avatar.verticalCenter
        spacing: 6
        RealtimeNickname {
            showUserInfoOnTap: false
            width: Math.min(implicitWidth, row.width - row.indent - 180)
            userId: row.userId
            communityId: row.communityId
        }
        Rectangle {
            objectName: "questionAnswerOp"
            visible: row.isOp
            width: opText.implicitWidth + 8
            height: 16
            radius: 4
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.tokens.colors.primary03
            Text {
                id: opText
                anchors.centerIn: parent
                text: "OP"
                font.pixelSize: 10
                color: "white"
            }
        }
        Text {
            text: row.timeText
            font.pixelSize: 12
            color: Theme.tokens.colors.text04
        }
    }
    Text {
        objectName: "questionAnswerLikes"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: avatar.verticalCenter
        text: "\u2661" + (row.likeText !== "" ? " " + row.likeText : "")
        font.pixelSize: 13
        color: Theme.tokens.colors.text03
    }
    Text {
        id: body
        objectName: "questionAnswerText"
        x: nameLine.x
        y: avatar.y + avatar.height + 6
        width: row.width - x - 16
        height: row.collapsed ? row.collapsedHeight : implicitHeight
        clip: true
        text: row.content + (row.failed ? "\n" + Tr.uisSendFailed : "")
        wrapMode: Text.Wrap
        font.pixelSize: 14
        color: Theme.tokens.colors.text01
    }
    Text {
        id: expandLine
        objectName: "questionAnswerExpand"
        visible: row.collapsed
        x: body.x
        anchors.top: body.bottom
        topPadding: 4
        text: Tr.expand
        font.pixelSize: 14
        color: Theme.tokens.colors.primary03
        TapHandler { onTapped: row.expandRequested() }
    }
}
