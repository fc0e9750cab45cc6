// The read-only picture of what is reported: a user or bot, a group chat, a community, a post or question,
// an answer or a message. Nothing shows until the record is known.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: preview
    objectName: "reportPreview"
    property var data_: ({})
    property QtObject form: null
    readonly property string kind: data_ && data_.kind ? data_.kind : ""
    implicitHeight: kind === "" ? 0 : (kind === "message" ? message.implicitHeight
                  : kind === "post" || kind === "question" || kind === "answer" ? post.implicitHeight : 48)

    function field(name) { return data_ && data_[name] !== undefined ? data_[name] : "" }

    // User, bot, group chat, community.
    Row {
        visible: preview.kind === "user" || preview.kind === "bot" || preview.kind === "group"
                 || preview.kind === "community"
        spacing: preview.kind === "group" || preview.kind === "community" ? 12 : 8
        CommunityIcon { name: preview.field("name"); icon: preview.field("avatar"); size: 48; radius: 24 }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                objectName: "reportPreviewName"
                width: preview.width - 60
                text: preview.field("name")
                elide: Text.ElideRight
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                font.weight: preview.kind === "user" || preview.kind === "bot" ? Font.DemiBold : Font.Medium
                color: preview.kind === "community" ? Theme.tokens.colors.text01 : Theme.tokens.colors.text02
            }
            Text {
                visible: preview.kind === "user"
                width: preview.width - 60
                text: preview.field("username")
                elide: Text.ElideRight
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                font.weight: Font.Medium
                color: Theme.tokens.colors.text03
            }
        }
    }

    // Post, question, answer: title, author row, the answer's text.
    Column {
        id: post
        visible: preview.kind === "post" || preview.kind === "question" || preview.kind === "answer"
        width: preview.width
        spacing: 4
        Text {
            width: parent.width
            text: preview.field("title")
            elide: Text.ElideRight
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text02
        }
        Row {
            spacing: 4
            CommunityIcon { name: preview.field("authorName"); icon: preview.field("authorAvatar"); size: 20; radius: 10 }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: preview.field("authorName")
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: Theme.tokens.colors.text01
            }
        }
        Text {
            visible: preview.kind === "answer"
            width: parent.width
            text: preview.field("text")
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text01
        }
        // The answer's pictures: three at most, the rest counted on the third.
        Flow {
            id: answerStrip
            objectName: "reportAnswerStrip"
            // Read again whenever the record arrives or changes.
            readonly property var strip: preview.form && preview.data_ ? preview.form.strip() : ({ shown: 0, more: 0 })
            visible: preview.kind === "answer" && strip.shown > 0
            topPadding: 8
            width: parent.width
            spacing: 8
            Repeater {
                model: answerStrip.strip.shown
                delegate: Rectangle {
                    id: thumb
                    required property int index
                    objectName: "reportAnswerThumb_" + index
                    width: 109; height: 83
                    radius: 8
                    clip: true
                    color: Theme.tokens.colors.fill03
                    Image {
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectCrop
                        source: preview.field("attachments")[thumb.index] || ""
                        asynchronous: true
                    }
                    Rectangle {
                        readonly property int more: answerStrip.strip.more
                        visible: thumb.index === 2 && more > 0
                        anchors.fill: parent
                        radius: 8
                        color: Theme.tokens.colors.scrimPrimary
                        opacity: 0.55
                    }
                    Text {
                        objectName: "reportAnswerMore"
                        readonly property int more: answerStrip.strip.more
                        visible: thumb.index === 2 && more > 0
                        anchors.centerIn: parent
                        text: "+" + more
                        font.pixelSize: 16
                        color: Theme.tokens.colors.fill04
                    }
                    TapHandler { onTapped: if (preview.form) preview.form.openGallery(thumb.index) }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }
        }
    }

    // Message: avatar, name and time, then the plain text, as the list draws it without its extras.
    Row {
        id: message
        visible: preview.kind === "message"
        spacing: 12
        enabled: false
        CommunityIcon { name: preview.field("name"); icon: preview.field("avatar"); size: 40; radius: 20 }
        Column {
            spacing: 4
            width: preview.width - 52
            Row {
                spacing: 8
                Text {
                    objectName: "reportPreviewAuthor"
                    text: preview.field("name")
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
                Text {
                    anchors.baseline: parent.children[0].baseline
                    text: preview.field("time")
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: Theme.tokens.colors.text03
                }
            }
            Text {
                objectName: "reportPreviewText"
                width: parent.width
                text: preview.field("text")
                wrapMode: Text.Wrap
                maximumLineCount: 6
                elide: Text.ElideRight
                textFormat: Text.PlainText
                font.family: Theme.controls.fontFamily
                font.pixelSize: 15
                color: Theme.tokens.colors.text01
            }
        }
    }
}
