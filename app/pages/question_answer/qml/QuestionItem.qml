// The card of one question: its badges and title, the counters and time, the cover at the right and, for a
// deleted question, the red notice. The desktop card has a fixed content height, a border (the accent colour
// when selected) and a shadow while selected or hovered; the mobile card has its shadow when neither.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.QuestionAnswer

Item {
    id: card
    property string title: ""
    property var badges: []
    property string viewText: "0"
    property string commentText: "0"
    property string timeText: ""
    property string coverUrl: ""
    property bool isVideo: false
    property bool isDeleted: false
    property bool selected: false
    property bool mobileBrowser: false
    signal tapped()
    readonly property bool hovered: hover.hovered
    readonly property real contentHeight: box.contentHeight
    readonly property real coverWidth: box.coverWidth
    readonly property bool shadowed: mobileBrowser ? !(selected || hovered) : (selected || hovered)
    implicitHeight: box.height
    implicitWidth: 320

    Rectangle {
        id: shadow
        visible: card.shadowed
        anchors.fill: box
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        radius: 12
        color: Theme.tokens.colors.line03
        opacity: 0.6
    }
    // The box, the badges, the title, the counters, the cover and the notice, drawn as one picture.
    QuestionCardPainter {
        id: box
        objectName: "questionCard"
        width: parent.width
        height: cardHeight
        title: card.title
        badges: card.badges
        viewText: card.viewText
        commentText: card.commentText
        timeText: card.timeText
        deletedText: Tr.qaQuestionDeleted
        isDeleted: card.isDeleted
        coverUrl: card.coverUrl
        isVideo: card.isVideo
        selected: card.selected
        mobileBrowser: card.mobileBrowser
        colors: Theme.tokens.colors

        // The drawn parts by name, for what reads the card.
        QtObject { objectName: "questionTitle"; readonly property string text: box.title }
        QtObject { objectName: "questionViews"; readonly property string text: box.viewText }
        QtObject { objectName: "questionComments"; readonly property string text: box.commentText }
        QtObject { objectName: "questionTime"; readonly property string text: box.timeText }
        QtObject { objectName: "questionDeletedLine"; readonly property bool visible: box.isDeleted }
        QtObject { objectName: "questionBadge_recommended"; readonly property bool visible: card.badges.indexOf("recommended") >= 0 }
        QtObject { objectName: "questionBadge_pinned"; readonly property bool visible: card.badges.indexOf("pinned") >= 0 }
        QtObject { objectName: "questionBadge_onlyMe"; readonly property bool visible: card.badges.indexOf("onlyMe") >= 0 }
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: card.tapped() }
}
