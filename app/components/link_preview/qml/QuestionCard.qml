// A question's or an answer's card: the Q&A pages' own share item on the card background. A deleted one shows
// so and ignores taps.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    objectName: "linkPreviewCard"
    required property var card
    property bool bordered: true
    property bool search: false
    property string authorId
    property bool busy: false
    property real available: 354
    readonly property bool deleted: card.deleted === true
    readonly property bool answer: card.kind === "answer"
    signal tapped()
    width: Math.min(354, available)
    height: deleted ? gone.height : item.height

    LinkCardFrame {
        id: gone
        visible: root.deleted
        card: root.card
        width: parent.width
        bordered: root.bordered
        tappable: false
        DeletedLinkCard { text: root.card.deletedText || "" }
    }
    // The share items live in the Q&A module, above this one; they are made from their files.
    Loader {
        id: item
        objectName: "questionCardItem"
        active: !root.deleted
        visible: active
        // In search results the entry around the card takes the taps.
        enabled: !root.search
        width: root.width
        height: item.item ? item.item.implicitHeight : 0
        source: root.answer ? "qrc:/qt-project.org/imports/Korvella/QuestionAnswer/ShareAnswerItem.qml"
                            : "qrc:/qt-project.org/imports/Korvella/QuestionAnswer/ShareQuestionItem.qml"
        onLoaded: {
            const share = item.item
            share.title = Qt.binding(() => root.card.title || "")
            share.authorId = Qt.binding(() => root.card.authorId || "")
            share.communityId = Qt.binding(() => root.card.communityId || "")
            share.coverUrl = Qt.binding(() => root.card.image || "")
            share.isVideo = Qt.binding(() => root.card.video === true)
            share.commentNumber = Qt.binding(() => root.card.commentNumber || 0)
            share.backgroundColor = Qt.binding(() => Theme.tokens.colors.fill03)
            share.bordered = Qt.binding(() => root.bordered)
            if (root.answer) {
                share.content = Qt.binding(() => root.card.description || "")
                share.likeNumber = Qt.binding(() => root.card.likeNumber || 0)
            } else {
                share.postId = Qt.binding(() => root.card.postId || "")
                share.viewNumber = Qt.binding(() => root.card.viewNumber || 0)
            }
        }
    }
    TapHandler { enabled: !root.deleted && !root.search; onTapped: root.tapped() }
}
