// One row of a question's answers: an answer, or a reply indented under its answer, with the writer's avatar,
// name ("OP" after the asker's), the status line (sending, failed, or the time), the text, up to three image
// tiles ("+n" on the third), and its like and reply counts. A tap resends a failed entry or opens the answer's
// page; a long press offers "Delete Comment" where the view allows it. A sent answer's more button opens its
// context menu on the desktop and asks for its "Share Answer" sheet on a phone.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Circle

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
    required property string status
    required property bool liked
    required property string replyCount
    required property var images
    required property int imagesMore
    required property bool hasMore
    required property bool moreLoading
    property string communityId
    // The page's QuestionDetailView: taps, likes and deletion go through it.
    property var detail: null
    // function(answerId, authorId) → the desktop context menu's entries.
    property var menuItems: null
    // A longer answer shows this much until "Expand"; a reply a little less.
    readonly property real collapsedHeight: isReply ? 100 : 120
    // The entry a jump brought to the top glows for three seconds.
    readonly property alias highlight: glow.on
    signal expandRequested()
    signal shareRequested()
    readonly property real indent: isReply ? 40 : 0
    readonly property bool collapsed: !expanded && body.implicitHeight > collapsedHeight
    // On a phone's browser an 8 px strip parts each answer, with its replies, from the one before.
    readonly property real strip: !isReply && index > 0 && DialogHost.mobileBrowser ? 8 : 0
    implicitHeight: column.y + column.height + 8
    // Rows scrolled past are reused for the next entries.
    ListView.onReused: glow.check()

    TapHandler {
        cursorShape: Qt.PointingHandCursor
        onTapped: function(point) {
            if (row.onOwnControl(point.position) || !row.detail) return
            row.detail.tap(row.index)
        }
        onLongPressed: row.askDelete()
    }
    function onOwnControl(pos) {
        for (const c of [likeButton, expandLine, avatar, moreButton])
            if (c.visible && c.contains(c.mapFromItem(row, pos.x, pos.y))) return true
        return false
    }
    function askDelete() {
        if (!detail || !detail.offersDelete(index)) return
        // The desktop asks under "Tips"; a phone's browser offers the action sheet.
        if (!DialogHost.mobileBrowser)
            return DialogHost.showConfirmationDialog({ title: Tr.circleMediaTips, subtitle: Tr.circleDeleteComment,
                                                      dangerous: true, onOk: function() { row.detail.remove(row.index) } })
        const asked = ChoiceSheets.showActionSheet({
            items: [{ label: Tr.circleDeleteComment, value: 1, dangerous: true }],
            showCancel: true
        })
        asked.finished.connect(function() { if (asked.hasValue && asked.value === 1) row.detail.remove(row.index) })
    }

    // Drawn once into a picture of its own and moved as one: the software renderer pays for each of the row's
    // pieces in every scrolled frame, and for one picture only while the row stays as it is. The picture is a
    // child's, not the row's: a row waiting in the list's pool is only culled, and a culled row's own picture
    // would still be drawn. The picture starts from the page's colour: a row with image tiles was otherwise
    // drawn over black.
    Rectangle {
        anchors.fill: parent
        color: Theme.tokens.colors.background01
        layer.enabled: true

        Rectangle {
            objectName: "questionAnswerStrip"
            visible: row.strip > 0
            width: row.width
            height: row.strip
            color: Theme.tokens.colors.background05
        }
        JumpHighlight {
            id: glow
            objectName: "questionAnswerGlow"
            y: row.strip
            width: row.width
            height: row.height - row.strip
            detail: row.detail
            commentId: row.commentId
        }
        RealtimeAvatar {
            id: avatar
            showUserInfoOnTap: true
            x: 16 + row.indent
            y: 16 + row.strip
            userId: row.userId
            size: row.isReply ? 32 : 40
        }
        Column {
            id: column
            x: avatar.x + avatar.width + 8
            y: avatar.y
            width: row.width - x - 16 - (likeButton.width + 8) - (moreButton.visible ? moreButton.width + 6 : 0)
            spacing: 6
            Row {
                spacing: 6
                RealtimeNickname {
                    showUserInfoOnTap: false
                    width: Math.min(implicitWidth, column.width - 40)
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
            }
            Row {
                objectName: "questionAnswerStatus"
                spacing: 6
                LoadingIndicator { visible: row.status === "sending"; size: 12; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: row.status === "sending" ? Tr.circleCommentSending
                        : row.status === "failed" ? Tr.circleCommentFailed : row.timeText
                    font.pixelSize: row.status === "failed" ? 14 : 12
                    color: row.status === "failed" ? Theme.tokens.colors.redPrimary : Theme.tokens.colors.text04
                }
            }
            Text {
                id: body
                objectName: "questionAnswerText"
                visible: row.content.trim() !== ""
                width: column.width
                height: visible ? (row.collapsed ? row.collapsedHeight : implicitHeight) : 0
                clip: true
                text: row.content
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: Theme.tokens.colors.text01
            }
            Text {
                id: expandLine
                objectName: "questionAnswerExpand"
                visible: row.collapsed
                anchors.right: parent.right
                text: Tr.expand
                font.pixelSize: 14
                color: Theme.tokens.colors.primary03
                TapHandler { onTapped: row.expandRequested() }
            }
            Row {
                objectName: "questionAnswerImages"
                visible: row.images.length > 0
                spacing: 5
                Repeater {
                    model: row.images
                    Rectangle {
                        required property string modelData
                        required property int index
                        objectName: "questionAnswerImage_" + index
                        width: Math.min(96, (column.width - 10) / 3)
                        height: width
                        radius: 4
                        color: Theme.tokens.colors.fill01
                        Image {
                            anchors.fill: parent
                            fillMode: Image.PreserveAspectCrop
                            source: parent.modelData
                            asynchronous: true
                        }
                        Rectangle {
                            objectName: "questionAnswerImagesMore"
                            visible: parent.index === 2 && row.imagesMore > 0
                            anchors.fill: parent
                            color: Qt.rgba(0, 0, 0, 0.45)
                            Text {
                                anchors.centerIn: parent
                                text: "+" + row.imagesMore
                                font.pixelSize: 18
                                color: "white"
                            }
                        }
                    }
                }
            }
            // Under the last loaded reply of an answer with more: the row's own tap opens the answer's page.
            Row {
                objectName: "questionAnswerViewMore"
                visible: row.hasMore
                spacing: 4
                Text {
                    text: Tr.circleViewMoreComments + " \u203A"
                    font.pixelSize: 13
                    color: Theme.tokens.colors.primary02
                }
                LoadingIndicator { visible: row.moreLoading; size: 12; anchors.verticalCenter: parent.verticalCenter }
            }
            // An answer's counts: replies open its page.
            Row {
                visible: !row.isReply
                anchors.right: parent.right
                spacing: 4
                KvlIcon { codePoint: 0xF174; size: 16; color: Theme.tokens.colors.text03 }
                Text {
                    objectName: "questionAnswerReplies"
                    text: row.replyCount
                    font.pixelSize: 13
                    color: Theme.tokens.colors.text03
                }
            }
        }
        // The desktop opens the answer's context menu under the button; a phone's browser asks for the sheet.
        AppContextMenu {
            id: moreButton
            objectName: "questionAnswerMore"
            visible: !row.isReply && row.status === "sent" && row.detail !== null && row.detail.member
            anchors.right: likeButton.left
            anchors.rightMargin: 12
            y: avatar.y
            width: 20
            height: 20
            triggerMode: AppContextMenu.Manual
            direction: 4
            menuWidth: 220
            KvlIcon {
                codePoint: 0xF182
                size: 20
                color: Theme.tokens.colors.icon03
                TapHandler {
                    cursorShape: Qt.PointingHandCursor
                    onTapped: {
                        if (DialogHost.mobileBrowser || typeof row.menuItems !== "function") {
                            row.shareRequested()
                            return
                        }
                        moreButton.items = row.menuItems(row.commentId, row.userId)
                        if (moreButton.items.length > 0) moreButton.toggle(true)
                    }
                }
            }
        }
        // The like sits at the right: beside an answer's name, beside a reply.
        Column {
            id: likeButton
            objectName: "questionAnswerLike"
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: avatar.y
            HeartIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 16
                filled: row.liked
            }
            Text {
                objectName: "questionAnswerLikes"
                anchors.horizontalCenter: parent.horizontalCenter
                text: row.likeText
                font.pixelSize: 11
                color: Theme.tokens.colors.text03
            }
            TapHandler {
                cursorShape: Qt.PointingHandCursor
                onTapped: if (row.detail) row.detail.like(row.index)
            }
        }
    }
}
