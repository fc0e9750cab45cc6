// The desktop home window's frame, left to right: the rail, its separator, then under the tips strip the centre
// pane (dragged wider or narrower at its separator), the right pane and the side panel. Escape anywhere in the
// window closes the side panel.
import QtQuick
import Korvella.Design
import Korvella.WebPc.Components

Rectangle {
    id: scaffold
    objectName: "landscapeHomeScaffold"
    property Item leftView: null
    property Item centreView: null
    property Item rightView: null
    property Item tipsView: null
    // Held for the life of the frame, stored nowhere.
    property real railWidth: LandscapeRightPaneUtils.railWidth
    property real centreWidth: LandscapeRightPaneUtils.initialCentreWidth
    property bool railResizable: false
    property bool centreResizable: true
    property bool sidePanelResizable: false
    property color railSeparatorColor: Theme.tokens.colors.background04
    property color centreSeparatorColor: Theme.tokens.colors.background04
    property color sidePanelSeparatorColor: Theme.tokens.colors.background04
    readonly property alias sidePanel: sidePanelHost
    color: Qt.tint(Theme.tokens.colors.schemesSurfaceContainerLow, Theme.tokens.colors.surfacesSurfaceTint11)

    // Only while the panel shows: otherwise Escape stays with the dialogs and fields that close on it.
    Shortcut {
        sequence: "Escape"
        context: Qt.WindowShortcut
        autoRepeat: true
        enabled: LandscapeRightPaneUtils.hasBuilder
        onActivated: LandscapeRightPaneUtils.closePane(true)
    }

    Item {
        id: railBox
        objectName: "scaffoldRail"
        width: scaffold.railWidth
        height: parent.height
        children: scaffold.leftView ? [scaffold.leftView] : []
    }
    Rectangle {
        id: railSeparator
        objectName: "scaffoldRailSeparator"
        anchors.left: railBox.right
        width: 1
        height: parent.height
        color: scaffold.railSeparatorColor
    }
    Column {
        id: column
        anchors { left: railSeparator.right; right: parent.right; top: parent.top; bottom: parent.bottom
                  rightMargin: 6; bottomMargin: 6 }
        Item {
            id: tipsBox
            objectName: "scaffoldTips"
            width: parent.width
            height: scaffold.tipsView ? scaffold.tipsView.height : 0
            children: scaffold.tipsView ? [scaffold.tipsView] : []
        }
        Row {
            id: row
            width: parent.width
            height: parent.height - tipsBox.height
            Rectangle {
                id: centreBox
                objectName: "scaffoldCentre"
                width: scaffold.centreWidth
                height: parent.height
                radius: 6
                clip: true
                // A centre view fills the box with its own opaque ground, square corners included, so the box's
                // colour would be a draw nobody sees.
                color: scaffold.centreView ? "transparent" : Theme.tokens.colors.background05
                children: scaffold.centreView ? [scaffold.centreView] : []
            }
            Rectangle {
                objectName: "scaffoldCentreSeparator"
                width: 6
                height: parent.height
                color: scaffold.centreSeparatorColor
                MouseArea {
                    objectName: "scaffoldCentreDrag"
                    anchors.fill: parent
                    enabled: scaffold.centreResizable
                    cursorShape: Qt.SplitHCursor
                    preventStealing: true
                    property real lastX: 0
                    onPressed: (mouse) => lastX = mapToItem(null, mouse.x, 0).x
                    onPositionChanged: (mouse) => {
                        const x = mapToItem(null, mouse.x, 0).x
                        scaffold.centreWidth = LandscapeRightPaneUtils.dragCentre(scaffold.centreWidth, x - lastX)
                        lastX = x
                    }
                }
            }
            Rectangle {
                id: rightBox
                objectName: "scaffoldRight"
                width: row.width - centreBox.width - 6 - sideSeparator.width - sidePanelHost.width
                height: parent.height
                radius: 6
                clip: true
                color: Theme.tokens.colors.background05
                children: scaffold.rightView ? [scaffold.rightView] : []
            }
            // Present only while the side panel has a view; it goes at once when the panel starts closing.
            Rectangle {
                id: sideSeparator
                objectName: "scaffoldSidePanelSeparator"
                visible: LandscapeRightPaneUtils.hasBuilder
                width: visible ? 6 : 0
                height: parent.height
                color: scaffold.sidePanelSeparatorColor
            }
            LandscapeRightPaneHost {
                id: sidePanelHost
                height: parent.height
            }
        }
    }
}
