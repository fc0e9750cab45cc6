// A card of the service's own content behind a link: circle post, question, answer, circle home, bot, activity
// or invitation. A deleted item's card shows so and ignores taps; an invalid invitation shows why.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: root
    objectName: "linkPreviewCard"
    required property var card
    property bool bordered: true
    property bool search: false
    readonly property bool deleted: card.deleted === true
    readonly property bool invalid: card.invalid === true
    signal tapped()
    // The width the card may take at most.
    property real available: 354
    width: Math.min(card.kind === "post" ? 220 : 354, available)
    height: column.implicitHeight + 24
    radius: 8
    color: Theme.tokens.colors.fill03
    border.width: bordered ? 1 : 0
    border.color: Theme.tokens.colors.border01

    Column {
        id: column
        x: 12; y: 12
        width: parent.width - 24
        spacing: 6
        Row {
            visible: root.search && (root.card.inviter || "") !== ""
            spacing: 6
            Avatar { size: 16; url: root.card.inviterAvatar || "" }
            Text {
                text: root.card.inviter || ""
                textFormat: Text.PlainText
                font.family: Theme.controls.fontFamily; font.pixelSize: 12
                color: Theme.tokens.colors.text03
            }
        }
        Row {
            width: parent.width
            spacing: 8
            Image {
                id: picture
                visible: !root.deleted && (root.card.image || "") !== "" && root.card.kind !== "post"
                source: visible ? root.card.image : ""
                width: 40; height: 40
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
            Column {
                width: parent.width - (picture.visible ? 48 : 0)
                spacing: 2
                Text {
                    objectName: "serviceCardTitle"
                    width: parent.width
                    text: root.deleted ? Tr.linkPreviewDeleted : root.invalid ? root.card.error : (root.card.title || root.card.url)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold
                    color: root.deleted || root.invalid ? Theme.tokens.colors.text03 : Theme.tokens.colors.text01
                }
                Text {
                    width: parent.width
                    visible: !root.deleted && !root.invalid && text !== ""
                    text: root.card.description || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily; font.pixelSize: 12
                    color: Theme.tokens.colors.text03
                }
            }
        }
        Image {
            visible: !root.deleted && root.card.kind === "post" && (root.card.image || "") !== ""
            source: visible ? root.card.image : ""
            width: parent.width
            height: visible ? width : 0
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        AppFilledButton {
            id: action
            objectName: "linkCardButton"
            visible: !root.deleted && !root.invalid && (root.card.button || "") !== ""
            label: root.card.button || ""
            // A request already sent waits for the group's owner.
            enabled: root.card.applied !== true
            width: parent.width
            pressHandler: () => root.tapped()
        }
    }
    // The button takes its own press; a tap beside it opens the same.
    TapHandler {
        enabled: !root.deleted && !root.invalid
        onTapped: (point) => {
            if (!action.visible || !action.contains(action.mapFromItem(root, point.position))) root.tapped()
        }
    }
}
