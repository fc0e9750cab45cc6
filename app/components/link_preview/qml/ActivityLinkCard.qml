// An activity's card: the status line while it has not ended, the title, where it happens, the cover and the
// button the activity list would show. A tap anywhere, even on a deleted activity's card, opens its page.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

LinkCardFrame {
    id: root
    readonly property bool deleted: card.deleted === true
    readonly property bool ended: card.ended === true
    button: action

    DeletedLinkCard { visible: root.deleted; text: root.card.deletedText || ""; pictureSize: 96 }
    Row {
        objectName: "activityCardStatus"
        visible: !root.deleted && !root.ended && (root.card.statusText || "") !== ""
        width: parent.width
        spacing: 4
        readonly property color tone: Theme.tokens.colors[root.card.statusColor || "text03"] || Theme.tokens.colors.text03
        KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF12C; size: 14; color: parent.tone }
        Text {
            width: parent.width - 18
            text: root.card.statusText || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.controls.fontFamily; font.pixelSize: 12
            color: parent.tone
        }
    }
    Text {
        objectName: "serviceCardTitle"
        visible: !root.deleted
        width: parent.width
        text: root.card.title || ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Theme.controls.fontFamily; font.pixelSize: 14; font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    Row {
        visible: !root.deleted && (root.card.target || "") !== ""
        width: parent.width
        spacing: 4
        KvlIcon {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: root.card.targetGlyph || 0xF164
            size: 14
            color: Theme.tokens.colors.icon03
        }
        Text {
            width: parent.width - 18
            text: root.card.target || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.controls.fontFamily; font.pixelSize: 12
            color: Theme.tokens.colors.text03
        }
    }
    EventBanner {
        visible: !root.deleted
        width: parent.width
        address: root.card.image || ""
    }
    AppFilledButton {
        id: action
        objectName: "linkCardButton"
        visible: !root.deleted && !root.ended && (root.card.button || "") !== ""
        label: root.card.button || ""
        size: ButtonStyle.ButtonSize.Small
        pressHandler: () => root.tapped()
    }
}
