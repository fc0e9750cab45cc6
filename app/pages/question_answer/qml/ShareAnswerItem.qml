// The body of an answer shared into a chat: the question's title, the answerer's name, ":" and the answer,
// the answer's likes and comments, and the question's cover at the right.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.QuestionAnswer

Rectangle {
    id: card
    objectName: "shareAnswerItem"
    property string title: ""
    property string authorId: ""
    property string communityId: ""
    property string content: ""
    property int likeNumber: 0
    property int commentNumber: 0
    property string coverUrl: ""
    property bool isVideo: false
    property color backgroundColor: Theme.tokens.colors.background03
    property bool bordered: false
    readonly property ShareCardState state: share
    implicitWidth: 320
    implicitHeight: column.implicitHeight + 24
    radius: 8
    color: backgroundColor
    border.width: bordered ? 0.5 : 0
    border.color: Theme.tokens.colors.line03

    ShareCardState { id: share; communityId: card.communityId; userId: card.authorId }

    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8
        Text {
            objectName: "shareAnswerTitle"
            width: parent.width
            text: card.title
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 15
            font.weight: Font.Medium
            color: Theme.tokens.colors.text01
        }
        Row {
            width: parent.width
            spacing: 8
            Item {
                width: parent.width - (cover.visible ? cover.width + 8 : 0)
                height: Math.max(line.implicitHeight + 6 + counters.implicitHeight, cover.visible ? cover.height : 0)
                Text {
                    id: line
                    objectName: "shareAnswerLine"
                    width: parent.width
                    text: share.answerLine(card.content)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: Theme.tokens.colors.text02
                }
                Row {
                    id: counters
                    anchors.bottom: parent.bottom
                    spacing: 4
                    Text { text: "\u2661"; font.pixelSize: 13; color: Theme.tokens.colors.icon03 }
                    Text { objectName: "shareAnswerLikes"; text: share.formatNum(card.likeNumber); font.pixelSize: 12; color: Theme.tokens.colors.text03 }
                    Item { width: 8; height: 1 }
                    KvlIcon { codePoint: 0xF174; size: 13; color: Theme.tokens.colors.icon03; anchors.verticalCenter: parent.verticalCenter }
                    Text { objectName: "shareAnswerComments"; text: share.formatNum(card.commentNumber); font.pixelSize: 12; color: Theme.tokens.colors.text03 }
                }
            }
            QuestionAnswerCoverImage {
                id: cover
                width: 56
                height: 56
                url: card.coverUrl
                isVideo: card.isVideo
            }
        }
    }
}
