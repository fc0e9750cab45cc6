// "New Community Guide" on the channel pane: the guide's title, its line and the progress ring with the count;
// a tap opens the task sheet. Shown while the guide of the community exists unfinished, for a member outside a
// mobile browser.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Quest

Item {
    id: panel
    objectName: "communityGuidePanel"
    property string communityId: ""
    property bool visitor: false
    property AnimationClock clock: null
    readonly property alias group: group
    readonly property var colors: Theme.tokens.colors
    visible: CommunityGuide.panelVisible(visitor, DialogHost.mobileBrowser, group.exists, group.completed)
    implicitWidth: 320
    implicitHeight: visible ? box.height : 0

    QuestBuilder {
        id: group
        communityId: panel.communityId
        node: "group"
    }

    function openGuide() {
        return DialogHost.showSheet({ child: sheet })
    }
    // The task sheet comes from its file at the first opening: a channel pane at rest does not load its types.
    Component {
        id: sheet
        Loader {
            width: parent ? parent.width : 420
            Component.onCompleted: setSource(Qt.resolvedUrl("CommunityGuideSheet.qml"),
                                             { communityId: panel.communityId, clock: panel.clock })
        }
    }

    Rectangle {
        id: box
        width: parent.width
        height: Math.max(48, texts.implicitHeight) + 24
        radius: 8
        color: hover.hovered ? panel.colors.fill01 : "transparent"
        border.width: 1
        border.color: panel.colors.line02

        Column {
            id: texts
            anchors { left: parent.left; leftMargin: 12; right: ring.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 4
            Text {
                objectName: "guidePanelTitle"
                width: parent.width
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: Tr.questGuideTitle
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: panel.colors.text01
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: Tr.questGuideSubtitle
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: panel.colors.text03
            }
        }
        TaskStatusBarAnimation {
            id: ring
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            width: 48
            height: 48
            progress: group.progressInPercent
            clock: panel.clock
            Text {
                objectName: "guidePanelCount"
                anchors.centerIn: parent
                text: Tr.questGuideCount(group.progress, group.total)
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: panel.colors.text01
            }
        }
        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: panel.openGuide() }
    }
}
