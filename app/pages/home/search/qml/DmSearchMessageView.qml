// The "Message" tab of the conversation search: messages of every direct and group conversation holding the
// keyword, newest first, each conversation's run of results under its header.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im
import Korvella.Chat.Components
import Korvella.Home.Search

Item {
    id: view
    objectName: "dmSearchMessageView"
    property string keyword
    readonly property alias results: results

    DmMessageResults { id: results }
    onKeywordChanged: results.search(keyword)
    Component.onCompleted: if (keyword !== "") results.search(keyword)

    ListView {
        id: list
        objectName: "dmSearchMessageList"
        anchors.fill: parent
        anchors.margins: 12
        clip: true
        model: results
        boundsBehavior: Flickable.StopAtBounds
        Basic.ScrollBar.vertical: KvlScrollBar {}
        delegate: Column {
            id: row
            required property int index
            required property var message
            required property string messageId
            readonly property bool first: results.startsConversation(index)
            readonly property var conversation: results.conversationOf(index)
            objectName: "dmSearchMessageRow_" + messageId
            width: list.width
            Item {
                objectName: "dmSearchConversationHeader"
                visible: row.first
                width: parent.width
                height: visible ? 44 : 0
                Row {
                    id: headerLine
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    spacing: 6
                    RealtimeAvatar {
                        visible: !row.conversation.group
                        anchors.verticalCenter: parent.verticalCenter
                        userId: row.conversation.recipientId || ""
                        size: 20
                        showUserInfoOnTap: false
                    }
                    GroupChatIcon {
                        objectName: "dmSearchGroupIcon"
                        visible: !!row.conversation.group
                        anchors.verticalCenter: parent.verticalCenter
                        icon: row.conversation.groupIcon || ""
                        avatarMembers: row.conversation.avatarMembers || []
                        size: 20
                    }
                    Text {
                        id: fromText
                        anchors.verticalCenter: parent.verticalCenter
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 13
                        color: Theme.tokens.colors.text02
                        text: Tr.dmSearchFrom
                    }
                    // A lock on an encrypted conversation, the anonymity mark on an anonymous group.
                    KvlIcon {
                        id: mark
                        objectName: "dmSearchHeaderMark"
                        visible: !!row.conversation.marked
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: 0xF15D
                        size: 14
                        color: Theme.tokens.colors.text02
                    }
                    Text {
                        objectName: "dmSearchHeaderName"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, headerLine.width - x)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 13
                        color: Theme.tokens.colors.text02
                        text: row.conversation.group ? (row.conversation.groupName || "") : nick.shownName
                    }
                }
                RealtimeNickname { id: nick; visible: false; userId: row.conversation.recipientId || ""; showUserInfoOnTap: false }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.tokens.colors.line06 }
            }
            MessageLayout {
                width: parent.width
                message: row.message
                isPreview: true
                interactive: false
                enabled: false
            }
            TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: results.openAt(row.index, false) }
            Component.onCompleted: results.rowShown(index)
        }
        footer: SearchResultFooter { width: list.width; paging: results }
    }
    SearchResultStates { anchors.fill: parent; paging: results }
}
