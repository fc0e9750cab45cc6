// The body of a question shared into a chat: the title, who asked and the counters, the cover at the right,
// then the community's icon and name ("The Community No Longer Exists" when it is unknown). No taps of its own.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.QuestionAnswer

Rectangle {
    id: card
    objectName: "shareQuestionItem"
    property string postId
    property string title: ""
    property string authorId: ""
    property string communityId: ""
    property int viewNumber: 0
    property int commentNumber: 0
    property string coverUrl: ""
    property bool isVideo: false
    property color backgroundColor: Theme.tokens.colors.background03
    property bool bordered: false
    readonly property ShareCardState state: community
    implicitWidth: 320
    implicitHeight: column.implicitHeight + 24
    radius: 8
    color: backgroundColor
    border.width: bordered ? 0.5 : 0
    border.color: Theme.tokens.colors.line03

    ShareCardState { id: community; communityId: card.communityId }

    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8
        Text {
            objectName: "shareQuestionTitle"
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
                id: lines
                width: parent.width - (cover.visible ? cover.width + 8 : 0)
                height: Math.max(author.implicitHeight + 6 + counters.implicitHeight, cover.visible ? cover.height : 0)
                RealtimeNickname {
                    id: author
                    objectName: "shareQuestionAuthor"
                    width: parent.width
                    userId: card.authorId
                    communityId: card.communityId
                    showUserInfoOnTap: false
                    colorByRole: false
                    allowRequest: true
                    font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 13 })
                    color: Theme.tokens.colors.text02
                    nameTransform: name => name + " " + Tr.qaInitiatedQuestions
                }
                ShareCounters {
                    id: counters
                    anchors.bottom: parent.bottom
                    firstGlyph: 0xF1B4
                    firstText: community.formatNum(card.viewNumber)
                    secondText: community.formatNum(card.commentNumber)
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
        Rectangle { width: parent.width; height: 0.5; color: Theme.tokens.colors.line03 }
        Row {
            objectName: "shareQuestionCommunity"
            spacing: 6
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: community.known ? communityIcon : defaultIcon
                Component {
                    id: communityIcon
                    CommunityIcon { icon: community.icon; name: community.name; size: 16; radius: 4 }
                }
                Component {
                    id: defaultIcon
                    Rectangle {
                        objectName: "shareQuestionDefaultCommunity"
                        width: 16; height: 16; radius: 4
                        color: Theme.tokens.colors.fill02
                        KvlIcon { anchors.centerIn: parent; codePoint: 0xF2E0; size: 11; color: Theme.tokens.colors.icon03 }
                    }
                }
            }
            Text {
                objectName: "shareQuestionCommunityName"
                width: Math.min(implicitWidth, column.width - 22)
                text: community.name !== "" ? community.name : Tr.noticeCommunityGone
                elide: Text.ElideRight
                font.pixelSize: 12
                color: Theme.tokens.colors.text03
            }
        }
    }
}
