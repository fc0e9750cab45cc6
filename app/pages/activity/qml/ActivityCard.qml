// One activity in a list: status, title, target and joined count, and its one action button. The desktop form
// is 152 high with a cover, a border that the highlighted card strengthens and a shadow while hovered.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: card
    objectName: "activityCard"

    // The row's roles, as the list model names them.
    property string activityId
    property string title
    property string statusText
    property string statusColor: "text03"
    property bool ended: false
    property bool pinned: false
    property string targetName
    property string targetKind: "channel"
    property string joinedText
    property string button: "none"
    property string buttonText
    property bool highlighted: false
    property bool selected: false
    property bool batchMode: false
    property bool desktop: true
    property int listType: 0
    // What the card lies on. The plain border is drawn as its blend over it, one opaque colour: a translucent
    // edge would be blended again in every repaint of the highlight over it, and the software renderer hands
    // blends that tall to worker threads.
    property color backdrop: Theme.tokens.colors.background05
    // The list can open the card (not on the ended list).
    readonly property bool opens: listType !== 2
    readonly property bool showsHeader: !desktop || listType === 0

    signal tapped()
    signal buttonPressed()
    signal targetTapped()
    signal selectToggled()

    implicitHeight: desktop ? 152 : box.implicitHeight

    AppCheckbox {
        id: check
        objectName: "activityCheck"
        visible: card.batchMode
        anchors.verticalCenter: parent.verticalCenter
        value: card.selected
        changeHandler: () => card.selectToggled()
    }

    Rectangle {
        id: box
        anchors { left: card.batchMode ? check.right : parent.left; leftMargin: card.batchMode ? 12 : 0; right: parent.right }
        height: card.desktop ? 152 : implicitHeight
        // The mobile card stacks the footer under the content.
        implicitHeight: content.implicitHeight + 32 + (card.desktop ? 0 : footer.height + 12)
        radius: 12
        color: Theme.tokens.colors.fill04
        border.width: 1
        // While hovered the shadow's own box lies under the border.
        border.color: Qt.tint(shadow.visible ? shadow.color : card.backdrop, Theme.tokens.colors.border05)

        KvlShadowBox {
            id: shadow
            anchors.fill: parent
            z: -1
            visible: card.desktop && hover.hovered
            radius: parent.radius
            color: Theme.tokens.colors.fill04
        }
        HoverHandler { id: hover; enabled: card.desktop }
        TapHandler {
            enabled: card.opens
            cursorShape: card.opens ? Qt.PointingHandCursor : Qt.ArrowCursor
            onTapped: card.tapped()
        }

        Rectangle {
            id: cover
            objectName: "activityCover"
            visible: card.desktop
            x: 16
            y: 16
            width: visible ? 213 : 0
            height: 120
            radius: 8
            color: Theme.tokens.colors.fill01
            clip: true
            Image {
                anchors.fill: parent
                source: card.cover
                fillMode: Image.PreserveAspectCrop
                visible: status === Image.Ready
                asynchronous: true
            }
            KvlIcon {
                anchors.centerIn: parent
                visible: card.cover === ""
                codePoint: 0xF164
                size: 32
                color: Theme.tokens.colors.text03
            }
        }

        Column {
            id: content
            anchors { left: cover.visible ? cover.right : parent.left; leftMargin: 16; right: parent.right; rightMargin: 16 }
            y: 16
            height: card.desktop ? 120 : implicitHeight
            spacing: card.desktop ? 6 : 12

            Row {
                objectName: "activityHeader"
                visible: card.showsHeader
                spacing: 6
                width: parent.width
                KvlIcon {
                    visible: card.desktop
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: card.ended ? 0xF298 : 0xF164
                    size: 14
                    color: Theme.tokens.colors[card.statusColor]
                }
                Text {
                    objectName: "activityStatus"
                    text: card.statusText
                    color: Theme.tokens.colors[card.statusColor]
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                    width: Math.min(implicitWidth, parent.width - (card.desktop ? 20 : 0) - (card.pinned ? 26 : 0))
                }
                Rectangle {
                    objectName: "activityPinned"
                    visible: card.pinned
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    radius: 4
                    color: Theme.tokens.colors.fill01
                    KvlIcon { anchors.centerIn: parent; codePoint: 0xF22F; size: 13; color: Theme.tokens.colors.text02 }
                }
            }
            Text {
                objectName: "activityTitle"
                width: parent.width
                text: card.title
                color: Theme.tokens.colors.text01
                font.pixelSize: card.desktop ? 16 : 17
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Row {
                objectName: "activityTarget"
                visible: card.targetName !== ""
                spacing: 4
                width: parent.width
                KvlIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: card.targetKind === "link" ? 0xF167 : card.targetKind === "offline" ? 0xF273 : 0xF1C5
                    size: 14
                    color: Theme.tokens.colors.text03
                }
                Text {
                    objectName: "activityTargetName"
                    width: parent.width - 18
                    text: card.targetName
                    color: Theme.tokens.colors.text03
                    font.pixelSize: 13
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            Row {
                objectName: "activityEndedLine"
                visible: card.desktop && card.ended && !card.showsHeader
                spacing: 4
                width: parent.width
                KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF298; size: 14; color: Theme.tokens.colors.text03 }
                Text {
                    width: parent.width - 18
                    text: card.statusText
                    color: Theme.tokens.colors.text03
                    font.pixelSize: 13
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }

        // The highlight's 2 px border, drawn over the plain one as four thin pieces: a band along the top and one
        // along the bottom (each the top or bottom half of a rounded box, corners included) and a strip down each
        // side. A switch then repaints only these pieces, not the whole card under a border that changed.
        Item {
            id: ring
            objectName: "activityHighlight"
            anchors.fill: parent
            opacity: card.highlighted && card.desktop ? 1 : 0
            readonly property color tint: Theme.tokens.colors.primary02
            readonly property real r: box.radius
            component Band: Item {
                id: band
                property bool atBottom: false
                y: atBottom ? ring.height - ring.r : 0
                width: ring.width
                height: ring.r
                clip: true
                Rectangle {
                    y: band.atBottom ? -ring.r : 0
                    width: ring.width
                    height: 2 * ring.r
                    radius: ring.r
                    color: "transparent"
                    border.width: 2
                    border.color: ring.tint
                }
            }
            Band {}
            Band { atBottom: true }
            Rectangle { y: ring.r; width: 2; height: ring.height - 2 * ring.r; color: ring.tint }
            Rectangle { x: ring.width - 2; y: ring.r; width: 2; height: ring.height - 2 * ring.r; color: ring.tint }
        }

        // The footer sits at the bottom of the desktop card and under the content on the mobile one.
        Item {
            id: footer
            anchors { left: content.left; right: content.right; bottom: parent.bottom; bottomMargin: 16 }
            height: 32
            Text {
                objectName: "activityJoined"
                anchors { left: parent.left; right: action.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                text: card.joinedText
                color: Theme.tokens.colors.text03
                font.pixelSize: 13
                elide: Text.ElideRight
            }
            Loader {
                id: action
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                active: card.button !== "none"
                sourceComponent: card.button === "unfeature" || card.button === "subscribed" ? outlined : filled
            }
            Component {
                id: filled
                AppFilledButton {
                    objectName: "activityButton"
                    size: ButtonStyle.ButtonSize.Mini
                    label: card.buttonText
                    pressHandler: () => card.buttonPressed()
                }
            }
            Component {
                id: outlined
                AppOutlinedButton {
                    objectName: "activityButton"
                    size: ButtonStyle.ButtonSize.Mini
                    label: card.buttonText
                    pressHandler: () => card.buttonPressed()
                }
            }
        }
    }

    property string cover
}
