// One step's frame. In the wizard's dialog: 480 wide, its own height cap, the close control at the top right.
// As a page of its own (a mobile browser): the whole page, an app bar with the back arrow above the content.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.CreateCommunity

Rectangle {
    id: frame
    property int heightCap: 700
    property bool closable: true
    // The route this step shows when it is a page of its own (a mobile browser); not routed inside the dialog.
    readonly property alias route: routeStep
    // A page of its own: the step's route was found, or the step says so itself (the first step has no route data).
    property bool ownPage: routeStep.routed
    // The app bar's text actions of a page of its own.
    property alias barActions: bar.actions
    signal closeRequested()
    default property alias content: body.data
    width: ownPage && parent ? parent.width : 480
    height: ownPage && parent ? parent.height : Math.min(parent ? parent.height : heightCap, heightCap)
    radius: ownPage ? 0 : 16
    color: Theme.tokens.colors.fill04
    clip: true

    CreateCommunityRouteStep { id: routeStep }
    // A screen made inside a page's own loader is joined to the page a turn later: look again then.
    function findPage() {
        for (let p = frame.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) { routeStep.pageKey = p.pageKey; return true }
        return false
    }
    Component.onCompleted: if (!findPage()) Qt.callLater(findPage)

    SubtitleAppBar {
        id: bar
        objectName: "wizardAppBar"
        visible: frame.ownPage
        width: parent.width
        height: visible ? implicitHeight : 0
        backgroundColor: "transparent"
        // The last step is left by its own action only.
        leading: frame.closable ? backArrow : null
    }
    Component {
        id: backArrow
        ConditionalBackButton { objectName: "wizardBack"; unchanged: true }
    }
    Item {
        id: body
        anchors { fill: parent; margins: frame.ownPage ? 16 : 32; topMargin: frame.ownPage ? bar.height + 8 : 32 }
    }
    MouseArea {
        objectName: "wizardClose"
        visible: frame.closable && !frame.ownPage
        width: 28
        height: 28
        anchors { top: parent.top; right: parent.right; topMargin: 16; rightMargin: 16 }
        cursorShape: Qt.PointingHandCursor
        onClicked: frame.closeRequested()
        KvlIcon { anchors.centerIn: parent; codePoint: 0xF1A6; size: 20; color: Theme.tokens.colors.text01 }
    }
}
