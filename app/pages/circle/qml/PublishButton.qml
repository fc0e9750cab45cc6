// A circle's publish button: on the desktop the filled "Publish Post" with its type menu, in the portrait form the
// round plus button. Either carries the red dot while a draft is kept and nothing of the circle is being
// published; what a press does is the C++ button's.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Circle
import Korvella.L10n

Item {
    id: root
    property alias circleId: button.circleId
    property alias communityId: button.communityId
    property alias topicId: button.topicId
    property alias topicName: button.topicName
    property bool portrait: false
    readonly property CirclePublishButton state: button
    implicitWidth: portrait ? 56 : filled.implicitWidth
    implicitHeight: portrait ? 56 : filled.implicitHeight

    CirclePublishButton {
        id: button
        onTypeChoiceRequested: menu.openMenu()
    }

    AppContextMenu {
        id: menu
        objectName: "publishTypeMenu"
        anchors.fill: parent
        menuWidth: 112
        direction: 4
        items: []
        function openMenu() {
            items = [
                // The phone's editor has no upload dialog: there the files are picked first.
                { label: Tr.circlePublishTypePost, onTap: () => button.press("image", root.portrait || DialogHost.mobileBrowser) },
                { label: Tr.circlePublishTypeArticle, onTap: () => button.press("richText", root.portrait) }
            ]
            computeAndOpenAnchor()
        }

        AppFilledButton {
            id: filled
            objectName: "publishPostButton"
            visible: !root.portrait
            anchors.fill: parent
            size: ButtonStyle.ButtonSize.Small
            label: Tr.circlePublishPost
            glyph: 0xF28F
            iconAtEnd: true
            // With a draft the press restores it; without, it asks for the type.
            pressHandler: function() { if (button.hasDraft) button.press("", false); else menu.openMenu() }
        }
        Rectangle {
            objectName: "publishRoundButton"
            visible: root.portrait
            anchors.fill: parent
            radius: width / 2
            color: Theme.tokens.colors.primary03
            Text {
                anchors.centerIn: parent
                text: "+"
                color: "white"
                font.pixelSize: 30
            }
            TapHandler {
                cursorShape: Qt.PointingHandCursor
                onTapped: button.press("", true)
            }
        }
    }

    Rectangle {
        objectName: "publishDraftDot"
        visible: button.dotShown
        width: 10
        height: 10
        radius: 5
        color: Theme.tokens.colors.redPrimary
        x: root.width - width - 4
        y: 0
    }
}
